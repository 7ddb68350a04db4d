#pragma once
// PizzleIndexManager: one slot of a jungle-puzzle board (tag "PuzzlePiece", a sprite renderer and a
// collider): the index of the piece that belongs there. Main thread only.
#include "platform/engine/ScriptBehaviour.h"

namespace ZQD::NamesOfAllah {

class PizzleIndexManager : public engine::ScriptBehaviour {
public:
    PizzleIndexManager() { OptOutOfFrameCalls(); }

    int index = 0;

    int GetPuzzlePieceIndex() const { return index; }

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::NamesOfAllah
