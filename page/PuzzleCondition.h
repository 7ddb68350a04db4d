#pragma once
// PuzzleCondition: asks a strict sequencer whether this object is the next part in its order (it reports its
// own transform to the sequencer) and raises Correct with the sequencer when it is. A sequencer in free order
// is neither asked nor answered. Wrong is never raised. A failing listener is logged by the call list.
// Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class PuzzleSequencer;

class PuzzleCondition : public engine::ScriptBehaviour {
public:
    PuzzleCondition() { OptOutOfFrameCalls(); }

    // Scene events carrying the sequencer (EventPuzzleSequence).
    engine::CallListOf<PuzzleSequencer*> Correct{this};
    engine::CallListOf<PuzzleSequencer*> Wrong{this};

    void CheckPuzzleState(PuzzleSequencer* puzzleSequence);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
