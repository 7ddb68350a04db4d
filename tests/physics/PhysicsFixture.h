#pragma once
// The fixture every physics test starts from: a clean runtime on a virtual clock with one fixed step per
// 0.02 s frame, physics registered and its settings and layer names at their defaults.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RegisterPhysicsComponents.h"

namespace physicstest {

using namespace engine;

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        RegisterPhysicsComponents();
        Physics2D::ResetSettings();
        LayerMask::ResetLayerNames();
        Steps(1);  // the first frame after Time::Reset lasts 0 s; from here every frame runs one fixed step
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        Physics2D::ResetSettings();
        LayerMask::ResetLayerNames();
        SetActiveClock(nullptr);
    }

    // Frames of exactly one fixed step each.
    static void Steps(int count) { Runtime::Get().StepFrames(count, kStep); }

    // A root object at (x, y, z) turned by angle degrees about z and scaled.
    static GameObject* Place(std::string name, Vector3 position, float angle = 0, Vector3 scale = {1, 1, 1}) {
        GameObject* go = GameObject::Create(std::move(name));
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles({0, 0, angle});
        go->transform()->SetLocalScale(scale);
        return go;
    }

    VirtualClock clock;
};

}  // namespace physicstest
