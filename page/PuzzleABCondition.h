#pragma once
// PuzzleABCondition: tests a puzzle or a switch when a scene event calls it and raises Correct or Wrong (each
// carrying the tested puzzle; the switch tests carry none).
//
// - Execute_IfPuzzleCompleted / _NotCompleted test the puzzle's solved flag.
// - The four count comparisons read the guessed count of a PuzzleAnswerCount against Num; on any other puzzle
//   they raise nothing and log one line.
// - Execute(puzzle) reports this component's own transform to the puzzle: true raises Correct; otherwise it
//   reports once more and raises Wrong only when that second verdict is false (under SkipSameGuess the second
//   report is ignored, so nothing is raised).
// - Execute(switch) raises Correct when on, else Wrong; ExecuteIf_True / _False raise Correct only.
// - Scenes reach both Execute forms by the one name "Execute": the argument's type chooses.
// - A failing listener of Correct or Wrong is logged by the call list and the component goes on. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class ConditionTrueFalse;
class PuzzleBase;

class PuzzleABCondition : public engine::ScriptBehaviour {
public:
    PuzzleABCondition() { OptOutOfFrameCalls(); }

    int Num = 0;
    engine::CallListOf<PuzzleBase*> Correct{this};
    engine::CallListOf<PuzzleBase*> Wrong{this};

    void Execute_IfPuzzleCompleted(PuzzleBase* puzzle);
    void Execute_IfPuzzleNotCompleted(PuzzleBase* puzzle);
    void Execute_IfGreater(PuzzleBase* puzzle);
    void Execute_IfGreaterOrEqual(PuzzleBase* puzzle);
    void Execute_IfLessThan(PuzzleBase* puzzle);
    void Execute_IfLessThanOrEqual(PuzzleBase* puzzle);
    void Execute(PuzzleBase* puzzle);
    void Execute(ConditionTrueFalse* condition);
    void ExecuteIf_True(ConditionTrueFalse* condition);
    void ExecuteIf_False(ConditionTrueFalse* condition);
    // The scene's "Execute": a puzzle or a switch, or a game object carrying one.
    void ExecuteOn(engine::Object* target);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

private:
    void Raise(bool holds, PuzzleBase* puzzle);
    template <class Compare>
    void CompareCount(PuzzleBase* puzzle, const char* operation, Compare compare);
};
