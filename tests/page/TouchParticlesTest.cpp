// Soap bubbles under the child's finger (Particles_SoapBubble over ParticlesControllerBase): emitting at the
// pointer, popping the ones in range, killing them all.
#include <gtest/gtest.h>

#include <vector>

#include "page/Particles_SoapBubble.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/input/GestureKit.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Soap bubbles are blown and popped through a real pointer position, camera and particle system,
// and the tests read back the live particles and a count of kill events. SetUp turns off the
// system's own emission, so bubbles come only from EmitParticle. A test places the pointer first,
// then calls the bubble component, and runs a frame before it checks a kill request.
class TouchParticles : public pagetest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        // This is half the height of the view, so the points used here, at most 3 units from the
        // centre on either axis, are on screen.
        camera->SetOrthographicSize(5);
        engine::GestureKit::camera = engine::Ref<engine::Camera>(camera);
        // A fixed seed makes the random sizes and lifetimes the same on every run.
        engine::Random::InitState(7);
        auto* object = GameObject::Create("Bubbles");
        // Kept inactive while it is put together, so that the components wake with their settings
        // and listener already in place.
        object->SetActive(false);
        system = object->AddComponent<engine::ParticleSystem>();
        system->main().playOnAwake = false;
        // In world space the particle positions can be compared directly with the pointer's world
        // position.
        system->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
        // With no emission over time, the live count equals the bubbles blown minus those popped.
        system->emission().rateOverTime = 0.0f;
        bubbles = object->AddComponent<Particles_SoapBubble>();
        bubbles->DestroyRange = 0.5f;
        bubbles->OnParticleKilled.AddListener([this] { ++killed; });
        object->SetActive(true);
    }

    // Moves the pointer to world (x, y) and blows one bubble there.
    void BlowAt(float x, float y) {
        PointAt(x, y);
        bubbles->EmitParticle();
    }
    void PointAt(float x, float y) {
        const Vector3 screen = camera->WorldToScreenPoint({x, y, 0});
        Input::FeedPointerMove(Input::kMousePointerId, {screen.x, screen.y});
        // The frame lets the new pointer position take effect before a bubble is blown or popped
        // there.
        Frames(1);
    }
    // The result is a snapshot; call it again after running frames.
    std::vector<engine::ParticleSystem::Particle> Live() const {
        std::vector<engine::ParticleSystem::Particle> out;
        system->GetParticles(out);
        return out;
    }

    engine::Camera* camera = nullptr;
    engine::ParticleSystem* system = nullptr;
    Particles_SoapBubble* bubbles = nullptr;
    int killed = 0;
};

TEST_F(TouchParticles, ABubbleIsBlownAtThePointerWithItsOwnSizeAndLife) {
    BlowAt(1, 2);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0].position.x, 1.0f, 0.02f);
    EXPECT_NEAR(live[0].position.y, 2.0f, 0.02f);
    EXPECT_GE(live[0].startSize, 0.5f);
    EXPECT_LE(live[0].startSize, 1.0f);
    EXPECT_GE(live[0].startLifetime, 35.0f);
    EXPECT_LT(live[0].startLifetime, 55.0f);
    // The cast drops any fraction, so only whole seconds pass: 41 stays 41, but 41.5 would become
    // 41 and differ.
    EXPECT_EQ(live[0].startLifetime, static_cast<float>(static_cast<int>(live[0].startLifetime)));
}

TEST_F(TouchParticles, TwoBubblesInRangePopTwiceAndOneOutOfRangeStays) {
    BlowAt(0, 0);
    BlowAt(0.2f, 0.1f);
    BlowAt(3, 3);
    // The first two bubbles are about 0.1 and 0.14 units from here, inside the range of 0.5; the
    // third is more than 4 away.
    PointAt(0.1f, 0);
    bubbles->KillParticles();
    Frames(1);
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(Live().size(), 1u);
    // A request left pending would run again in these frames and could raise the count.
    Frames(2);
    EXPECT_EQ(killed, 2) << "a request runs once";
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(TouchParticles, KillingWithNothingInRangeRaisesNothing) {
    BlowAt(3, 3);
    PointAt(-3, -3);
    bubbles->KillParticles();
    Frames(1);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(TouchParticles, KillingAllPopsEveryBubbleSilentlyInOneFrame) {
    // The bubbles lie at x 0 to 2, and the pointer ends at x 2. Most are out of the 0.5 range, so
    // a kill by range could not clear them.
    for (int i = 0; i < 5; ++i) BlowAt(static_cast<float>(i) * 0.5f, 0);
    ASSERT_EQ(Live().size(), 5u);
    bubbles->KillAllParticles();
    Frames(1);
    EXPECT_EQ(Live().size(), 0u);
    // Unlike KillParticles, this raises no kill event for the bubbles it removes.
    EXPECT_EQ(killed, 0);
}

TEST_F(TouchParticles, BubblesRiseSlowly) {
    BlowAt(0, 0);
    const float before = Live()[0].velocity.y;
    Frames(120);
    // The velocity is compared, not the height: the upward speed itself has to grow.
    EXPECT_GT(Live()[0].velocity.y, before);
}

}  // namespace
