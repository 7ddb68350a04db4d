#pragma once
// JigsawPuzzle: a picture cut into size.x x size.y tabbed pieces (JigsawCut), scattered beside the board;
// the child drags each onto its place. A piece let go within snapPrecision of a piece's size from its
// place snaps there; when every piece is placed the puzzle is solved, with the number of moves (pieces
// let go) and the seconds since the start (scaled time, counted by Step, which Update runs each frame).
//
// - The board is centred on this object: the picture's world size is its texels / pixelsPerUnit. Pieces
//   are children named "Piece_<column>_<row>", made once (Init); StartPuzzle scatters them again.
// - Scatter: inside scatterArea (this object's local space) when it has a size, else over the board grown
//   by half on each side. The area is split into a grid of slots, one per piece, so no two pieces start
//   on top of each other; which piece gets which slot, and a small offset in it, come from the shared
//   Random generator (seed it for repeatable runs). ScatterPiece may return a piece to say it placed it
//   itself.
// - Hooks for a specialised puzzle, called in this order of the puzzle's life: PuzzleInit (pieces made),
//   PuzzleStart (scattered, counting from 0), ActivatePiece (a drag begins), DeactivatePiece (it ends),
//   PiecePlaced (a piece snapped), PuzzleSolved(moves, seconds) (the last one snapped).
// - On its first frame, with startOnFirstFrame, it runs Init and StartPuzzle. A missing or empty picture
//   is logged once and makes no pieces.
// - Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {

class JigsawPiece;
class SpriteRenderer;
class Texture;

class JigsawPuzzle : public ScriptBehaviour {
public:
    Ref<Texture> image;
    Vector2Int size{3, 2};
    Ref<SpriteRenderer> sampleImage;
    float pixelsPerUnit = 100.0f;
    float snapPrecision = 0.25f;
    Rect scatterArea;
    std::uint32_t cutSeed = 1;
    bool startOnFirstFrame = true;
    // Sorting order of resting pieces; a dragged one is drawn above them.
    int pieceSortingOrder = 10;
    std::vector<Ref<JigsawPiece>> pieces;

    int PieceCount() const { return size.x * size.y; }
    bool running() const { return running_; }
    int movesSoFar() const { return moves_; }
    float elapsed() const { return elapsed_; }
    int placedCount() const;
    // The world size of one board cell.
    Vector2 CellSize() const;

    void Init();
    void StartPuzzle();
    // The per-frame step: counts the running puzzle's time.
    void Step();

    // From the pieces.
    void PieceDragBegan(JigsawPiece* piece);
    void PieceDragEnded(JigsawPiece* piece);

    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

    virtual void PuzzleInit() {}
    virtual void PuzzleStart() {}
    virtual void ActivatePiece(JigsawPiece* /*piece*/) {}
    virtual void DeactivatePiece(JigsawPiece* /*piece*/) {}
    virtual void PiecePlaced(JigsawPiece* /*piece*/) {}
    virtual void PuzzleSolved(int /*moves*/, float /*seconds*/) {}
    virtual JigsawPiece* ScatterPiece(JigsawPiece* /*piece*/) { return nullptr; }

private:
    std::vector<Vector3> ScatterSlots(std::size_t count) const;

    bool initialised_ = false;
    bool running_ = false;
    int moves_ = 0;
    float elapsed_ = 0.0f;
};

}  // namespace engine
