#pragma once
// PuzzleAnswer: one right part (answer) among the puzzle's parts.
//
// - Awake: the base's (OnInit), then every part registers (PuzzleBase::RegisterParts). Start announces the parts
//   (OnInitPuzzleComponents) and then the answer (OnSetAnswer); it never runs OnStart, whatever InitReset says.
// - CheckState(part): under SkipSameGuess a report about the part reported last is ignored (empty result);
//   otherwise the part becomes nextGuessAnswer and is judged: Check (PuzzleCheck, then OnCheck), then Correct
//   (OnCorrect, PuzzleCorrect, Unlock) or Wrong (OnWrong, PuzzleWrong). Every correct report unlocks again, so
//   OnCompleted is raised on each. DisableObjectOnCorrect and RevertObjectPosOnWrong do nothing here.
// - Progress is always 1; progression cards are not bound. Main thread only.
#include <vector>

#include "page/PuzzleBase.h"
#include "platform/engine/Ref.h"

class PuzzleAnswer : public PuzzleBase {
public:
    std::vector<engine::Ref<engine::Transform>> puzzleComponents;
    engine::Ref<engine::Transform> answer;
    engine::CallList OnCompleted{this};
    engine::CallList PuzzleCorrect{this};
    engine::CallList PuzzleWrong{this};
    engine::CallList PuzzleCheck{this};
    engine::Ref<engine::Transform> nextGuessAnswer;
    PuzzleCallback<engine::Transform*> OnSetAnswer{this, "OnSetAnswer"};
    PuzzleCallback<const std::vector<engine::Ref<engine::Transform>>&> OnInitPuzzleComponents{this,
                                                                                              "OnInitPuzzleComponents"};

    void OnStart() override;
    void Correct(engine::Transform* obj) override;
    void Wrong(engine::Transform* obj) override;
    void Check(engine::Transform* obj) override;
    std::optional<bool> CheckState(engine::Transform* obj) override;
    void CheckAnswer() override;
    void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) override;
    float GetPuzzleProgress() override { return 1.0f; }

    void Unlock();
    bool IsCorrectAnswer(engine::Transform* obj) const;
    bool IsCompleted() const { return isCompleted; }
    void CheckPuzzleState();
    void SetGuessAnswer(engine::Transform* obj);
    void SetAnswer(engine::Transform* obj);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Start() override;
};
