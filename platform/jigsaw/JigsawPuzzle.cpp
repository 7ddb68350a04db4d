/*
 * Builds the piece objects from the cut picture, scatters them and judges each drop until the last
 * one snaps. Init does its work once and fills `pieces`; StartPuzzle may run again and resets the
 * counters and the pieces' placed state. Pieces report back through PieceDragBegan and
 * PieceDragEnded, and the latter compares local positions, places the piece and may end the run.
 * Time counts only while running_ is set.
 */
#include "platform/jigsaw/JigsawPuzzle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/jigsaw/JigsawCut.h"
#include "platform/jigsaw/JigsawPiece.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace engine {

void JigsawPuzzle::Start() {
    if (!startOnFirstFrame) return;
    Init();
    StartPuzzle();
}

void JigsawPuzzle::Update() { Step(); }

void JigsawPuzzle::Step() {
    if (running_) elapsed_ += Time::deltaTime();
}

int JigsawPuzzle::placedCount() const {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                          [](const Ref<JigsawPiece>& piece) { return piece && piece->placed(); }));
}

Vector2 JigsawPuzzle::CellSize() const {
    if (!image || size.x < 1 || size.y < 1) return {};
    // Integer division, as in the cut, so the remainder in the last column and row is left out:
    // 301 texels in 3 columns at 100 per unit give 1.0.
    return {static_cast<float>(image->width() / size.x) / pixelsPerUnit,
            static_cast<float>(image->height() / size.y) / pixelsPerUnit};
}

void JigsawPuzzle::Init() {
    if (initialised_) return;
    // Set before the picture is checked, so a missing picture is logged once and later calls
    // return at once.
    initialised_ = true;
    if (!image || image->width() < 1 || image->height() < 1) {
        Debug::LogWarning("JigsawPuzzle: " + gameObject()->name() + " has no picture to cut; no pieces");
        return;
    }
    if (size.x < 1 || size.y < 1) {
        Debug::LogWarning("JigsawPuzzle: a size of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                          " pieces has no pieces; cut as 1 x 1");
        size = {std::max(size.x, 1), std::max(size.y, 1)};
    }
    // Used as a divisor from here on, so zero or less falls back to 100.
    if (pixelsPerUnit <= 0.0f) pixelsPerUnit = 100.0f;
    if (sampleImage && !sampleImage->sprite()) sampleImage->SetSprite(image->wholeSprite());

    const JigsawCutResult cut =
        CutJigsaw(image->GetPixels32(), image->width(), image->height(), size.x, size.y, cutSeed);
    // The cut may have lowered the counts, for example 5 columns to 3 on a picture 3 texels wide.
    // CellSize and PieceCount rely on the real ones.
    size = {cut.columns, cut.rows};
    const float left = -static_cast<float>(image->width()) / pixelsPerUnit / 2.0f;
    const float bottom = -static_cast<float>(image->height()) / pixelsPerUnit / 2.0f;
    for (const JigsawPieceImage& part : cut.pieces) {
        auto* texture = Texture::Create(part.width, part.height);
        texture->SetFilterMode(image->filterMode());
        texture->SetPixels32(part.pixels);
        texture->Apply();
        Sprite* sprite =
            Sprite::Create(texture, Rect(0, 0, static_cast<float>(part.width), static_cast<float>(part.height)),
                           part.pivot, pixelsPerUnit);

        GameObject* object =
            GameObject::Create("Piece_" + std::to_string(part.column) + "_" + std::to_string(part.row));
        object->transform()->SetParent(transform(), false);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(pieceSortingOrder);
        // The margins are taken off, so the collider covers the cell and not the tabs.
        const float cellWidth = static_cast<float>(part.width - 2 * cut.margin) / pixelsPerUnit;
        const float cellHeight = static_cast<float>(part.height - 2 * cut.margin) / pixelsPerUnit;
        object->AddComponent<BoxCollider2D>()->SetSize({cellWidth, cellHeight});
        auto* piece = object->AddComponent<JigsawPiece>();
        piece->column = part.column;
        piece->row = part.row;
        // Adding the margin back gives the cell's own corner. For 300 texels in 3 columns at 100
        // per unit, column 1 gets -1.5 + 1.0 + 0.5 = 0. The sprite's pivot is the cell centre, so
        // this point is where the object goes.
        piece->correctPosition =
            Vector3(left + static_cast<float>(part.x + cut.margin) / pixelsPerUnit + cellWidth / 2.0f,
                    bottom + static_cast<float>(part.y + cut.margin) / pixelsPerUnit + cellHeight / 2.0f, -0.01f);
        piece->puzzle = this;
        object->transform()->SetLocalPosition(piece->correctPosition);
        pieces.emplace_back(piece);
    }
    PuzzleInit();
}

std::vector<Vector3> JigsawPuzzle::ScatterSlots(std::size_t count) const {
    Rect area = scatterArea;
    if (area.width <= 0.0f || area.height <= 0.0f) {
        const float w = image ? static_cast<float>(image->width()) / pixelsPerUnit : 1.0f;
        const float h = image ? static_cast<float>(image->height()) / pixelsPerUnit : 1.0f;
        area = Rect(-w, -h, 2.0f * w, 2.0f * h);
    }
    // A grid of as many slots as pieces, as square as the area allows; each piece on a slot of its own, a
    // little off its centre.
    const int columns = std::max(
        1,
        static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * area.width / std::max(area.height, 0.001f)))));
    // Rounds up so that every piece has a slot. Six pieces on a 6 x 4 area give ceil(sqrt(9)) = 3
    // columns and (6 + 2) / 3 = 2 rows.
    const int rows = std::max(
        1, static_cast<int>((count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns)));
    const float slotWidth = area.width / static_cast<float>(columns),
                slotHeight = area.height / static_cast<float>(rows);
    std::vector<Vector3> slots;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            slots.emplace_back(area.x + (static_cast<float>(c) + 0.5f) * slotWidth,
                               area.y + (static_cast<float>(r) + 0.5f) * slotHeight, -0.02f);
    // Shuffles from the end, swapping each slot with a drawn one. This comes before the resize
    // below, so the spare slots dropped there are random ones: 7 pieces on a 6 x 4 area make 4 x 2
    // = 8 slots, and one goes.
    for (std::size_t i = slots.size(); i > 1; --i)
        std::swap(slots[i - 1], slots[static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)))]);
    for (Vector3& slot : slots) {
        // At most a tenth of a slot either way, so a piece's centre stays inside its own slot.
        slot.x += Random::Range(-0.1f, 0.1f) * slotWidth;
        slot.y += Random::Range(-0.1f, 0.1f) * slotHeight;
    }
    slots.resize(count);
    return slots;
}

void JigsawPuzzle::StartPuzzle() {
    if (!initialised_) Init();
    moves_ = 0;
    elapsed_ = 0.0f;
    // One slot per entry, including empty references and pieces the hook handles, so slots[i]
    // exists for each i.
    const std::vector<Vector3> slots = ScatterSlots(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        JigsawPiece* piece = pieces[i].Get();
        if (!piece) continue;
        // Comes before the hook, so a ScatterPiece that calls Place leaves the piece placed. A
        // piece handled by the hook also keeps its position and sorting order from there.
        piece->Unplace();
        if (ScatterPiece(piece)) continue;
        piece->transform()->SetLocalPosition(slots[i]);
        if (SpriteRenderer* renderer = piece->renderer()) renderer->SetSortingOrder(pieceSortingOrder);
    }
    // Without pieces the puzzle does not run and its clock stands still.
    running_ = !pieces.empty();
    PuzzleStart();
}

void JigsawPuzzle::PieceDragBegan(JigsawPiece* piece) {
    if (SpriteRenderer* renderer = piece->renderer()) renderer->SetSortingOrder(pieceSortingOrder + 1000);
    ActivatePiece(piece);
}

void JigsawPuzzle::PieceDragEnded(JigsawPiece* piece) {
    // Each drop counts as a move, whether it snaps or not.
    ++moves_;
    if (SpriteRenderer* renderer = piece->renderer()) renderer->SetSortingOrder(pieceSortingOrder);
    DeactivatePiece(piece);
    const Vector2 cell = CellSize();
    const Vector3 at = piece->transform()->localPosition();
    const float dx = at.x - piece->correctPosition.x, dy = at.y - piece->correctPosition.y;
    // The shorter cell side sets the reach: a precision of 0.25 on a 1.0 x 0.8 cell gives 0.2
    // units. Depth is ignored, and squares are compared to spare the root.
    const float reach = snapPrecision * std::min(cell.x, cell.y);
    if (dx * dx + dy * dy > reach * reach) return;
    piece->Place();
    // One below the resting order, so loose pieces are drawn over placed ones.
    if (SpriteRenderer* renderer = piece->renderer()) renderer->SetSortingOrder(pieceSortingOrder - 1);
    PiecePlaced(piece);
    if (running_ && placedCount() == static_cast<int>(pieces.size())) {
        // Cleared before the hook, so a PuzzleSolved that calls StartPuzzle leaves the new round
        // running.
        running_ = false;
        PuzzleSolved(moves_, elapsed_);
    }
}

void JigsawPuzzle::Fields(FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("image", image);
    // The size travels as a Vector2 and is rounded back to whole numbers on reading, so 2.9999
    // becomes 3; writing leaves `size` untouched.
    Vector2 pieceCount(static_cast<float>(size.x), static_cast<float>(size.y));
    visitor.Field("size", pieceCount);
    if (visitor.IsReading())
        size = {static_cast<int>(std::lround(pieceCount.x)), static_cast<int>(std::lround(pieceCount.y))};
    visitor.Field("sampleImage", sampleImage);
    visitor.Field("pixelsPerUnit", pixelsPerUnit);
    visitor.Field("snapPrecision", snapPrecision);
    visitor.Field("scatterArea", scatterArea);
    visitor.Field("cutSeed", cutSeed);
    visitor.Field("startOnFirstFrame", startOnFirstFrame);
    visitor.Field("pieceSortingOrder", pieceSortingOrder);
}

}  // namespace engine
