#pragma once
// PuzzleCounterABCondition: compares its PuzzleCounter's value with a number given by a scene event and raises
// Correct when the comparison holds, Wrong otherwise. A failing listener is logged by the call list and the
// component goes on. Without a counter it logs one line and raises nothing. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class PuzzleCounter;

class PuzzleCounterABCondition : public engine::ScriptBehaviour {
public:
    PuzzleCounterABCondition() { OptOutOfFrameCalls(); }

    engine::Ref<PuzzleCounter> puzzleCounter;  // "PuzzleCounter" in scene data
    engine::CallList Correct{this};
    engine::CallList Wrong{this};

    void Execute_IfGreaterThan(int num);
    void Execute_IfGreaterOrEqual(int num);
    void Execute_IfLessThan(int num);
    void Execute_IfLessOrEqual(int num);
    void Execute_IfEqual(int num);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

private:
    template <class Compare>
    void Judge(int num, Compare compare);
};
