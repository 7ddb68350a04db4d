#pragma once
// The fixture the event-system, control and text tests start from: the UI core fixture plus a headless
// 800 x 600 renderer, the UI controls registered, a screen-covering overlay canvas with a raycaster, an
// EventSystem, and helpers that feed pointer and key input one frame at a time.
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/StandaloneInputModule.h"
#include "tests/ui/UiCoreFixture.h"

namespace uitest {

// Writes every event it receives as "<object>:<Event>" into a shared log.
class EventRecorder : public ScriptBehaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public ISelectHandler,
                      public IDeselectHandler {
public:
    std::vector<std::string>* log = nullptr;
    int lastClickCount = 0;

    void OnPointerDown(PointerEventData&) override { Write("Down"); }
    void OnPointerUp(PointerEventData&) override { Write("Up"); }
    void OnPointerClick(PointerEventData& e) override {
        lastClickCount = e.clickCount;
        Write("Click");
    }
    void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(PointerEventData&) override { Write("Exit"); }
    void OnSelect(BaseEventData&) override { Write("Select"); }
    void OnDeselect(BaseEventData&) override { Write("Deselect"); }

protected:
    void Write(const char* event) {
        if (log) log->push_back(name() + ":" + event);
    }
};

class ControlsFixture : public UiCoreFixture {
protected:
    void SetUp() override {
        UiCoreFixture::SetUp();
        ASSERT_TRUE(RenderSystem::Initialize(RenderMode::Headless, 800, 600).ok());
        RegisterUiControls();
        canvas_ = MakeCanvas();
        raycaster_ = canvas_->gameObject()->AddComponent<GraphicRaycaster>();
        GameObject* go = GameObject::Create("EventSystem");
        eventSystem_ = go->AddComponent<EventSystem>();
        go->AddComponent<StandaloneInputModule>();
        Frame();
    }
    void TearDown() override { UiCoreFixture::TearDown(); }

    // Each feeds one event and runs the frame that dispatches it.
    void Down(Vector2 p, int id = Input::kMousePointerId) {
        Input::FeedPointerDown(id, p);
        Frame();
    }
    void Move(Vector2 p, int id = Input::kMousePointerId) {
        Input::FeedPointerMove(id, p);
        Frame();
    }
    void Up(Vector2 p, int id = Input::kMousePointerId) {
        Input::FeedPointerUp(id, p);
        Frame();
    }
    void Click(Vector2 p, int id = Input::kMousePointerId) {
        Down(p, id);
        Up(p, id);
    }
    // Presses at a, moves to b in `steps` equal moves (one frame each), releases at b unless told not to.
    void Drag(Vector2 a, Vector2 b, int steps = 8, int id = Input::kMousePointerId, bool release = true) {
        Down(a, id);
        for (int i = 1; i <= steps; ++i)
            Move(Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)), id);
        if (release) Up(b, id);
    }
    void Type(std::string text) {
        Input::FeedText(std::move(text));
        Frame();
    }
    void Key(KeyCode key) {
        Input::FeedKeyDown(key);
        Frame();
        Input::FeedKeyUp(key);
        Frame();
    }

    // An Image with a recorder, bottom-left corner at `position` in parent.
    EventRecorder* MakeTarget(Transform* parent, std::string name, Vector2 position, Vector2 size) {
        Image* image = MakeImage(parent, std::move(name), position, size, Color::White());
        auto* recorder = image->gameObject()->AddComponent<EventRecorder>();
        recorder->log = &log_;
        return recorder;
    }

    std::vector<std::string> TakeLog() {
        auto out = std::move(log_);
        log_.clear();
        return out;
    }

    Canvas* canvas_ = nullptr;
    GraphicRaycaster* raycaster_ = nullptr;
    EventSystem* eventSystem_ = nullptr;
    std::vector<std::string> log_;
};

using Strings = std::vector<std::string>;

}  // namespace uitest
