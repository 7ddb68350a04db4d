/*
 * Keeps a mask texture of what the brush has covered and counts it against the fill sprite's
 * visible texels. Initialise makes the mask and the total, and has to run before Stamp can paint.
 * TouchOnLetter turns the pointer into a position that Stamp maps to mask pixels, and the caller
 * adds up the counts Stamp returns to get coverage.
 */
#include "page/LetterMask.h"

#include <algorithm>
#include <vector>

#include "framework/MPInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void LetterMask::InitialiseShown(engine::Image* fillImage, engine::RectTransform* fillRect, engine::Image* maskImage,
                                 engine::BoxCollider2D* outlineCollider) {
    const engine::Rect size = fillRect ? fillRect->rect() : engine::Rect();
    Initialise(fillImage ? fillImage->sprite() : nullptr, static_cast<int>(size.width), static_cast<int>(size.height));
    engine::Texture* texture = mask_.Get();
    // Read back from the texture rather than from the rectangle, because Initialise truncates to
    // whole pixels and raises a side below 1 to 1.
    const float width = static_cast<float>(texture->width()), height = static_cast<float>(texture->height());
    if (maskImage) {
        maskImage->SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 0, width, height)));
        maskImage->SetNativeSize();
    }
    if (outlineCollider) outlineCollider->SetSize({width, height});
}

void LetterMask::Initialise(engine::Sprite* fillSprite, int width, int height) {
    fill_ = engine::Ref<engine::Sprite>(fillSprite);
    fillPixelCount_ = 0;
    if (engine::Texture* fill = fillSprite ? fillSprite->texture() : nullptr) {
        // The sprite may be one region of a larger texture, so only its rectangle is counted: x 10
        // with width 5 covers columns 10 to 14. The loop bounds are clamped to the texture so that
        // no index falls outside the pixel array.
        const engine::Rect& rect = fillSprite->rect();
        const int x0 = static_cast<int>(rect.x), x1 = static_cast<int>(rect.x + rect.width);
        const int y0 = static_cast<int>(rect.y), y1 = static_cast<int>(rect.y + rect.height);
        const auto& pixels = fill->GetPixels32();
        for (int y = std::max(y0, 0); y < std::min(y1, fill->height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, fill->width()); ++x)
                fillPixelCount_ += pixels[static_cast<std::size_t>(y) * fill->width() + x].a > 0 ? 1 : 0;
    }
    // A repeated call replaces the mask, so the old texture is destroyed before its reference is
    // overwritten.
    if (mask_) engine::Object::Destroy(mask_.Get());
    mask_ = engine::Ref<engine::Texture>(engine::Texture::Create(std::max(width, 1), std::max(height, 1)));
}

void LetterMask::Release() {
    if (mask_) engine::Object::Destroy(mask_.Get());
    mask_ = {};
}

void LetterMask::Clear() {
    if (!mask_) return;
    mask_->Fill(engine::Color(0, 0, 0, 0));
    mask_->Apply();
}

int LetterMask::Stamp(const engine::Texture* brush, engine::Vector2 touchPosition) {
    engine::Texture* mask = mask_.Get();
    engine::Sprite* fillSprite = fill_.Get();
    engine::Texture* fill = fillSprite ? fillSprite->texture() : nullptr;
    if (!mask || !brush || !fill) return 0;
    const int width = mask->width(), height = mask->height();
    // Positions run from 0 to 2, hence the half: on a mask 200 wide, 1.0 gives pixel 100, the
    // middle, and 2.0 gives 200, just past the last column.
    const int cx = static_cast<int>(touchPosition.x * width * 0.5f);
    const int cy = static_cast<int>(touchPosition.y * height * 0.5f);
    const int brushWidth = brush->width(), brushHeight = brush->height();
    const int offsetX = static_cast<int>(fillSprite->rect().x), offsetY = static_cast<int>(fillSprite->rect().y);
    const auto& brushPixels = brush->GetPixels32();
    const auto& maskPixels = mask->GetPixels32();
    const auto& fillPixels = fill->GetPixels32();
    int painted = 0;
    for (int i = 0; i < brushWidth; ++i) {
        // Centres the brush: with cx 100, a brush 5 wide covers 98 to 102 and one 4 wide covers 98
        // to 101.
        const int x = cx + i - brushWidth / 2;
        if (x < 0 || x >= width) continue;
        const int fx = x + offsetX;
        for (int j = 0; j < brushHeight; ++j) {
            const std::uint8_t alpha = brushPixels[static_cast<std::size_t>(j) * brushWidth + i].a;
            if (alpha == 0) continue;
            const int y = cy + j - brushHeight / 2;
            if (y < 0 || y >= height) continue;
            // A painted pixel keeps its first alpha and is not counted again, which lets callers
            // sum the results. Within one stamp each brush texel lands on a different mask pixel,
            // so none is met twice.
            if (maskPixels[static_cast<std::size_t>(y) * width + x].a != 0) continue;
            const int fy = y + offsetY;
            if (fx < 0 || fx >= fill->width() || fy < 0 || fy >= fill->height()) continue;
            if (fillPixels[static_cast<std::size_t>(fy) * fill->width() + fx].a == 0) continue;
            ++painted;
            mask->SetPixel(x, y, engine::Color32(255, 255, 255, alpha));
        }
    }
    mask->Apply();
    return painted;
}

std::optional<engine::Vector2> LetterMask::TouchOnLetter(engine::Camera* camera,
                                                         engine::BoxCollider2D* outlineCollider) {
    if (!camera || !outlineCollider || !MPInput::GetTouched()) return std::nullopt;
    const engine::Vector2 p = MPInput::GetTouchLocation();
    const engine::Vector3 w = camera->ScreenToWorldPoint({p.x, p.y, 10.0f});
    // The zero direction makes this a test of the single point under the pointer.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({w.x, w.y}, {0, 0});
    if (!hit) return std::nullopt;
    const engine::Bounds b = outlineCollider->bounds();
    // Both extents are divisors below.
    if (b.extents.x <= 0 || b.extents.y <= 0) return std::nullopt;
    // Dividing by the half size gives the 0 to 2 range: with centre 5 and extent 2, a hit at x 3
    // gives 0, at 5 gives 1 and at 7 gives 2.
    return engine::Vector2((hit.point.x - (b.center.x - b.extents.x)) / b.extents.x,
                           (hit.point.y - (b.center.y - b.extents.y)) / b.extents.y);
}
