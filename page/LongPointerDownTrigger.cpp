/*
 * Completes when a set time has passed since a press, reporting state and progress on the message
 * bus as it goes. OnPointerDown sets a deadline and starts a frame loop, and the loop calls Tick
 * until neither a deadline nor a completed state is left. Tick moves the progress on and invokes
 * OnCompleted at the deadline. The two AddListener methods pass that event on to a puzzle or a
 * progression card.
 */
#include "page/LongPointerDownTrigger.h"

#include <algorithm>

#include "framework/GenericExtMethod.h"
#include "page/LongPointerDownUI.h"
#include "page/PuzzleBase.h"
#include "page/PuzzleComponent.h"
#include "page/PuzzleProgression.h"
#include "page/SubsceneGate.h"
#include "platform/engine/Time.h"
#include "platform/tasks/MessageBus.h"
#include "platform/tasks/TaskRoutine.h"
#include "platform/tasks/Tasks.h"

namespace {
using UIType = LongPointerDownUI::LongPointerUIType;
// This channel carries a UIType state and the next one the trigger itself, so listeners must
// expect a different payload on each.
constexpr const char* kStateChannel = "LongPress";
constexpr const char* kProgressChannel = "LongPressObj";
}  // namespace

void LongPointerDownTrigger::Awake() { subscene_gate::Follow(this); }

void LongPointerDownTrigger::OnDisable() {
    // Stops the loop and drops the deadline so that a disabled trigger cannot complete;
    // isCompleted keeps its value.
    engine::Tasks::Kill(frames_);
    raiseTime.reset();
}

void LongPointerDownTrigger::SetOnProgress(float value) {
    // The last frame usually overshoots: 2.1 s of a 2 s interval gives 1.05, stored as 1.
    progress = std::clamp(value, 0.0f, 1.0f);
    engine::MessageBus::Broadcast(kProgressChannel, this);
}

void LongPointerDownTrigger::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // This real-time deadline alone decides completion; t, summed from frame times, only feeds the
    // progress.
    raiseTime = engine::Time::realtimeSinceStartup() + IntervalSecond;
    engine::MessageBus::Broadcast(kStateChannel, UIType::Reset);
    engine::MessageBus::Broadcast(kStateChannel, UIType::Start);
    // A loop still running, as after a completed press, picks up the new deadline itself. A second
    // loop would call Tick twice a frame.
    if (engine::Tasks::IsRunning(frames_)) return;
    // The owner is a parameter, not a capture: parameters are copied into the coroutine, while the
    // lambda object is destroyed at the end of this statement.
    frames_ = engine::Tasks::Run([](engine::Ref<LongPointerDownTrigger> owner) -> engine::TaskRoutine {
        while (owner && (owner->raiseTime || owner->isCompleted)) {
            co_await engine::Tasks::WaitFrame();
            // Looked up again because the trigger may have gone during the wait.
            if (LongPointerDownTrigger* self = owner.Get()) self->Tick();
        }
    }(engine::Ref<LongPointerDownTrigger>(this)));
}

void LongPointerDownTrigger::Tick() {
    if (raiseTime) {
        t += engine::Time::deltaTime();
        SetOnProgress(IntervalSecond > 0.0f ? t / IntervalSecond : 1.0f);
        if (*raiseTime <= engine::Time::realtimeSinceStartup()) {
            // Set before the event, because the progression listener reads it while being invoked.
            isTriggerOnce = true;
            OnCompleted.Invoke();
            isCompleted = true;
            engine::MessageBus::Broadcast(kStateChannel, UIType::Completed);
            raiseTime.reset();
            t = 0.0f;
        }
    } else if (isCompleted) {
        // Repeats full progress every frame until Reset or disabling ends the loop.
        SetOnProgress(1.0f);
    }
}

void LongPointerDownTrigger::Reset() {
    engine::MessageBus::Broadcast(kStateChannel, UIType::Reset);
    raiseTime.reset();
    t = 0.0f;
    // isTriggerOnce is not cleared here; the progression's own reset does that.
    isCompleted = false;
    engine::Tasks::Kill(frames_);
}

void LongPointerDownTrigger::AddListener(PuzzleBase* puzzleBase) {
    const engine::Ref<PuzzleBase> puzzle(puzzleBase);
    const engine::Ref<LongPointerDownTrigger> self(this);
    OnCompleted.AddListener([puzzle, self] {
        if (puzzle && self) puzzle->CheckState(self->transform());
    });
}

void LongPointerDownTrigger::AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) {
    // Only a card with a component and no puzzleBase is wired here.
    if (!puzzleComponent || !puzzleComponent->Data.puzzleComponent || puzzleComponent->Data.puzzleBase) return;
    const engine::Ref<LongPointerDownTrigger> self(this);
    const engine::Ref<PuzzleComponent> card(puzzleComponent);
    OnCompleted.AddListener([self, card] {
        if (self && card) card->UpdateProgress(self->isTriggerOnce);
    });
    if (PuzzleProgression* progression = puzzleComponent->puzzleProgression.Get())
        progression->OnReset.Add([self] {
            if (self) self->isTriggerOnce = false;
        });
}

void LongPointerDownTrigger::SetInteractable(bool isTrue) { GenericExtMethod::SetInteractable(this, isTrue); }

void LongPointerDownTrigger::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("IntervalSecond", IntervalSecond);
    visitor.Field("isCompleted", isCompleted);
    visitor.Field("OnCompleted", OnCompleted);
    visitor.Field("isTriggerOnce", isTriggerOnce);
    visitor.Field("progress", progress);
}
