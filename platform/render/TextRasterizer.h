#pragma once
// TextRasterizer: draws a text layout's runs into one RGBA image, each run shaped and rendered by its font.
//
// What a caller must know:
// - ColorMode::Baked paints every run in its own colour. ColorMode::White paints everything opaque white so
//   the caller can tint the whole image with the text's colour when drawing (no re-render when only the
//   colour changes); use it only when no run's colour came from a <color> tag.
// - The image covers exactly the faces of the runs that have ink (blank runs are left out), each run's box
//   being its advance width (wider for synthetic italics) by its face's height; `rect` says where it goes, rect-local with y up
//   (see TextLayout). Pixels are straight (not premultiplied) alpha, rows top first.
// - An image is at most kMaxSide pixels a side; larger text is cut at the right and bottom (logged once).
// - Main thread only.
#include <cstdint>
#include <vector>

#include "platform/store/Math.h"

namespace engine {

struct TextLayoutResult;

class TextRasterizer {
public:
    static constexpr int kMaxSide = 8192;

    enum class ColorMode { Baked, White };

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // width * height * 4, rows top first
        Rect rect;                       // placement, rect-local, y up
        bool empty() const { return width == 0 || height == 0; }
    };

    static Image Render(const TextLayoutResult& layout, ColorMode mode);
};

}  // namespace engine
