/*
 * Draws a panel whose picture is made on the CPU from the pixels already rendered. Draw cuts the
 * panel's screen box to the output, averages the pixels under it into a small image, then blurs,
 * tints and shapes that image. The result is uploaded to blurred_ and stretched back over the box.
 * blurred_ is kept between draws and resized when the small image changes size.
 */
#include "platform/ui/TranslucentImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/EffectPasses.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

TranslucentImage::TranslucentImage() { SetColor(Color(1, 1, 1, 0.25f)); }
TranslucentImage::~TranslucentImage() = default;

void TranslucentImage::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const Color tint = DrawColor(context);
    const float opacity = context.alpha * canvasRendererAlpha();
    if (opacity <= 0.0f) return;

    Rect screen = context.ScreenRect(*rect);
    const int outW = renderer.outputWidth(), outH = renderer.outputHeight();
    // Floor and ceil widen the box to whole pixels: x 10.4 with width 20.2 covers 10 to 31. The
    // clamp keeps the sampling loop inside the read-back, and a box wholly off the output
    // collapses to nothing.
    const int x0 = std::clamp(static_cast<int>(std::floor(screen.x)), 0, outW);
    const int y0 = std::clamp(static_cast<int>(std::floor(screen.y)), 0, outH);
    const int x1 = std::clamp(static_cast<int>(std::ceil(screen.x + screen.width)), 0, outW);
    const int y1 = std::clamp(static_cast<int>(std::ceil(screen.y + screen.height)), 0, outH);
    if (x1 <= x0 || y1 <= y0 || context.Culled(screen)) return;

    const TranslucentImageSource* settings = source.Get() ? source.Get() : TranslucentImageSource::First();
    const float radius = settings ? std::max(settings->blurRadius, 0.0f) : 16.0f;
    const int iterations = settings ? std::clamp(settings->iterations, 1, 4) : 2;
    // The settings are public fields that may hold any value, so they are limited here; down must
    // be at least 1 because it is a divisor below.
    const int down = settings ? std::clamp(settings->downsample, 1, 8) : 4;

    // What lies behind the panel, averaged down by `down`.
    const std::vector<std::uint8_t> topFirst = renderer.ReadPixels();
    // The loop below indexes four bytes per pixel, so a read-back of any other size, an empty one
    // included, ends the draw.
    if (topFirst.size() != static_cast<size_t>(outW) * outH * 4) return;
    EffectImage small;
    small.width = std::max(1, (x1 - x0) / down);
    small.height = std::max(1, (y1 - y0) / down);
    small.pixels.resize(static_cast<size_t>(small.width) * small.height);
    for (int sy = 0; sy < small.height; ++sy) {
        for (int sx = 0; sx < small.width; ++sx) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = 0; dy < down; ++dy) {
                // The min repeats the last row when the panel is smaller than a block: 3 rows at
                // down 4 read rows 0, 1, 2 and 2.
                const int y = std::min(y0 + sy * down + dy, y1 - 1);
                const std::uint8_t* line = topFirst.data() + static_cast<size_t>(outH - 1 - y) * outW * 4;
                for (int dx = 0; dx < down; ++dx) {
                    const int x = std::min(x0 + sx * down + dx, x1 - 1);
                    r += line[x * 4], g += line[x * 4 + 1], b += line[x * 4 + 2];
                    ++n;
                }
            }
            small.pixels[static_cast<size_t>(sy) * small.width + sx] =
                Color32(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                        static_cast<std::uint8_t>(b / n), 255);
        }
    }
    // The radius is in full-size pixels, so it shrinks with the image: 16 at down 4 becomes 4.
    EffectPasses::BoxBlur(small, static_cast<int>(std::lround(radius / down)), iterations);

    // Tint, then shape by the sprite's alpha.
    Sprite* shape = sprite.Get();
    Texture* shapeTexture = shape ? shape->texture() : nullptr;
    const Rect texels = shape ? shape->textureRect() : Rect();
    for (int sy = 0; sy < small.height; ++sy) {
        for (int sx = 0; sx < small.width; ++sx) {
            Color32& p = small.pixels[static_cast<size_t>(sy) * small.width + sx];
            // Moves a channel towards the tint by the tint's alpha, rounding to nearest: 100
            // towards white at 0.25 gives 139.
            auto mix = [&](std::uint8_t c, float t) {
                return static_cast<std::uint8_t>(c + (t * 255.0f - c) * tint.a + 0.5f);
            };
            float alpha = opacity;
            if (shapeTexture) {
                // Samples at the cell's centre, within the sprite's part of its texture: in an
                // image 4 cells wide, cell 0 reads 0.125 of the way across.
                const float u = (texels.x + (sx + 0.5f) / small.width * texels.width) / shapeTexture->width();
                const float v = (texels.y + (sy + 0.5f) / small.height * texels.height) / shapeTexture->height();
                alpha *= shapeTexture->GetPixelBilinear(u, v).a;
            }
            p = Color32(mix(p.r, tint.r), mix(p.g, tint.g), mix(p.b, tint.b),
                        static_cast<std::uint8_t>(alpha * 255.0f + 0.5f));
        }
    }

    if (!blurred_) blurred_ = std::make_unique<Texture>(small.width, small.height);
    if (blurred_->width() != small.width || blurred_->height() != small.height)
        blurred_->Reinitialize(small.width, small.height);
    blurred_->SetPixels32(small.pixels);
    blurred_->ApplyForThisFrame();
    const BlendMode before = renderer.blendMode();
    renderer.SetBlendMode(BlendMode::Alpha);
    renderer.DrawTexture(blurred_.get(), Rect(static_cast<float>(x0), static_cast<float>(y0),
                                              static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)));
    renderer.SetBlendMode(before);
}

void TranslucentImage::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor.Field("sprite", sprite);
    visitor.Field("source", source);
}

}  // namespace engine
