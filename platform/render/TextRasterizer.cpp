/*
 * Draws in two passes, because the image's size is known only after every run has been rendered.
 * The first pass asks each run's font for a coverage mask, drops masks without ink and grows a
 * y-up pixel box around the rest. That box, cut to the size limit, sets the image's size and
 * placement. The second pass blends the masks into a transparent buffer in layout order, so later
 * runs land over earlier ones.
 */
#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

namespace engine {

namespace {

struct PlacedMask {
    Font::Mask mask;
    int left = 0;  // y-up pixel coordinates of the mask's top-left corner
    int top = 0;
    Color color;
};

}  // namespace

TextRasterizer::Image TextRasterizer::Render(const TextLayoutResult& layout, ColorMode mode) {
    Image image;
    std::vector<PlacedMask> masks;
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            Font* font = run.font.Get();
            if (!font || run.text.empty()) continue;
            PlacedMask placed;
            placed.mask = font->Render(run.text, run.fontSize, run.fontStyle, run.direction, run.script);
            const auto& coverage = placed.mask.coverage;
            if (std::none_of(coverage.begin(), coverage.end(), [](std::uint8_t c) { return c != 0; }))
                continue;  // spaces: nothing to draw
            placed.left = static_cast<int>(std::lround(run.x));
            // Rounding the baseline before adding the whole-number ascent keeps runs that share a
            // baseline aligned. With baseline 10.4, ascent 12 and mask height 15, top is 22 and
            // bottom is 7.
            placed.top = static_cast<int>(std::lround(run.baseline)) + placed.mask.ascent;
            placed.color = mode == ColorMode::White ? Color::White() : run.color;
            const int right = placed.left + placed.mask.width;
            const int bottom = placed.top - placed.mask.height;
            // The first inked mask sets the box outright; merging it with the initial zeros would
            // stretch the image to the rect's origin.
            if (masks.empty()) {
                xMin = placed.left, xMax = right, yMin = bottom, yMax = placed.top;
            } else {
                xMin = std::min(xMin, placed.left), xMax = std::max(xMax, right);
                yMin = std::min(yMin, bottom), yMax = std::max(yMax, placed.top);
            }
            masks.push_back(std::move(placed));
        }
    }
    if (masks.empty()) return image;

    int width = xMax - xMin;
    int height = yMax - yMin;
    if (width > kMaxSide || height > kMaxSide) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Debug::LogWarning(fmt::format("TextRasterizer: text image {}x{} is larger than {} a side; cutting it",
                                          width, height, kMaxSide));
        }
        width = std::min(width, kMaxSide);
        height = std::min(height, kMaxSide);
        // Rows are counted down from yMax, so raising yMin cuts the bottom: yMax 100 and height
        // 9000 become height 8192 and yMin -8092. xMin stays put, so excess width is lost at the
        // right.
        yMin = yMax - height;  // keep the top of the text
    }
    image.width = width;
    image.height = height;
    image.rect =
        Rect(static_cast<float>(xMin), static_cast<float>(yMin), static_cast<float>(width), static_cast<float>(height));
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);

    for (const PlacedMask& placed : masks) {
        const int column0 = placed.left - xMin;
        // Turns y-up into rows counted from the top: with yMax 22, a mask whose top is 20 starts
        // at row 2.
        const int row0 = yMax - placed.top;
        const float r = std::clamp(placed.color.r, 0.0f, 1.0f);
        const float g = std::clamp(placed.color.g, 0.0f, 1.0f);
        const float b = std::clamp(placed.color.b, 0.0f, 1.0f);
        const float a = std::clamp(placed.color.a, 0.0f, 1.0f);
        for (int y = 0; y < placed.mask.height; ++y) {
            const int row = row0 + y;
            // After a cut, masks can still reach past the image, so rows and columns outside it
            // are skipped before the buffer is indexed.
            if (row < 0 || row >= height) continue;
            for (int x = 0; x < placed.mask.width; ++x) {
                const int column = column0 + x;
                if (column < 0 || column >= width) continue;
                const std::uint8_t coverage = placed.mask.coverage[static_cast<std::size_t>(y) * placed.mask.width + x];
                if (coverage == 0) continue;
                std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(row) * width + column) * 4];
                const float sourceAlpha = a * (coverage / 255.0f);
                const float destAlpha = pixel[3] / 255.0f;
                // Source-over blending for straight alpha: the colour sum is divided by outAlpha.
                // Half-opaque white over half-opaque black gives alpha 0.75 and colour 0.5 / 0.75,
                // about 170 of 255.
                const float outAlpha = sourceAlpha + destAlpha * (1.0f - sourceAlpha);
                // Keeps the division in mix away from zero when a fully transparent colour meets
                // an empty pixel.
                if (outAlpha <= 0) continue;
                const auto mix = [&](float source, std::uint8_t dest) {
                    const float value =
                        (source * sourceAlpha + (dest / 255.0f) * destAlpha * (1.0f - sourceAlpha)) / outAlpha;
                    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
                };
                pixel[0] = mix(r, pixel[0]);
                pixel[1] = mix(g, pixel[1]);
                pixel[2] = mix(b, pixel[2]);
                pixel[3] = static_cast<std::uint8_t>(std::lround(outAlpha * 255.0f));
            }
        }
    }
    return image;
}

}  // namespace engine
