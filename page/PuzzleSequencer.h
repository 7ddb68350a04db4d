#pragma once
// PuzzleSequencer: parts found in a given order (StrictedSequence) or all of them in any order.
//
// - Awake: the base's (zones, OnInit), then per part its first IPuzzleComponent is kept in ipuzzle; the part's
//   PuzzlePartCallback registers first, then that component. Start: the base's (OnStart when InitReset).
// - Strict: a report is checked (OnCheck, PuzzlePartCheck), then correct when it is the next part expected
//   (OnCorrect, progress = parts found, PuzzlePartCorrect) or wrong (OnWrong, PuzzlePartWrong, and with
//   RevertObjectPosOnWrong the part's draggable is released and goes home); the last expected part solves it.
// - Free order: a report is checked and a new part counted; no verdict, no progress; the last one solves it.
// - Solved: reports are ignored (false, nothing raised). OnCompleted is raised at the solve unless
//   CheckAnswerManually, when CheckAnswer raises it later.
// Main thread only.
#include <cstdint>
#include <vector>

#include "page/PuzzleBase.h"

class IPuzzleComponent;

class PuzzleSequencer : public PuzzleBase {
public:
    bool StrictedSequence = false;
    std::vector<engine::Ref<engine::Transform>> puzzleComponents;
    engine::CallList OnCompleted{this};
    engine::CallList PuzzlePartCorrect{this};
    engine::CallList PuzzlePartWrong{this};
    engine::CallList PuzzlePartCheck{this};
    std::vector<IPuzzleComponent*> ipuzzle;  // valid while the parts live; looked at only when they register
    std::vector<engine::Ref<engine::Transform>> completePuzzleParts;
    std::int32_t currentSequenceIndex = 0;

    void OnStart() override;
    std::optional<bool> CheckState(engine::Transform* obj) override;
    void Check(engine::Transform* obj) override;
    void Correct(engine::Transform* obj) override;
    void Wrong(engine::Transform* obj) override;
    void CheckAnswer() override;
    void AddListenerPuzzleProgression(PuzzleComponent* view) override;
    float GetPuzzleProgress() override;

    void CheckWholePuzzle(engine::Transform* obj);
    void Unlock();
    bool CheckSequence(engine::Transform* obj);
    bool IsCompleted() const { return isCompleted; }
    void CheckPuzzleState();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    bool IsComplete(engine::Transform* obj) const;
};
