#pragma once
// The fixture of the hub games' tests: the word-fun fixture's engine and clock, plus an orthographic
// camera over the world origin (the screen centre) and helpers that step frames until a condition holds.
#include <functional>
#include <string>

#include "minigames/RegisterMinigamesComponents.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "tests/minigames/MinigamesFixture.h"

namespace minigamestest {

class MiniGamesWorldFixture : public MinigamesFixture {
protected:
    void SetUp() override {
        MinigamesFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        RegisterMinigamesComponents();
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->SetOrthographic(true);
        camera_->SetOrthographicSize(5.0f);
    }

    // Steps frames until done() holds; false after `seconds` of virtual time.
    static bool Until(const std::function<bool()>& done, double seconds = 30.0) {
        const double end = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > end) return false;
            Frames(1);
        }
        return true;
    }
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = camera_->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // An object at `position` with a box collider of `size` units.
    static engine::GameObject* Boxed(const std::string& name, engine::Vector3 position, engine::Vector2 size = {2, 2}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return object;
    }

    engine::Camera* camera_ = nullptr;
};

}  // namespace minigamestest
