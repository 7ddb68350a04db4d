// ParticleSystem: bursts and rates emit what they say, lifetimes remove particles, Emit overrides,
// play/stop states, determinism under a seed, modules read from scene data, and the frame drive.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/serial/SceneDocument.h"
#include "tests/anim/AnimFixture.h"

namespace animtest {
namespace {

// Checks the particle counts, values and play states of a ParticleSystem as simulated time passes.
// MakeSystem supplies a quiet system, and a test that uses it switches on just the parts it
// examines, so the expected numbers can be worked out by hand. Particles come from bursts, a rate
// or direct Emit calls, and are read back through particleCount and GetParticles. Several tests
// also check that a system with nothing to do needs no frames. The drawing test brings up a
// headless RenderSystem and shuts it down again.
class ParticleSystemTest : public AnimFixture {
protected:
    // A still system: no emission unless the test asks, particles that live `lifetime` and do not move.
    ParticleSystem* MakeSystem(float lifetime = 1.0f) {
        GameObject* go = GameObject::Create("Sparks");
        // The object stays inactive until the modules are set, so playOnAwake is already false
        // when the system awakes.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().startLifetime = lifetime;
        ps->main().startSpeed = 0.0f;
        ps->main().playOnAwake = false;
        ps->emission().rateOverTime = 0.0f;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndLifetimeRemovesThem) {
    ParticleSystem* ps = MakeSystem(1.0f);
    ps->main().duration = 0.5f;
    ps->main().loop = false;
    // Both bursts fall inside the 0.5 s duration, and with loop off each goes off once.
    ps->emission().SetBursts({ParticleSystem::Burst(0.0f, 12), ParticleSystem::Burst(0.25f, 3)});
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isEmitting());
    // About 0.27 s have passed with the first frame, just beyond the second burst: 12 + 3 = 15.
    Seconds(0.25);
    EXPECT_EQ(ps->particleCount(), 15);
    Seconds(0.3);
    EXPECT_FALSE(ps->isEmitting()) << "the duration is over";
    EXPECT_TRUE(ps->isPlaying()) << "while particles live";
    // Now at about 1.07 s. The twelve particles from time 0 are past their 1 s, while the three
    // from 0.25 s live until about 1.25 s.
    Seconds(0.5);
    EXPECT_EQ(ps->particleCount(), 3) << "the first burst has lived its second";
    Seconds(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    Frames(1);
    EXPECT_TRUE(Idle());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsAboutRateTimesTime) {
    // A lifetime of 100 s outlasts the test, so the particle count equals the number emitted.
    ParticleSystem* ps = MakeSystem(100.0f);
    ps->emission().rateOverTime = 20.0f;
    ps->Play();
    Seconds(2.0);
    // 20 a second for 2 s gives 40; one particle of slack allows for a fraction still due at the
    // last frame.
    EXPECT_NEAR(ps->particleCount(), 40, 1);
    // A loop keeps going past its duration.
    ps->main().duration = 1.0f;
    Seconds(1.0);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    // Twenty more are due in the next second, which would make 80, so the cap is what stops the
    // count.
    ps->main().maxParticles = 65;
    Seconds(1.0);
    EXPECT_EQ(ps->particleCount(), 65) << "capped at maxParticles";
}

TEST_F(ParticleSystemTest, EmitWithParamsOverridesPositionAndStartValues) {
    ParticleSystem* ps = MakeSystem(2.0f);
    // The object stands at x = 10, away from the position given in the params. Reading back
    // exactly (3, 4, 0) shows that this position is not shifted by the object's.
    ps->transform()->SetPosition({10, 0, 0});
    ParticleSystem::EmitParams params;
    params.position = Vector3(3, 4, 0);
    params.startSize = 0.5f;
    params.startColor = Color::Red();
    params.velocity = Vector3(1, 0, 0);
    ps->Emit(params, 2);
    EXPECT_FALSE(ps->isPlaying()) << "Emit does not start the system";
    std::vector<ParticleSystem::Particle> particles;
    // Fills the vector and returns the count. The assertion guards the indexing below.
    ASSERT_EQ(ps->GetParticles(particles), 2);
    EXPECT_EQ(particles[0].position, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(particles[0].GetCurrentSize(*ps), 0.5f);
    // Looks at the second particle, since the overrides have to hold for all that one call emits.
    EXPECT_EQ(particles[1].startColor, Color::Red());
    Seconds(0.5);
    ASSERT_EQ(ps->GetParticles(particles), 2);
    // 3 + 1 * 0.5 = 3.5. A frame more or less changes x by 0.017, within the tolerance.
    EXPECT_NEAR(particles[0].position.x, 3.5f, 0.02f) << "they still move and age";
    // Brings the age to 2.5 s, past the lifetime of 2 s.
    Seconds(2.0);
    EXPECT_EQ(ps->particleCount(), 0);

    // World space: the position is where it is, not relative to the object.
    ps->main().simulationSpace = ParticleSystemSimulationSpace::World;
    // Emitted without params, so the object's place decides the position; the tolerance of 1
    // leaves room for the spread of the shape.
    ps->Emit(1);
    ASSERT_EQ(ps->GetParticles(particles), 1);
    EXPECT_NEAR(particles[0].position.x, 10.0f, 1.0f) << "emitted around the object, in world coordinates";
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessAskedToClear) {
    ParticleSystem* ps = MakeSystem(1.0f);
    ps->emission().rateOverTime = 30.0f;
    ps->Play();
    Seconds(0.5);
    const int alive = ps->particleCount();
    // About 30 * 0.5 = 15 are expected. A loose bound is enough, because the later checks compare
    // with alive itself.
    ASSERT_GT(alive, 10);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    // The oldest particles are now about 0.7 s old, still under their lifetime of 1 s.
    Seconds(0.2);
    EXPECT_EQ(ps->particleCount(), alive) << "nothing new, nothing old enough to die";
    ps->Pause();
    // Twice the lifetime: if a paused system went on ageing its particles, none would be left.
    Seconds(2.0);
    EXPECT_EQ(ps->particleCount(), alive) << "paused: frozen";
    // Live particles alone do not keep a system awake; a paused one needs no frames.
    EXPECT_TRUE(Idle());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Unlike the plain Stop above, this form removes the particles inside the call; the count is
    // read without a frame in between.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    Frames(2);
    EXPECT_TRUE(Idle());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Each run starts from a reset runtime and a new scene, so the seed is all that differs
    // between calls.
    auto run = [this](int seed) {
        Runtime::Get().Reset();
        SceneManager::CreateScene("Main");
        ParticleSystem* ps = MakeSystem(3.0f);
        // Ranges for speed and size give the random numbers something to decide, so that two seeds
        // can be told apart.
        ps->main().startSpeed = ParticleSystem::MinMaxCurve(1.0f, 4.0f);
        ps->main().startSize = ParticleSystem::MinMaxCurve(0.1f, 0.3f);
        ps->shape().shapeType = ParticleSystemShapeType::Circle;
        ps->emission().rateOverTime = 30.0f;
        // Seeded after the set-up and right before Play, so numbers drawn earlier cannot shift the
        // sequence.
        Random::InitState(seed);
        ps->Play();
        Seconds(1.0);
        std::vector<ParticleSystem::Particle> particles;
        ps->GetParticles(particles);
        std::vector<float> values;
        // Flattened into plain floats, the runs are compared exactly and in order, particle by
        // particle.
        for (const auto& p : particles) values.insert(values.end(), {p.position.x, p.position.y, p.startSize});
        return values;
    };
    const auto first = run(42);
    // Two empty lists would be equal as well, so the comparison means something only if there are
    // particles.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(42));
    EXPECT_NE(first, run(43));
}

TEST_F(ParticleSystemTest, ShapesAimTheParticles) {
    ParticleSystem* ps = MakeSystem(1.0f);
    ps->main().startSpeed = 2.0f;
    std::vector<ParticleSystem::Particle> particles;

    ps->shape().shapeType = ParticleSystemShapeType::Cone;
    ps->shape().angle = 30;
    // No frame runs before the particles are read, so these are their values at birth.
    ps->Emit(50);
    ps->GetParticles(particles);
    for (const auto& p : particles) {
        EXPECT_GT(p.velocity.y, 0) << "a cone emits upwards";
        // With x as the first argument, atan2 measures the angle from the y axis: a velocity of
        // (1, 1.732) gives 30 degrees. The angle of 30 is thus a limit to either side of straight
        // up.
        EXPECT_LE(std::fabs(std::atan2(p.velocity.x, p.velocity.y)) * Mathf::Rad2Deg, 30.0f + 1e-3f);
        EXPECT_LE(std::fabs(p.position.x), 1.0f + 1e-5f);
    }
    // Otherwise the fifty cone particles would be read again below and judged by the circle's
    // rules.
    ps->Clear();
    ps->shape().shapeType = ParticleSystemShapeType::Circle;
    ps->shape().radius = 2;
    ps->Emit(50);
    ps->GetParticles(particles);
    for (const auto& p : particles) {
        EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
        EXPECT_NEAR(p.velocity.Magnitude(), 2.0f, 1e-4f);
        // Close to the centre there is no clear outward direction, so such particles skip the
        // check.
        if (p.position.Magnitude() > 1e-3f) {
            EXPECT_GT(Vector3::Dot(p.position, p.velocity), 0) << "outwards";
        }
    }
}

TEST_F(ParticleSystemTest, OverLifetimeModulesAndGravity) {
    ParticleSystem* ps = MakeSystem(2.0f);
    ps->main().gravityModifier = 1.0f;
    ps->sizeOverLifetime().enabled = true;
    // The curve runs over the normalized lifetime, from full size at birth to 0 at death.
    ps->sizeOverLifetime().size = ParticleSystem::MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0));
    ps->colorOverLifetime().enabled = true;
    ps->colorOverLifetime().color = Gradient::FromTo(Color::White(), Color(1, 1, 1, 0));
    ps->Emit(1);
    // Half of the 2 s lifetime, so size and alpha are both at 0.5. Gravity has acted for 1 s,
    // which gives a velocity of -9.81.
    Seconds(1.0);
    std::vector<ParticleSystem::Particle> particles;
    ASSERT_EQ(ps->GetParticles(particles), 1);
    EXPECT_NEAR(particles[0].GetCurrentSize(*ps), 0.5f, 0.02f);
    EXPECT_NEAR(particles[0].GetCurrentColor(*ps).a, 0.5f, 0.02f);
    EXPECT_NEAR(particles[0].velocity.y, -9.81f, 0.2f);
    // Free fall covers about 9.81 / 2 = 4.9 units in 1 s; the bound of 4 leaves room for the size
    // of the time step.
    EXPECT_LT(particles[0].position.y, -4.0f);
}

TEST_F(ParticleSystemTest, ModulesComeFromSceneData) {
    // The values name no mode. It follows from the keys present: constantMin and constantMax give
    // TwoConstants, curve gives Curve and color gives Color.
    const auto document = nlohmann::json::parse(R"({ "objects": [ { "name": "Confetti", "components": [
        { "type": "ParticleSystem", "sortingOrder": 3, "additive": true,
          "main": { "duration": 2, "loop": false, "startLifetime": {"constant": 4},
                    "startSpeed": {"constantMin": 1, "constantMax": 3}, "playOnAwake": true,
                    "startColor": {"color": "#FF0000"}, "maxParticles": 50 },
          "emission": { "rateOverTime": {"constant": 0}, "bursts": [ {"time": 0, "count": {"constant": 8}} ] },
          "shape": { "shapeType": "Box", "scale": [4, 1, 1] },
          "sizeOverLifetime": { "enabled": true, "size": { "curve": { "keys": [ {"time": 0, "value": 1}, {"time": 1, "value": 0} ] } } } } ] } ] })");
    auto loaded = SceneDocument::LoadIntoScene(document, SceneManager::GetActiveScene(), "confetti.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    auto* ps = (*loaded)[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->main().startSpeed.mode, ParticleSystemCurveMode::TwoConstants);
    EXPECT_EQ(ps->sizeOverLifetime().size.mode, ParticleSystemCurveMode::Curve);
    EXPECT_EQ(ps->main().startColor.mode, ParticleSystemGradientMode::Color);
    EXPECT_TRUE(ps->additive());
    EXPECT_EQ(ps->sortingOrder(), 3);
    EXPECT_TRUE(ps->isPlaying()) << "playOnAwake";

    // Saved and loaded again, the modules come back the same.
    const nlohmann::json saved = SceneDocument::SaveObject((*loaded)[0]);
    // The copy is checked for its modules only; the particles counted below belong to the first
    // system.
    auto reloaded = SceneDocument::LoadTemplate(saved, "copy.json");
    ASSERT_TRUE(reloaded.ok()) << reloaded.error();
    auto* again = (*reloaded)->GetComponent<ParticleSystem>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->main().startSpeed.mode, ParticleSystemCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(again->main().startSpeed.constantMax, 3.0f);
    EXPECT_EQ(again->sizeOverLifetime().size.curve.keys().size(), 2u);
    EXPECT_EQ(again->emission().bursts.size(), 1u);
    EXPECT_EQ(again->shape().shapeType, ParticleSystemShapeType::Box);
    // The system is already playing, so the burst at time 0 goes off in this frame. With a rate of
    // 0, the count is exactly 8.
    Frames(1);
    std::vector<ParticleSystem::Particle> particles;
    ASSERT_EQ(ps->GetParticles(particles), 8);
    for (const auto& p : particles) {
        EXPECT_FLOAT_EQ(p.startLifetime, 4.0f);
        EXPECT_EQ(p.startColor, Color::Red());
        // A box 4 units wide reaches 2 to either side of the centre.
        EXPECT_LE(std::fabs(p.position.x), 2.0f + 1e-5f);
        // Particles leave a box along y, so velocity.y lies within the start speed range of 1 to
        // 3.
        EXPECT_GE(p.velocity.y, 1.0f - 1e-4f);
        EXPECT_LE(p.velocity.y, 3.0f + 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnWhereTheyAre) {
    ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 100, 100).ok());
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetBackgroundColor(Color::Black());  // 10 pixels a unit
    ParticleSystem* ps = MakeSystem(5.0f);
    ParticleSystem::EmitParams params;
    params.position = Vector3(2, 0, 0);
    params.startColor = Color::Green();
    params.startSize = 1.0f;
    ps->Emit(params, 1);
    RenderSystem::DrawNow();
    Renderer2D* out = RenderSystem::renderer();
    // The view's centre is pixel (50, 50), so x = 2 lands at 50 + 2 * 10 = 70. At size 1 the
    // particle covers about 65 to 75 and leaves the centre black.
    EXPECT_EQ(Color32(out->ReadPixel(70, 50)), Color32(Color::Green()));
    EXPECT_EQ(Color32(out->ReadPixel(50, 50)), Color32(Color::Black()));
    // Pairs with Initialize above, so the renderer does not stay up for later tests.
    RenderSystem::Shutdown();
}

TEST_F(ParticleSystemTest, AStoppedSystemCostsNoFrames) {
    ParticleSystem* ps = MakeSystem(0.5f);
    Frames(2);
    EXPECT_TRUE(Idle());
    ps->emission().rateOverTime = 10.0f;
    ps->Play();
    // Play wakes the system inside the call, before any frame has run.
    EXPECT_FALSE(Idle());
    Seconds(1.0);
    EXPECT_FALSE(Idle());
    ps->Stop();
    // Longer than the lifetime of 0.5 s, so even a particle born just before Stop is gone.
    Seconds(0.6);
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(AnimationDriver::Instance().AwakeCount(), 0u);
}

}  // namespace
}  // namespace animtest
