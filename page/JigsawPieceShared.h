#pragma once
// What both kinds of jigsaw piece do the same way: registering with the jigsaw's part events and reset, parking
// on the picker frame, popping in when shown. Free functions over the Draggable base, so the two piece classes
// keep one copy of it.
#include <functional>
#include <optional>

#include "page/PuzzleCallback.h"

class Draggable;
class PuzzleBase;
class PuzzleJigsaw;
struct DraggableData;

namespace jigsaw_piece {
// OnPiecePlaced reports to the puzzle; the piece's ObjectActive and ObjectInactive (after a drag) raise the
// puzzle's part events; the puzzle's reset clears the verdict and the press lock, then runs `reset`.
void Register(Draggable* piece, PuzzleBase* puzzle, PuzzleCallback<DraggableData&>& onPiecePlaced,
              std::function<void()> reset);
// Hidden (inactive) on the jigsaw's picker frame, a pop-in still running finished first.
void Park(Draggable* piece, PuzzleJigsaw* jigsaw);
// Scale from a tenth to what it is now over 0.2 s with an overshoot, collider on.
void PopIn(Draggable* piece);
// After a placement change: the collider stays on only when it was on and the piece is not placed.
void KeepColliderUnlessPlaced(Draggable* piece, std::optional<bool> placed);
}  // namespace jigsaw_piece
