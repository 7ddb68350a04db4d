/*
 * Runs a copy, change and write-back cycle over the live particles in each late update. Requests
 * to kill only set flags; LateUpdate acts on them after the subclass has moved the particles, then
 * clears them. Particle positions are in the system's simulation space while the pointer is in
 * world space, so the two conversion helpers must be used whenever they meet.
 */
#include "page/ParticlesControllerBase.h"

#include <algorithm>

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

ParticlesControllerBase::ParticlesControllerBase() = default;

void ParticlesControllerBase::InitializeIfNeeded() {
    // A particle system that is already set is kept; otherwise the one on this object is looked up
    // again on each call until it is found.
    if (!particles) particles = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (!particles) return;
    // The clamp matters because a negative maximum cast to an unsigned size would become a huge
    // reservation.
    const auto capacity = static_cast<std::size_t>(std::max(0, particles->main().maxParticles));
    if (m_Particles.capacity() < capacity) m_Particles.reserve(capacity);
}

engine::Vector3 ParticlesControllerBase::PointerWorldPoint() {
    engine::Camera* camera = engine::GestureKit::camera ? engine::GestureKit::camera.Get() : engine::Camera::main();
    // Without a camera the result is a default vector, not an error.
    if (!camera) return {};
    // The first touch on a touch screen, else the mouse (held or not).
    const engine::Vector2 pointer =
        engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, 30.0f});
}

engine::Vector3 ParticlesControllerBase::ToSimulation(engine::Vector3 world) const {
    // Only the Local space needs converting; for any other setting the point passes through
    // unchanged. ToWorld makes the same test, so the two stay inverse to each other.
    if (particles && particles->main().simulationSpace == engine::ParticleSystemSimulationSpace::Local)
        return particles->transform()->InverseTransformPoint(world);
    return world;
}

engine::Vector3 ParticlesControllerBase::ToWorld(engine::Vector3 simulation) const {
    if (particles && particles->main().simulationSpace == engine::ParticleSystemSimulationSpace::Local)
        return particles->transform()->TransformPoint(simulation);
    return simulation;
}

void ParticlesControllerBase::LateUpdate() {
    InitializeIfNeeded();
    // Leaving here keeps the kill flags set, so a request waits until a particle system is found.
    if (!particles) return;
    numParticlesAlive = particles->GetParticles(m_Particles);
    // The pointer is read once per update, so the subclass and the kill pass work with the same
    // point.
    pointerWorldPoint_ = PointerWorldPoint();
    ParticlesUpdate();
    // Killing all comes before the pointer kill: particles marked here have a lifetime of -1, so
    // the next loop skips them and OnParticleKilled is not raised for them, even when both were
    // requested.
    if (isAllowKillAllParticles) {
        for (int i = 0; i < numParticlesAlive; ++i) m_Particles[i].remainingLifetime = -1;
        isAllowKillAllParticles = false;
    }
    if (isEnableKill) {
        for (int i = 0; i < numParticlesAlive; ++i) {
            auto& particle = m_Particles[i];
            if (particle.remainingLifetime <= 0) continue;
            // The border counts as inside. With DestroyRange 1, a particle offset by (1, 0, 0)
            // dies, while one offset by (1, 1, 0), about 1.41 away, lives on.
            if ((ToWorld(particle.position) - pointerWorldPoint_).Magnitude() > DestroyRange) continue;
            particle.remainingLifetime = -1;
            OnParticleKilled.Invoke();
        }
        isEnableKill = false;
    }
    // Until this call the moves and kills exist only in the buffer.
    particles->SetParticles(m_Particles, numParticlesAlive);
}

void ParticlesControllerBase::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("particles", particles);
    visitor.Field("m_Drift", m_Drift);
    visitor.Field("DestroyRange", DestroyRange);
    visitor.Field("OnParticleKilled", OnParticleKilled);
}

void ParticlesControllerBase::RegisterMethods() {
    using engine::MethodRegistry;
    using T = ParticlesControllerBase;
    // EmitParticle is pure virtual here, so a call through this registration runs the subclass's
    // version.
    static const bool registered = MethodRegistry::Register<T>("EmitParticle", &T::EmitParticle) &&
                                   MethodRegistry::Register<T>("KillParticles", &T::KillParticles) &&
                                   MethodRegistry::Register<T>("KillAllParticles", &T::KillAllParticles);
    (void)registered;
}
