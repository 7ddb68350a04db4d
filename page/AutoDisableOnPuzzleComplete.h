#pragma once
// AutoDisableOnPuzzleComplete: locks a draggable piece once its puzzle is solved. Each time the piece comes back
// to rest (its Draggable's ObjectInactive) it raises EventPuzzle, which the scene wires to CheckIfPuzzleComplete
// with the piece's puzzle: that switches the colliders of the piece and its active children off when the puzzle
// is solved and back on when it is not (whatever switched them off before). A piece without a Draggable is a
// scene error: one log line, and the component does nothing. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class Draggable;
class PuzzleBase;

class AutoDisableOnPuzzleComplete : public engine::ScriptBehaviour {
public:
    AutoDisableOnPuzzleComplete() { OptOutOfFrameCalls(); }

    engine::CallList EventPuzzle{this};
    engine::Ref<Draggable> draggable;

    void CheckIfPuzzleComplete(PuzzleBase* puzzleBase);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
