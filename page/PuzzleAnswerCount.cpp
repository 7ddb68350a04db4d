/*
 * Judges a number instead of a part: a count is right when Answers contains it. SetGuessAnswer
 * stores the count and reports progress, and CheckAnswer is the separate step that judges it and
 * raises the outcome. CheckState applies the same test without touching the solved flag. Progress
 * cards receive the ratio from GetPuzzleProgress, not the raw count.
 */
#include "page/PuzzleAnswerCount.h"

#include <algorithm>

#include <fmt/format.h>

#include "page/PuzzleComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"

void PuzzleAnswerCount::OnStart() {
    isCompleted = false;
    guessAnswer = 0;
    ResetEvent.Invoke();
}

// Reached from CheckAnswer and from PuzzleBase::Complete, which both leave it out when
// CheckAnswerManually is set.
void PuzzleAnswerCount::OnComplete() { OnCompleted.Invoke(); }

bool PuzzleAnswerCount::IsAccepted() const {
    // Order and duplicates in Answers do not matter here, though the first entry is also the
    // divisor for progress. An empty list accepts nothing.
    return std::find(Answers.begin(), Answers.end(), guessAnswer) != Answers.end();
}

std::optional<bool> PuzzleAnswerCount::CheckState(engine::Transform* /*obj*/) { return IsAccepted(); }

void PuzzleAnswerCount::CheckAnswer() {
    OnCheckAnswer.Invoke();
    if (IsAccepted()) {
        // Set before the events, so listeners find the puzzle solved. A later wrong count does not
        // clear it; OnStart does.
        isCompleted = true;
        if (!CheckAnswerManually) OnComplete();
        OnCorrectAnswer.Invoke();
    } else {
        OnWrongAnswer.Invoke();
    }
}

void PuzzleAnswerCount::SetGuessAnswer(int no) {
    // The count is stored before progress is reported, so a progress listener that calls
    // GetGuessAnswer reads the new number.
    guessAnswer = no;
    SetPuzzleProgress(static_cast<float>(no));
}

void PuzzleAnswerCount::SetGuessAnswerAndCheck(int no) {
    SetGuessAnswer(no);
    CheckAnswer();
}

// Replaces the whole list, so any accepted counts set earlier are dropped.
void PuzzleAnswerCount::SetAnswer(int no) { Answers = {no}; }
void PuzzleAnswerCount::ClearAnswer() { Answers.clear(); }

void PuzzleAnswerCount::AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) {
    if (!puzzleComponent) return;
    // The listener holds a Ref, not the raw pointer, so that a card destroyed later is skipped.
    const engine::Ref<PuzzleComponent> card(puzzleComponent);
    OnProgressChanged.Add([card](float amount) {
        if (card) card->UpdateProgressBar(amount);
    });
}

float PuzzleAnswerCount::GetPuzzleProgress() {
    // This test has to come first, because front() on an empty vector is undefined.
    if (Answers.empty()) {
        engine::Debug::LogError(
            fmt::format("PuzzleAnswerCount {}: no accepted count is set, so its progress is 0", gameObject()->Path()));
        return 0.0f;
    }
    if (Answers.front() == 0) {
        // The count is measured against the first accepted count; 0 gives nothing to measure against.
        engine::Debug::LogWarning(fmt::format(
            "PuzzleAnswerCount {}: the first accepted count is 0, so its progress is 0", gameObject()->Path()));
        return 0.0f;
    }
    // The ratio is not clamped. With Answers 4 and 6, a count of 2 gives 0.5 and a count of 6,
    // though accepted, gives 1.5.
    return puzzleProgress / static_cast<float>(Answers.front());
}

void PuzzleAnswerCount::Fields(engine::FieldVisitor& visitor) {
    PuzzleBase::Fields(visitor);
    visitor.Field("Answers", Answers);
    visitor.Field("guessAnswer", guessAnswer);
    visitor.Field("OnCorrectAnswer", OnCorrectAnswer);
    visitor.Field("OnWrongAnswer", OnWrongAnswer);
    visitor.Field("OnCheckAnswer", OnCheckAnswer);
    visitor.Field("OnCompleted", OnCompleted);
}

void PuzzleAnswerCount::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<PuzzleAnswerCount>("SetGuessAnswer", &PuzzleAnswerCount::SetGuessAnswer) &&
        MethodRegistry::Register<PuzzleAnswerCount>("SetAnswer", &PuzzleAnswerCount::SetAnswer) &&
        MethodRegistry::Register<PuzzleAnswerCount>("ClearAnswer", &PuzzleAnswerCount::ClearAnswer) &&
        MethodRegistry::Register<PuzzleAnswerCount>("SetGuessAnswerAndCheck",
                                                    &PuzzleAnswerCount::SetGuessAnswerAndCheck);
    (void)registered;
}
