/*
 * Passes a scene event on to a strict sequencer as a report of this object, and raises Correct on
 * a positive verdict.
 */
#include "page/PuzzleCondition.h"

#include "page/PuzzleSequencer.h"
#include "platform/engine/MethodRegistry.h"

void PuzzleCondition::CheckPuzzleState(PuzzleSequencer* puzzleSequence) {
    if (!puzzleSequence || !puzzleSequence->StrictedSequence) return;
    // The result is optional: an empty one (an ignored report) compares unequal to true, so it
    // raises nothing, just like false.
    if (puzzleSequence->CheckState(transform()) == true) Correct.Invoke(puzzleSequence);
}

void PuzzleCondition::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Correct", Correct);
    visitor.Field("Wrong", Wrong);
}

void PuzzleCondition::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<PuzzleCondition>("CheckPuzzleState", &PuzzleCondition::CheckPuzzleState);
    (void)registered;
}
