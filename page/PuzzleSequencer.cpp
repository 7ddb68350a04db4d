/*
 * Judges reported parts in one of two modes. With StrictedSequence each part must match the one
 * expected at currentSequenceIndex, and the report ends in Correct or Wrong; otherwise parts are
 * collected in any order and only the check events are raised. Both modes then go through
 * CheckWholePuzzle to Unlock, which marks the puzzle solved and may hold back OnCompleted.
 * completePuzzleParts is filled in both modes, so GetPuzzleProgress works for either.
 */
#include "page/PuzzleSequencer.h"

#include <algorithm>

#include <fmt/format.h>

#include "page/Draggable.h"
#include "page/IPuzzleComponent.h"
#include "page/PuzzleComponent.h"
#include "page/PuzzlePartCallback.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

void PuzzleSequencer::Awake() {
    PuzzleBase::Awake();
    // Kept parallel to puzzleComponents: entry i belongs to part i and stays null if that part is
    // gone or has no IPuzzleComponent.
    ipuzzle.assign(puzzleComponents.size(), nullptr);
    for (std::size_t i = 0; i < puzzleComponents.size(); ++i) {
        engine::Transform* part = puzzleComponents[i].Get();
        if (!part) continue;
        ipuzzle[i] = part->gameObject()->GetComponent<IPuzzleComponent>();
        if (auto* callback = part->gameObject()->GetComponent<PuzzlePartCallback>()) callback->AddListener(this);
        if (ipuzzle[i]) ipuzzle[i]->AddListener(this);
    }
}

void PuzzleSequencer::OnStart() {
    isCompleted = false;
    currentSequenceIndex = 0;
    completePuzzleParts.clear();
    // Raised last, so listeners find the state already cleared.
    ResetEvent.Invoke();
}

// ---- judging ----

std::optional<bool> PuzzleSequencer::CheckState(engine::Transform* obj) {
    // A solved puzzle turns every report down without raising an event.
    if (isCompleted) return false;
    Check(obj);
    if (StrictedSequence) {
        // Advances currentSequenceIndex on a match, so Correct already sees the new count.
        const bool ok = CheckSequence(obj);
        if (ok)
            Correct(obj);
        else
            Wrong(obj);
        // Runs after the verdict, so OnCompleted follows the last part's OnCorrect.
        CheckWholePuzzle(obj);
        return ok;
    }
    // A part reported again still gets true but is not counted a second time.
    if (!IsComplete(obj)) {
        completePuzzleParts.emplace_back(obj);
        CheckWholePuzzle(obj);
    }
    return true;
}

bool PuzzleSequencer::IsComplete(engine::Transform* obj) const {
    return std::any_of(completePuzzleParts.begin(), completePuzzleParts.end(),
                       [obj](const engine::Ref<engine::Transform>& part) { return part.Get() == obj; });
}

// With parts A, B, C and index 1, reporting C returns false and leaves the index at 1, while B
// returns true and moves it to 2. A mistake therefore costs no progress. An index outside the list
// is logged and judged wrong.
bool PuzzleSequencer::CheckSequence(engine::Transform* obj) {
    if (currentSequenceIndex < 0 || currentSequenceIndex >= static_cast<std::int32_t>(puzzleComponents.size())) {
        engine::Debug::LogError(fmt::format("PuzzleSequencer {}: no part is expected at position {} of {}",
                                            gameObject()->Path(), currentSequenceIndex, puzzleComponents.size()));
        return false;
    }
    if (puzzleComponents[static_cast<std::size_t>(currentSequenceIndex)].Get() != obj) return false;
    ++currentSequenceIndex;
    return true;
}

void PuzzleSequencer::CheckWholePuzzle(engine::Transform* /*obj*/) {
    // For 3 parts, strict mode is finished at index 3, one past the last position, and free mode
    // when 3 different parts are collected.
    const auto count = static_cast<std::int32_t>(puzzleComponents.size());
    if (StrictedSequence) {
        if (currentSequenceIndex == count) {
            isCompleted = true;
            Unlock();
        }
    } else if (static_cast<std::int32_t>(completePuzzleParts.size()) == count && !isCompleted) {
        Unlock();
    }
}

void PuzzleSequencer::Unlock() {
    isCompleted = true;
    // With CheckAnswerManually the puzzle is solved silently here, and OnCompleted waits for
    // CheckAnswer.
    if (!CheckAnswerManually) OnCompleted.Invoke();
}

// Ignores CheckAnswerManually and raises OnCompleted on each call while the puzzle is solved.
void PuzzleSequencer::CheckAnswer() {
    if (isCompleted) OnCompleted.Invoke();
}

void PuzzleSequencer::CheckPuzzleState() {
    // Goes through Unlock, so unlike CheckAnswer it stays silent when CheckAnswerManually is set.
    if (isCompleted) Unlock();
}

void PuzzleSequencer::Check(engine::Transform* obj) {
    OnCheck.Invoke(obj);
    PuzzlePartCheck.Invoke();
}

void PuzzleSequencer::Correct(engine::Transform* obj) {
    // Listeners may destroy the part, so it is held by Ref and tested again before it is switched
    // off.
    const engine::Ref<engine::Transform> part(obj);
    OnCorrect.Invoke(obj);
    completePuzzleParts.push_back(part);
    // Stores a count, not a fraction: after 2 of 4 parts this is 2, while GetPuzzleProgress
    // returns 0.5.
    SetPuzzleProgress(static_cast<float>(currentSequenceIndex));
    PuzzlePartCorrect.Invoke();
    if (DisableObjectOnCorrect && part) part->gameObject()->SetActive(false);
}

void PuzzleSequencer::Wrong(engine::Transform* obj) {
    const engine::Ref<engine::Transform> part(obj);
    OnWrong.Invoke(obj);
    PuzzlePartWrong.Invoke();
    // The events above may have destroyed or hidden the part; it is sent back only if it still
    // exists and is active.
    if (!RevertObjectPosOnWrong || !part || !part->gameObject()->activeInHierarchy()) return;
    Draggable* draggable = part->gameObject()->GetComponent<Draggable>();
    if (!draggable) {
        engine::Debug::LogError(fmt::format("PuzzleSequencer {}: the wrong part {} has no Draggable to send back",
                                            gameObject()->Path(), part->gameObject()->Path()));
        return;
    }
    // Ends the drag as if the pointer had been released, which leaves the return to the Draggable
    // itself.
    draggable->OnPointerUp();
}

float PuzzleSequencer::GetPuzzleProgress() {
    if (puzzleComponents.empty()) return 0.0f;
    return static_cast<float>(completePuzzleParts.size()) / static_cast<float>(puzzleComponents.size());
}

void PuzzleSequencer::AddListenerPuzzleProgression(PuzzleComponent* view) {
    if (!view) return;
    // The subscription can outlast the card, so the handler tests the Ref before updating the bar.
    const engine::Ref<PuzzleComponent> card(view);
    OnProgressChanged.Add([card](float progress) {
        if (card) card->UpdateProgressBar(progress);
    });
}

// ---- scene data ----

void PuzzleSequencer::Fields(engine::FieldVisitor& visitor) {
    PuzzleBase::Fields(visitor);
    visitor.Field("StrictedSequence", StrictedSequence);
    visitor.Field("puzzleComponents", puzzleComponents);
    visitor.Field("OnCompleted", OnCompleted);
    visitor.Field("PuzzlePartCorrect", PuzzlePartCorrect);
    visitor.Field("PuzzlePartWrong", PuzzlePartWrong);
    visitor.Field("PuzzlePartCheck", PuzzlePartCheck);
    visitor.Field("currentSequenceIndex", currentSequenceIndex);
}

void PuzzleSequencer::RegisterMethods() {
    using engine::MethodRegistry;
    // Registered on the first call only. Calling Unlock by name solves the puzzle whatever has
    // been placed, while CheckPuzzleState acts only on a solved one.
    static const bool registered =
        MethodRegistry::Register<PuzzleSequencer>("Unlock", &PuzzleSequencer::Unlock) &&
        MethodRegistry::Register<PuzzleSequencer>("CheckPuzzleState", &PuzzleSequencer::CheckPuzzleState);
    (void)registered;
}
