#pragma once
// The fixture of the drag tests: a camera over the page (72 pixels a unit on the 1280x720 test screen, world
// origin at the screen centre), a part that writes its subclass calls to a journal, and presses, drags and
// releases sent to it as the event system would.
#include <optional>
#include <string>
#include <vector>

#include "page/Draggable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/PointerEventData.h"
#include "tests/page/PuzzleFixture.h"

namespace pagetest {

// A part whose target verdict is set by the test; every subclass call is written to `journal` when given.
class JournalPart : public Draggable {
public:
    std::optional<bool> verdict = false;
    std::vector<std::string>* journal = nullptr;

    void MouseDown() override { Write("down"); }
    void MouseUp() override { Write("up"); }
    void MouseDrag() override { Write("drag"); }
    void MouseBeginDrag() override { Write("begin"); }
    void MouseEndDrag() override { Write("end"); }
    std::optional<bool> OnEntering(TriggerZoneBase* /*zone*/) override {
        Write("entering");
        return verdict;
    }
    void OnExiting() override { Write("exiting"); }

private:
    void Write(const std::string& line) {
        if (journal) journal->push_back(gameObject()->name() + " " + line);
    }
};

class DragFixture : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
    }

    // A part at `home` with a 1x1 collider and a sprite renderer of order `order`; asleep when `awake` is false.
    template <class T = JournalPart>
    T* AddPart(const std::string& name, engine::Vector3 home, int order = 0, bool awake = true) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        object->transform()->SetPosition(home);
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1, 1});
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingOrder(order);
        auto* part = object->AddComponent<T>();
        if constexpr (requires { part->journal; }) part->journal = &journal;
        if (awake) object->SetActive(true);
        return part;
    }

    // The screen point of a world point.
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::PointerEventData At(engine::Vector3 world) const {
        engine::PointerEventData data;
        data.position = Screen(world);
        return data;
    }
    void Press(Draggable* part, engine::Vector3 world) {
        auto data = At(world);
        part->OnPointerDown(data);
    }
    void BeginDrag(Draggable* part, engine::Vector3 world) {
        auto data = At(world);
        part->OnBeginDrag(data);
    }
    void DragTo(Draggable* part, engine::Vector3 world) {
        auto data = At(world);
        part->OnDrag(data);
    }
    void Release(Draggable* part, engine::Vector3 world) {
        auto data = At(world);
        part->OnEndDrag(data);
        part->OnPointerUp(data);
    }

    static std::string Where(engine::Transform* transform) {
        const engine::Vector3 p = transform->position();
        auto round = [](float v) { return std::to_string(static_cast<int>(v * 100 + (v < 0 ? -0.5f : 0.5f))); };
        return "(" + round(p.x) + "," + round(p.y) + ")";
    }

    engine::Camera* camera = nullptr;
};

}  // namespace pagetest
