#pragma once
// The fixture every tween suite shares: a virtual clock stepping 0.1 s frames, a fresh runtime (which also
// drops every tween and restores the tween defaults), and time already started (frame 1, delta 0, has run).
// Durations in the tests stay off the 0.1 s grid (1.05, not 1.0) so no check depends on rounding at a
// boundary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine::testing {

constexpr double kFrame = 0.1;

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        Runtime::Get().StepFrames(1, kFrame);
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        SetActiveClock(nullptr);
    }

    static void Step(int frames = 1) { Runtime::Get().StepFrames(frames, kFrame); }

    static Transform* MakeObject(const std::string& name, Vector3 position = {}) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(position);
        return t;
    }

    std::vector<std::string> journal;

private:
    VirtualClock clock_;
};

}  // namespace engine::testing
