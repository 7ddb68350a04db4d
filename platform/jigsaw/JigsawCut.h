#pragma once
// JigsawCut: cuts a picture into columns x rows jigsaw pieces with tabbed edges.
//
// - Every inner edge carries one round tab, pushed out of one of its two pieces and into the other; which
//   side is drawn from `seed`, so the same seed cuts the same shapes. Outer edges are straight.
// - Each texel of the picture belongs to exactly one piece: the pieces fit together with no gap and no
//   overlap. A piece's image is its cell grown by `margin` texels on every side (room for its tabs), the
//   texels it does not own transparent.
// - Cells divide the picture evenly; the last column and row take the remainder. Fewer than one column or
//   row counts as one; more than the picture has texels is cut down to that.
// - Pixels are RGBA, bottom row first (as Texture::GetPixels32).
#include <cstdint>
#include <vector>

#include "platform/store/Math.h"

namespace engine {

struct JigsawPieceImage {
    int column = 0;
    int row = 0;
    // The image's bottom-left texel in picture texels (may lie outside the picture) and its size.
    int x = 0, y = 0, width = 0, height = 0;
    // The cell's centre within the image, 0..1 on each axis (a sprite pivot).
    Vector2 pivot;
    std::vector<Color32> pixels;  // width * height, bottom row first
};

struct JigsawCutResult {
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;   // texels of every cell but the last column's
    int cellHeight = 0;  // texels of every cell but the last row's
    int margin = 0;
    std::vector<JigsawPieceImage> pieces;  // row by row from the bottom, left to right
};

JigsawCutResult CutJigsaw(const std::vector<Color32>& pixels, int width, int height, int columns, int rows,
                          std::uint32_t seed);

}  // namespace engine
