#pragma once
// LongPointerDownUI: a fill ring on the page's canvas that follows the finger and shows the progress of every
// long-press part of the scene (it listens on the message bus while enabled, not to one trigger).
//
// - Start raises OnStart. Reset raises OnReset and clears the ring (fill 0, back under the pointer, a pending
//   empty-out cancelled). Completed empties the ring 0.5 s (game time) later and keeps it empty until the
//   next reset.
// - Each progress message moves the ring above the pointer (offsetY, canvas units) and fills it.
// Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/MessageBus.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine
class LongPointerDownTrigger;

class LongPointerDownUI : public engine::ScriptBehaviour {
public:
    enum class LongPointerUIType { Start = 0, Reset = 1, Completed = 2 };

    LongPointerDownUI() { OptOutOfFrameCalls(); }

    float offsetY = 0.0f;
    engine::CallList OnStart{this};
    engine::CallList OnReset{this};
    bool isCompleted = false;
    float t = 0.0f;

    void OnValueChanged(LongPointerDownTrigger* obj);
    void UIState(LongPointerUIType type);
    void ResetValue();
    void Completed();

    engine::Image* image() const;

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowFill();

    engine::MessageBus::Token stateToken_ = 0;
    engine::MessageBus::Token valueToken_ = 0;
};
