#pragma once
// ParticlesControllerBase: particles that follow the child's finger, over the particle system on its object.
// A subclass decides how particles are emitted (EmitParticle, which scene events call on a touch) and how the
// live ones move (ParticlesUpdate).
//
// - Every late update it copies the live particles into one reused buffer (no allocation after the first
//   frame), lets the subclass move them, runs a requested kill and writes them back.
// - KillParticles requests the pointer kill for the next late update, once: every live particle within
//   DestroyRange (world units, straight-line) of the pointer dies and raises OnParticleKilled, one call per
//   particle. KillAllParticles requests that every particle die, raising nothing.
// - The pointer world point is the pointer (mouse, or the first touch) at depth 30 through the story camera
//   (the gesture kit's camera, else the main camera).
// Main thread only.
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

class ParticlesControllerBase : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::ParticleSystem> particles;
    float m_Drift = 0.00005f;
    float DestroyRange = 1.0f;
    engine::CallList OnParticleKilled{this};
    bool isEnableKill = false;
    int numParticlesAlive = 0;
    bool isAllowKillAllParticles = false;

    virtual void EmitParticle() = 0;
    void KillParticles() { isEnableKill = true; }
    void KillAllParticles() { isAllowKillAllParticles = true; }
    void InitializeIfNeeded();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    ParticlesControllerBase();

    virtual void ParticlesUpdate() = 0;
    void LateUpdate() override;

    // The pointer in world space, at depth 30 through the story camera.
    static engine::Vector3 PointerWorldPoint();
    // A world point in the particle system's simulation space, and back.
    engine::Vector3 ToSimulation(engine::Vector3 world) const;
    engine::Vector3 ToWorld(engine::Vector3 simulation) const;

    std::vector<engine::ParticleSystem::Particle> m_Particles;
    engine::Vector3 pointerWorldPoint_;
};
