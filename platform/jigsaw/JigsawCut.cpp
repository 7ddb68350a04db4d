/*
 * Splits a flat texel array into one padded image per grid cell. A seeded draw per inner edge
 * first decides which neighbour pushes its disc into the other, then the piece images are sized
 * and cleared to transparent, and finally each source texel is copied once into the image of the
 * piece that owns it. Tabs are filed under the cell they push into, so the copy pass tests a texel
 * against the few discs of its own cell.
 */
#include "platform/jigsaw/JigsawCut.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

namespace {

// A tab: a disc centred beside an edge, inside the cell it pushes into, owned by the other cell.
struct Tab {
    float cx = 0, cy = 0, radiusSquared = 0;
    int owner = 0;
};

}  // namespace

JigsawCutResult CutJigsaw(const std::vector<Color32>& pixels, int width, int height, int columns, int rows,
                          std::uint32_t seed) {
    JigsawCutResult result;
    // Bad sizes or a pixel array that is too short give the empty result with no pieces. The
    // product is taken in size_t so that it does not overflow int.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return result;
    columns = std::clamp(columns, 1, width);
    rows = std::clamp(rows, 1, height);
    // The clamps above keep both cell sizes at 1 or more, so the divisions by cw and ch further
    // down are valid. A width of 100 in 3 columns gives 33, and the last column gets 34.
    const int cw = width / columns, ch = height / rows;
    const float radius = 0.18f * static_cast<float>(std::min(cw, ch));
    const float offset = 0.6f * radius;  // the disc's centre past the edge
    // Covers the furthest reach of a disc past its edge. Cells of 100 x 80 give a radius of 14.4
    // and an offset of 8.64, together 23.04, so the margin is 24 + 1 = 25.
    const int margin = static_cast<int>(std::ceil(radius + offset)) + 1;
    result.columns = columns;
    result.rows = rows;
    result.cellWidth = cw;
    result.cellHeight = ch;
    result.margin = margin;

    auto cellX = [&](int c) { return c * cw; };
    auto cellY = [&](int r) { return r * ch; };
    auto cellW = [&](int c) { return c == columns - 1 ? width - c * cw : cw; };
    auto cellH = [&](int r) { return r == rows - 1 ? height - r * ch : ch; };

    // The tabs pushing into each cell (at most one per edge).
    std::mt19937 random(seed);
    std::vector<std::vector<Tab>> incoming(static_cast<std::size_t>(columns * rows));
    const float r2 = radius * radius;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {  // the edge between (c, r) and (c + 1, r)
            // One draw per edge, in loop order: a changed order or an extra draw would give other
            // shapes for the same seed.
            const bool outOfLeft = (random() & 1u) != 0;
            const float edge = static_cast<float>(cellX(c + 1));
            const float mid = static_cast<float>(cellY(r)) + static_cast<float>(cellH(r)) / 2.0f;
            const int left = r * columns + c, right = left + 1;
            if (outOfLeft)
                incoming[static_cast<std::size_t>(right)].push_back({edge + offset, mid, r2, left});
            else
                incoming[static_cast<std::size_t>(left)].push_back({edge - offset, mid, r2, right});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c < columns; ++c) {  // the edge between (c, r) and (c, r + 1)
            const bool outOfLower = (random() & 1u) != 0;
            const float edge = static_cast<float>(cellY(r + 1));
            const float mid = static_cast<float>(cellX(c)) + static_cast<float>(cellW(c)) / 2.0f;
            const int lower = r * columns + c, upper = lower + columns;
            if (outOfLower)
                incoming[static_cast<std::size_t>(upper)].push_back({mid, edge + offset, r2, lower});
            else
                incoming[static_cast<std::size_t>(lower)].push_back({mid, edge - offset, r2, upper});
        }

    result.pieces.resize(static_cast<std::size_t>(columns * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            JigsawPieceImage& piece = result.pieces[static_cast<std::size_t>(r * columns + c)];
            piece.column = c;
            piece.row = r;
            // Negative for the first column, whose margin hangs outside the picture.
            piece.x = cellX(c) - margin;
            piece.y = cellY(r) - margin;
            piece.width = cellW(c) + 2 * margin;
            piece.height = cellH(r) + 2 * margin;
            piece.pivot = Vector2(
                (static_cast<float>(margin) + static_cast<float>(cellW(c)) / 2.0f) / static_cast<float>(piece.width),
                (static_cast<float>(margin) + static_cast<float>(cellH(r)) / 2.0f) / static_cast<float>(piece.height));
            piece.pixels.assign(static_cast<std::size_t>(piece.width) * static_cast<std::size_t>(piece.height),
                                Color32(0, 0, 0, 0));
        }

    std::vector<int> columnOf(static_cast<std::size_t>(width));
    // The remainder belongs to the last column: with width 100 and cells of 33, x = 99 gives 3,
    // which is cut down to column 2 of 0..2.
    for (int x = 0; x < width; ++x) columnOf[static_cast<std::size_t>(x)] = std::min(x / cw, columns - 1);

    for (int y = 0; y < height; ++y) {
        const int r = std::min(y / ch, rows - 1);
        // Distances are measured from texel centres, hence the half.
        const float fy = static_cast<float>(y) + 0.5f;
        const Color32* source = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const int cell = r * columns + columnOf[static_cast<std::size_t>(x)];
            int owner = cell;
            const std::vector<Tab>& tabs = incoming[static_cast<std::size_t>(cell)];
            if (!tabs.empty()) {
                const float fx = static_cast<float>(x) + 0.5f;
                for (const Tab& tab : tabs) {
                    const float dx = fx - tab.cx, dy = fy - tab.cy;
                    if (dx * dx + dy * dy < tab.radiusSquared) {
                        owner = tab.owner;
                        // Discs in one cell cannot overlap: with m the shorter cell side,
                        // neighbouring centres are at least 0.55 m apart and two radii make 0.36
                        // m. The first hit is the only one.
                        break;
                    }
                }
            }
            JigsawPieceImage& piece = result.pieces[static_cast<std::size_t>(owner)];
            // The index stays inside the owner's image even for a texel of the neighbouring cell,
            // since a tab reaches less than `margin` past the owner's cell.
            piece.pixels[static_cast<std::size_t>(y - piece.y) * static_cast<std::size_t>(piece.width) +
                         static_cast<std::size_t>(x - piece.x)] = source[x];
        }
    }
    return result;
}

}  // namespace engine
