/*
 * Judges reported parts against a single right one. CheckState records the part, settles the
 * verdict and then runs Check followed by Correct or Wrong, which raise the events. SetGuessAnswer
 * only stores a part in the field that CheckState also writes, and CheckAnswer passes that field
 * back in. Solving goes through Unlock, whose flag stays set until OnStart clears it.
 */
#include "page/PuzzleAnswer.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

void PuzzleAnswer::Awake() {
    PuzzleBase::Awake();
    RegisterParts(puzzleComponents);
}

void PuzzleAnswer::Start() {
    OnInitPuzzleComponents.Invoke(puzzleComponents);
    // PuzzleAnswerGO subscribes in its Awake and receives its first answer from this call; later
    // changes reach it through SetAnswer.
    OnSetAnswer.Invoke(answer.Get());
}

void PuzzleAnswer::OnStart() {
    isCompleted = false;
    ResetEvent.Invoke();
}

std::optional<bool> PuzzleAnswer::CheckState(engine::Transform* obj) {
    if (SkipSameGuess && obj == nextGuessAnswer.Get()) return std::nullopt;
    // Stored before any listener runs, so under SkipSameGuess a listener that reports the same
    // part again is ignored instead of recursing.
    nextGuessAnswer = engine::Ref<engine::Transform>(obj);
    // The verdict is fixed before Check raises its events; a listener that calls SetAnswer there
    // affects later reports, not this one.
    const bool correct = IsCorrectAnswer(obj);
    Check(obj);
    if (correct) {
        Correct(obj);
    } else {
        Wrong(obj);
    }
    return correct;
}

void PuzzleAnswer::Check(engine::Transform* obj) {
    PuzzleCheck.Invoke();
    OnCheck.Invoke(obj);
}

void PuzzleAnswer::Correct(engine::Transform* obj) {
    OnCorrect.Invoke(obj);
    PuzzleCorrect.Invoke();
    // Unlocking comes last, so on the first solve the listeners of OnCorrect and PuzzleCorrect
    // still find the puzzle unsolved.
    Unlock();
}

void PuzzleAnswer::Unlock() {
    isCompleted = true;
    OnCompleted.Invoke();
}

void PuzzleAnswer::Wrong(engine::Transform* obj) {
    OnWrong.Invoke(obj);
    PuzzleWrong.Invoke();
}

bool PuzzleAnswer::IsCorrectAnswer(engine::Transform* obj) const { return obj == answer.Get(); }

void PuzzleAnswer::CheckAnswer() { CheckState(nextGuessAnswer.Get()); }

void PuzzleAnswer::CheckPuzzleState() {
    // Raises OnCompleted again for a puzzle that is already solved; an unsolved one is left alone
    // and nothing is judged.
    if (isCompleted) Unlock();
}

void PuzzleAnswer::SetGuessAnswer(engine::Transform* obj) { nextGuessAnswer = engine::Ref<engine::Transform>(obj); }

void PuzzleAnswer::SetAnswer(engine::Transform* obj) {
    answer = engine::Ref<engine::Transform>(obj);
    OnSetAnswer.Invoke(obj);
}

void PuzzleAnswer::AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) {}

void PuzzleAnswer::Fields(engine::FieldVisitor& visitor) {
    PuzzleBase::Fields(visitor);
    visitor.Field("puzzleComponents", puzzleComponents);
    visitor.Field("answer", answer);
    visitor.Field("OnCompleted", OnCompleted);
    visitor.Field("PuzzleCorrect", PuzzleCorrect);
    visitor.Field("PuzzleWrong", PuzzleWrong);
    visitor.Field("PuzzleCheck", PuzzleCheck);
    visitor.Field("nextGuessAnswer", nextGuessAnswer);
}

void PuzzleAnswer::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<PuzzleAnswer>("Unlock", &PuzzleAnswer::Unlock) &&
        MethodRegistry::Register<PuzzleAnswer>("CheckPuzzleState", &PuzzleAnswer::CheckPuzzleState) &&
        MethodRegistry::Register<PuzzleAnswer>("SetGuessAnswer", &PuzzleAnswer::SetGuessAnswer) &&
        MethodRegistry::Register<PuzzleAnswer>("SetAnswer", &PuzzleAnswer::SetAnswer);
    (void)registered;
}
