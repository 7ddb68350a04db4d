#pragma once
// LongPointerDownTrigger: a page part the child must hold down for IntervalSecond seconds. It raises
// OnCompleted (which reports to its puzzle) and tells every fill ring (LongPointerDownUI) on the message bus:
// "LongPress" carries Start, Reset and Completed, "LongPressObj" the trigger itself whenever its progress is
// written.
//
// - Press: the completion time is real time + IntervalSecond; "LongPress" hears Reset, then Start. While
//   held, each frame adds the game-time delta to t and writes progress t / IntervalSecond (clamped to 0..1).
//   When real time reaches the completion time: isTriggerOnce, OnCompleted, isCompleted, "LongPress"
//   Completed; afterwards progress 1 is written each frame until the reset.
// - Release or the pointer leaving the part: Reset() ("LongPress" Reset, nothing pending, t 0, not completed).
// - It asks for frames only between a press and its reset. Its colliders follow the step master's interactive
//   and narrated subscenes.
// Main thread only.
#include <optional>

#include "page/IInteractable.h"
#include "page/IPuzzleComponent.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"
#include "platform/ui/EventHandlers.h"

class LongPointerDownTrigger : public engine::ScriptBehaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerExitHandler,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public IPuzzleComponent,
                               public IInteractable {
public:
    LongPointerDownTrigger() { OptOutOfFrameCalls(); }

    float IntervalSecond = 1.0f;
    bool isCompleted = false;
    engine::CallList OnCompleted{this};
    bool isTriggerOnce = false;
    float progress = 0.0f;
    std::optional<double> raiseTime;
    float t = 0.0f;

    float OnProgress() const { return progress; }
    void SetOnProgress(float value);
    void Reset();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override { Reset(); }
    void OnPointerExit(engine::PointerEventData& /*eventData*/) override { Reset(); }
    void OnBeginDrag(engine::PointerEventData& /*eventData*/) override {}
    void OnDrag(engine::PointerEventData& /*eventData*/) override {}

    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) override;
    void SetInteractable(bool isTrue) override;

    // One frame of the press (the frame task calls it).
    void Tick();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::TaskHandle frames_;
};
