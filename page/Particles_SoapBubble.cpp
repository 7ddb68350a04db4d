/*
 * Supplies the two parts the base class leaves open: creating a bubble and nudging the live ones.
 */
#include "page/Particles_SoapBubble.h"

#include "platform/engine/Random.h"

void Particles_SoapBubble::EmitParticle() {
    // A scene event can arrive before the first late update, so the particle system is looked up
    // here too.
    InitializeIfNeeded();
    if (!particles) return;
    engine::ParticleSystem::EmitParams bubble;
    bubble.position = ToSimulation(PointerWorldPoint());
    const engine::Vector2 direction = engine::Random::InsideUnitCircle() * engine::Random::Range(0.05f, 0.1f);
    bubble.velocity = engine::Vector3(direction.x, direction.y, 0);
    bubble.startSize = engine::Random::Range(0.5f, 1.0f);
    bubble.startLifetime = static_cast<float>(engine::Random::Range(35, 55));
    bubble.startColor = engine::Color::White();
    particles->Emit(bubble, 1);
}

// The lift adds up in the velocity: over 100 frames with m_Drift at 0.00005, a bubble gains about
// 50 × 0.00005 = 0.0025 upwards.
void Particles_SoapBubble::ParticlesUpdate() {
    for (int i = 0; i < numParticlesAlive; ++i)
        if (engine::Random::Value() <= 0.5f) m_Particles[i].velocity.y += m_Drift;
}
