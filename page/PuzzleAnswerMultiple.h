#pragma once
// PuzzleAnswerMultiple: several right parts (answers); solved when all of them were found (CompleteAll) or by the
// first one (CompleteOne).
//
// - Awake and Start as PuzzleAnswer's (parts registered; parts then answers announced; no OnStart at start).
// - CheckState(part): ignored under SkipSameGuess when it is the part reported last; a right part not found yet
//   joins guessAnswers (each once, in the order found); then Check (OnCheck, then PuzzleCheck), Correct or Wrong,
//   then the completion rule. PuzzleComplete raises OnCompleted once per solve.
// - Correct sets PuzzleProgress to the number found (raising OnProgressChanged) and, with
//   DisableObjectOnCorrect, deactivates the part's object after PuzzleCorrect.
// - Wrong with RevertObjectPosOnWrong sends a draggable part back; a part without one is logged and stays wrong.
// - `type` is stored as "answerType" in scene data, where "type" names the component.
// - Progress: 1 for CompleteOne; found / answers for CompleteAll, and 0 with a warning when answers is empty.
// Main thread only.
#include <string_view>
#include <vector>

#include "page/PuzzleBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

class PuzzleAnswerMultiple : public PuzzleBase {
public:
    enum class PuzzleAnswerMultipleType { CompleteAll = 0, CompleteOne = 1 };

    std::vector<engine::Ref<engine::Transform>> puzzleComponents;
    std::vector<engine::Ref<engine::Transform>> answers;
    PuzzleAnswerMultipleType type = PuzzleAnswerMultipleType::CompleteAll;
    engine::CallList OnCompleted{this};
    engine::CallList PuzzleCorrect{this};
    engine::CallList PuzzleWrong{this};
    engine::CallList PuzzleCheck{this};
    std::vector<engine::Ref<engine::Transform>> guessAnswers;
    engine::Ref<engine::Transform> currentGuessAnswer;
    PuzzleCallback<const std::vector<engine::Ref<engine::Transform>>&> OnSetAnswer{this, "OnSetAnswer"};
    PuzzleCallback<const std::vector<engine::Ref<engine::Transform>>&> OnInitPuzzleComponents{this,
                                                                                              "OnInitPuzzleComponents"};

    void OnStart() override;
    void Correct(engine::Transform* obj) override;
    void Wrong(engine::Transform* obj) override;
    void Check(engine::Transform* obj) override;
    std::optional<bool> CheckState(engine::Transform* obj) override;
    void CheckAnswer() override;
    void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) override;
    float GetPuzzleProgress() override;

    bool IsCorrectAnswer(engine::Transform* obj) const;
    void PuzzleComplete();
    bool IsCompleted() const { return isCompleted; }
    void SetGuessAnswer(engine::Transform* obj);
    void SetAnswer(const std::vector<engine::Ref<engine::Transform>>& objs);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Start() override;
};

template <>
struct engine::EnumNames<PuzzleAnswerMultiple::PuzzleAnswerMultipleType> {
    static constexpr std::string_view names[] = {"CompleteAll", "CompleteOne"};
};
