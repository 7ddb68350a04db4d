/*
 * Judges parts against a list of right ones and remembers which have been found. CheckState adds a
 * newly found part to guessAnswers, runs Check and then Correct or Wrong, and applies the
 * completion rule last. guessAnswers drives both the progress ratio and the CompleteAll rule, so
 * its entries must stay distinct. PuzzleComplete guards the solved flag, which OnStart clears
 * together with the found parts.
 */
#include "page/PuzzleAnswerMultiple.h"

#include <algorithm>

#include <fmt/format.h>

#include "page/Draggable.h"
#include "page/PuzzleComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

namespace {
// Compares by object identity, so two different parts that look alike do not match.
bool Holds(const std::vector<engine::Ref<engine::Transform>>& list, engine::Transform* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const auto& entry) { return entry.Get() == obj; });
}
}  // namespace

void PuzzleAnswerMultiple::Awake() {
    PuzzleBase::Awake();
    RegisterParts(puzzleComponents);
}

void PuzzleAnswerMultiple::Start() {
    OnInitPuzzleComponents.Invoke(puzzleComponents);
    OnSetAnswer.Invoke(answers);
}

void PuzzleAnswerMultiple::OnStart() {
    isCompleted = false;
    // Without this a restarted CompleteAll puzzle would still hold its full set and be solved
    // again by the next judged report, even a wrong one.
    guessAnswers.clear();
    ResetEvent.Invoke();
}

bool PuzzleAnswerMultiple::IsCorrectAnswer(engine::Transform* obj) const { return Holds(answers, obj); }

std::optional<bool> PuzzleAnswerMultiple::CheckState(engine::Transform* obj) {
    if (SkipSameGuess && obj == currentGuessAnswer.Get()) return std::nullopt;
    currentGuessAnswer = engine::Ref<engine::Transform>(obj);
    // The part joins before Correct runs, so the progress reported there already includes it. The
    // second test keeps repeats out: otherwise reporting one right part three times would fill a
    // list of three.
    if (Holds(answers, obj) && !Holds(guessAnswers, obj)) guessAnswers.emplace_back(obj);
    const bool correct = IsCorrectAnswer(obj);
    Check(obj);
    if (correct) {
        Correct(obj);
    } else {
        Wrong(obj);
    }
    // Completion follows the part's own events. The answers list is read again here, so a listener
    // that changed it through SetAnswer influences this rule but not the returned verdict.
    if (type == PuzzleAnswerMultipleType::CompleteOne && Holds(answers, obj)) {
        PuzzleComplete();
    } else if (type == PuzzleAnswerMultipleType::CompleteAll && guessAnswers.size() == answers.size()) {
        PuzzleComplete();
    }
    return correct;
}

void PuzzleAnswerMultiple::PuzzleComplete() {
    // Right parts can still be reported after the solve, and this keeps them from raising
    // OnCompleted again. Setting the flag before the event also stops a listener that calls back
    // in.
    if (isCompleted) return;
    isCompleted = true;
    OnCompleted.Invoke();
}

void PuzzleAnswerMultiple::Check(engine::Transform* obj) {
    OnCheck.Invoke(obj);
    PuzzleCheck.Invoke();
}

void PuzzleAnswerMultiple::Correct(engine::Transform* obj) {
    // Listeners below may destroy the part, so a Ref is kept and tested before its game object is
    // used.
    const engine::Ref<engine::Transform> part(obj);
    OnCorrect.Invoke(obj);
    PuzzleCorrect.Invoke();
    // Stores the number found, but listeners get the ratio: 2 found of 4 stores 2 and reports 0.5
    // under CompleteAll.
    SetPuzzleProgress(static_cast<float>(guessAnswers.size()));
    if (DisableObjectOnCorrect && part) part->gameObject()->SetActive(false);
}

void PuzzleAnswerMultiple::Wrong(engine::Transform* obj) {
    const engine::Ref<engine::Transform> part(obj);
    OnWrong.Invoke(obj);
    PuzzleWrong.Invoke();
    if (!RevertObjectPosOnWrong) return;
    // A part that was null or was destroyed by a listener takes the same path as one without a
    // Draggable, and is logged as "(none)".
    Draggable* draggable = part ? part->gameObject()->GetComponent<Draggable>() : nullptr;
    if (!draggable) {
        engine::Debug::LogError(fmt::format("PuzzleAnswerMultiple {}: the wrong part {} has no Draggable to send back",
                                            gameObject()->Path(), part ? part->gameObject()->Path() : "(none)"));
        return;
    }
    draggable->OnPointerUp();
}

void PuzzleAnswerMultiple::CheckAnswer() { CheckState(currentGuessAnswer.Get()); }

void PuzzleAnswerMultiple::SetGuessAnswer(engine::Transform* obj) {
    // Only stores the part; judging waits for CheckAnswer or a direct report.
    currentGuessAnswer = engine::Ref<engine::Transform>(obj);
}

void PuzzleAnswerMultiple::SetAnswer(const std::vector<engine::Ref<engine::Transform>>& objs) {
    answers = objs;
    OnSetAnswer.Invoke(answers);
}

void PuzzleAnswerMultiple::AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) {
    if (!puzzleComponent) return;
    const engine::Ref<PuzzleComponent> card(puzzleComponent);
    // The subscription is not removed when the card goes away; the Ref test makes it do nothing
    // from then on.
    OnProgressChanged.Add([card](float amount) {
        if (card) card->UpdateProgressBar(amount);
    });
}

float PuzzleAnswerMultiple::GetPuzzleProgress() {
    // Tested before the empty list, so a CompleteOne puzzle without answers reports 1 and logs no
    // warning.
    if (type == PuzzleAnswerMultipleType::CompleteOne) return 1.0f;
    if (answers.empty()) {
        // Found / answers would be 0 / 0: a puzzle with no right part shows no progress.
        engine::Debug::LogWarning(
            fmt::format("PuzzleAnswerMultiple {}: no answers are set, so its progress stays 0", gameObject()->Path()));
        return 0.0f;
    }
    // Both sizes are cast first, since integer division would give 0 until the last part is found.
    // One of four gives 0.25.
    return static_cast<float>(guessAnswers.size()) / static_cast<float>(answers.size());
}

void PuzzleAnswerMultiple::Fields(engine::FieldVisitor& visitor) {
    PuzzleBase::Fields(visitor);
    visitor.Field("puzzleComponents", puzzleComponents);
    visitor.Field("answers", answers);
    visitor.Field("answerType", type);  // "type" names the component in scene data
    visitor.Field("OnCompleted", OnCompleted);
    visitor.Field("PuzzleCorrect", PuzzleCorrect);
    visitor.Field("PuzzleWrong", PuzzleWrong);
    visitor.Field("PuzzleCheck", PuzzleCheck);
    visitor.Field("guessAnswers", guessAnswers);
    visitor.Field("currentGuessAnswer", currentGuessAnswer);
}

void PuzzleAnswerMultiple::RegisterMethods() {
    using engine::MethodRegistry;
    // Adds only the names special to this type; shared ones such as Restart and CheckAnswer are
    // registered by PuzzleBase.
    static const bool registered =
        MethodRegistry::Register<PuzzleAnswerMultiple>("PuzzleComplete", &PuzzleAnswerMultiple::PuzzleComplete) &&
        MethodRegistry::Register<PuzzleAnswerMultiple>("SetGuessAnswer", &PuzzleAnswerMultiple::SetGuessAnswer);
    (void)registered;
}
