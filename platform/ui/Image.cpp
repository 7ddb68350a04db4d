/*
 * Draws a sprite, or a plain coloured rect when there is none, inside a RectTransform, and can
 * test raycasts against the sprite's alpha. Draw picks a routine by image type, and several of
 * these fall back to DrawSimple when borders or sizes don't suit them. Sizes go through
 * pixelsPerUnit, which turns sprite pixels into canvas units for drawing, preferred size and hit
 * testing alike. Setters mark everything dirty when the preferred size or pixel scale may change,
 * and only the vertices when just the picture does.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

// More tiles than this are drawn as one stretched sprite: a mis-sized tiled image must not stall a frame.
constexpr int kMaxTiles = 4096;

// Where a ray from `from` (inside or on the rect) in direction `angleDegrees` leaves the rect.
Vector2 ExitPoint(const Rect& r, Vector2 from, float angleDegrees) {
    Vector2 d(std::cos(angleDegrees * Mathf::Deg2Rad), std::sin(angleDegrees * Mathf::Deg2Rad));
    // The cosine of 90 or 270 degrees comes out as a tiny non-zero number. With `from` on an edge,
    // such a component could point just outside and give t = 0, collapsing the point onto the
    // centre.
    if (std::fabs(d.x) < 1e-6f) d.x = 0;
    if (std::fabs(d.y) < 1e-6f) d.y = 0;
    // The nearest edge along the ray wins. From the centre of a 100 x 50 rect at 45 degrees, the
    // side is 70.7 away and the top 35.4, so the ray leaves through the top.
    float t = Mathf::Infinity;
    if (d.x > 0) t = Mathf::Min(t, (r.XMax() - from.x) / d.x);
    if (d.x < 0) t = Mathf::Min(t, (r.XMin() - from.x) / d.x);
    if (d.y > 0) t = Mathf::Min(t, (r.YMax() - from.y) / d.y);
    if (d.y < 0) t = Mathf::Min(t, (r.YMin() - from.y) / d.y);
    // A ray with no usable exit returns `from` itself.
    if (!std::isfinite(t) || t < 0) t = 0;
    return from + d * t;
}

// Maps a position along one axis of a sliced rect back to the sprite's pixels.
float MapSliced(float pos, float length, float borderA, float borderB, float localPerPixel, float spriteLength) {
    float a = borderA * localPerPixel, b = borderB * localPerPixel;
    // Borders that don't fit shrink in proportion: 20 + 20 in a length of 30 gives a factor of
    // 0.75, so 15 each.
    if (a + b > length && a + b > 0) {
        const float k = length / (a + b);
        a *= k;
        b *= k;
    }
    if (pos < a && a > 0) return pos / a * borderA;
    // Measured back from the far end, since the far border keeps its own scale whatever the middle
    // does.
    if (pos > length - b && b > 0) return spriteLength - (length - pos) / b * borderB;
    const float middle = length - a - b;
    const float t = middle > 0 ? (pos - a) / middle : 0.0f;
    // The middle is stretched evenly. With length 200, borders of 10 at one unit per pixel and a
    // 50 pixel sprite, position 100 gives t = 90 / 180 and lands on pixel 10 + 0.5 * 30 = 25.
    return borderA + t * (spriteLength - borderA - borderB);
}

}  // namespace

void Image::SetSprite(Sprite* sprite) {
    if (sprite_.Get() == sprite) return;
    sprite_ = sprite;
    SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* sprite) {
    if (overrideSprite_.Get() == sprite) return;
    overrideSprite_ = sprite;
    SetAllDirty();
}

// The override wins while it is set; the assigned sprite stays stored and shows again once the
// override is cleared.
Sprite* Image::activeSprite() const { return overrideSprite_ ? overrideSprite_.Get() : sprite_.Get(); }

Texture* Image::mainTexture() const {
    Sprite* sprite = activeSprite();
    return sprite ? sprite->texture() : nullptr;
}

void Image::SetType(ImageType type) {
    if (type_ == type) return;
    type_ = type;
    SetAllDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (preserveAspect_ == value) return;
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (fillCenter_ == value) return;
    fillCenter_ = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (fillMethod_ == method) return;
    fillMethod_ = method;
    // An origin number means a different edge or corner for each method, so the old one is
    // dropped. Set the method first and the origin afterwards, or the origin is lost.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so passing 1.5 to a full image changes nothing and causes no
    // redraw.
    amount = Mathf::Clamp01(amount);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (fillClockwise_ == value) return;
    fillClockwise_ = value;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The multiplier ends up in a divisor when borders and tiles are scaled, so it is kept at 0.01
    // or more.
    value = value < 0.01f ? 0.01f : value;
    if (pixelsPerUnitMultiplier_ == value) return;
    pixelsPerUnitMultiplier_ = value;
    SetAllDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels cover 32 units. Without a sprite or canvas, 100 stands in, and a reference of zero or
// less is replaced so the division holds.
float Image::pixelsPerUnit() const {
    const Sprite* sprite = activeSprite();
    const float spritePixelsPerUnit = sprite ? sprite->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePixelsPerUnit / (reference > 0 ? reference : 100.0f);
}

float Image::MultipliedPixelsPerUnit() const { return pixelsPerUnit() * pixelsPerUnitMultiplier_; }

bool Image::hasBorder() const {
    const Sprite* sprite = activeSprite();
    return sprite && sprite->HasBorder();
}

void Image::SetNativeSize() {
    const Sprite* sprite = activeSprite();
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    const float ppu = pixelsPerUnit();
    // With both anchors at one point, sizeDelta is the rect's full size; with stretched anchors it
    // would only be added to the parent's share.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(Vector2(sprite->rect().width / ppu, sprite->rect().height / ppu));
    SetAllDirty();
}

float Image::preferredWidth() const {
    const Sprite* sprite = activeSprite();
    if (!sprite) return 0.0f;
    // The middle of these types can stretch or repeat, so only the left and right borders count.
    // Without borders the result is 0.
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
        return (sprite->border().x + sprite->border().z) / pixelsPerUnit();
    return sprite->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* sprite = activeSprite();
    if (!sprite) return 0.0f;
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
        return (sprite->border().y + sprite->border().w) / pixelsPerUnit();
    return sprite->rect().height / pixelsPerUnit();
}

Rect Image::DrawRect(const Sprite* sprite) const {
    const RectTransform* rect = dynamic_cast<const RectTransform*>(transform());
    if (!rect) return Rect();
    Rect r = rect->rect();
    // The heights are divisors below, so a flat sprite or rect is returned unfitted.
    if (!preserveAspect_ || !sprite || sprite->rect().height <= 0 || r.height <= 0) return r;
    const float spriteRatio = sprite->rect().width / sprite->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rect->pivot();
    if (rectRatio > spriteRatio) {
        const float width = r.height * spriteRatio;
        // The pivot decides how the spare space is split: a square sprite in a 200 x 100 rect
        // becomes 100 wide, and pivot 0.5 moves it right by 50.
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

void Image::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const Color color = DrawColor(context);
    if (color.a <= 0.0f) return;
    Sprite* sprite = activeSprite();
    if (!sprite) {
        // With no sprite there is nothing to cut, so any fill amount above 0 paints the whole
        // rect.
        if (type_ == ImageType::Filled && fillAmount_ <= 0.0f) return;
        context.FillRect(renderer, *rect, rect->rect(), color);
        return;
    }
    if (!sprite->texture()) return;
    switch (type_) {
        case ImageType::Simple: DrawSimple(renderer, context, sprite, color); return;
        case ImageType::Sliced: DrawSliced(renderer, context, sprite, color); return;
        case ImageType::Tiled: DrawTiled(renderer, context, sprite, color); return;
        case ImageType::Filled: DrawFilled(renderer, context, sprite, color); return;
    }
}

void Image::DrawSimple(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color) {
    context.DrawTexture(renderer, *rectTransform(), sprite->texture(), sprite->rect(), DrawRect(sprite), color);
}

void Image::DrawSliced(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color) {
    // Without borders the sprite is stretched by DrawSimple, which honours preserveAspect; the
    // nine-slice path uses the full rect.
    if (!sprite->HasBorder()) {
        DrawSimple(renderer, context, sprite, color);
        return;
    }
    RectTransform* rect = rectTransform();
    // The last argument is the inverse of pixels per unit: how many local units one border pixel
    // covers.
    context.DrawNineSlice(renderer, *rect, sprite->texture(), sprite->rect(), sprite->border(), rect->rect(), color,
                          fillCenter_, 1.0f / MultipliedPixelsPerUnit());
}

void Image::DrawTiled(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color) {
    // NOTE: a tiled sprite with a border is drawn sliced (edges stretched rather than repeated).
    if (sprite->HasBorder()) {
        DrawSliced(renderer, context, sprite, color);
        return;
    }
    RectTransform* rect = rectTransform();
    const Rect r = rect->rect();
    const Rect source = sprite->rect();
    const float ppu = MultipliedPixelsPerUnit();
    const float tileWidth = source.width / ppu, tileHeight = source.height / ppu;
    // Tile sizes are divisors below, and a nearly zero tile would ask for a huge number of
    // columns.
    if (tileWidth <= 0.001f || tileHeight <= 0.001f || r.width <= 0 || r.height <= 0) {
        DrawSimple(renderer, context, sprite, color);
        return;
    }
    // Rounded up so a partial tile covers the remainder; the 0.001 stops rounding noise from
    // adding an almost empty row or column.
    const int columns = static_cast<int>(std::ceil(r.width / tileWidth - 0.001f));
    const int rows = static_cast<int>(std::ceil(r.height / tileHeight - 0.001f));
    // Widened to long long because the product of two ints could overflow before it is compared
    // with the limit.
    if (static_cast<long long>(columns) * rows > kMaxTiles) {
        DrawSimple(renderer, context, sprite, color);
        return;
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const float x = r.x + i * tileWidth, y = r.y + j * tileHeight;
            // Tiles start at the rect's lower left, and the last ones are cut at the far edges.
            // With width 250 and tiles of 100, the third is 50 wide and takes half the source
            // width, so its pixels keep their scale.
            const float w = Mathf::Min(tileWidth, r.XMax() - x), h = Mathf::Min(tileHeight, r.YMax() - y);
            if (w <= 0 || h <= 0) continue;
            const Rect tileSource(source.x, source.y, source.width * (w / tileWidth), source.height * (h / tileHeight));
            context.DrawTexture(renderer, *rect, sprite->texture(), tileSource, Rect(x, y, w, h), color);
        }
}

void Image::DrawFilled(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color) {
    if (fillAmount_ <= 0.0f) return;
    Rect local = DrawRect(sprite);
    Rect source = sprite->rect();
    const float a = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        // Origin 1 fills from the right, so both rects are shifted while their widths are still
        // whole. With width 200 and amount 0.25, x moves by 150 and 50 remains. Cutting screen and
        // source rects by the same fraction reveals the picture instead of squeezing it.
        if (fillOrigin_ == 1) {
            local.x += local.width * (1 - a);
            source.x += source.width * (1 - a);
        }
        local.width *= a;
        source.width *= a;
    } else if (fillMethod_ == FillMethod::Vertical) {
        if (fillOrigin_ == 1) {
            local.y += local.height * (1 - a);
            source.y += source.height * (1 - a);
        }
        local.height *= a;
        source.height *= a;
    } else if (a < 1.0f) {
        DrawRadial(renderer, context, sprite, local, color);
        return;
    }
    context.DrawTexture(renderer, *rectTransform(), sprite->texture(), source, local, color);
}

void Image::DrawRadial(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Rect r, Color color) {
    // The filled part is a fan from a centre: the rect's centre (360), an edge's middle (180) or a corner
    // (90), sweeping from fillOrigin through the inside of the rect.
    Vector2 center;
    float interiorStart = 0, range = 360;
    // Wraps any origin into 0 to 3 for the table lookups, negative ones included: -1 becomes 3.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            range = 90;
            // Corners run from bottom left through top left and top right to bottom right. Each
            // start angle opens a quarter turn that lies inside the rect: the top left corner
            // covers 270 to 360.
            const Vector2 corners[4] = {r.Min(), Vector2(r.XMin(), r.YMax()), r.Max(), Vector2(r.XMax(), r.YMin())};
            const float starts[4] = {0, 270, 180, 90};
            center = corners[origin];
            interiorStart = starts[origin];
            break;
        }
        case FillMethod::Radial180: {
            range = 180;
            const Vector2 middles[4] = {Vector2(r.Center().x, r.YMin()), Vector2(r.XMin(), r.Center().y),
                                        Vector2(r.Center().x, r.YMax()), Vector2(r.XMax(), r.Center().y)};
            // The half turn from each start angle stays inside the rect: the left edge's middle
            // covers 270 to 450, which is down, right, then up.
            const float starts[4] = {0, 270, 180, 90};
            center = middles[origin];
            interiorStart = starts[origin];
            break;
        }
        default: {
            const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
            center = r.Center();
            interiorStart = starts[origin];
            break;
        }
    }
    // Clockwise (negative angles, y up) starts from the far end of the inside range.
    const bool full360 = fillMethod_ == FillMethod::Radial360;
    // For Radial90 from the bottom left, clockwise at half fill, the start is 90 and the sweep 45,
    // so it covers 90 down to 45. A full circle needs no shift, as adding 360 gives the same ray.
    const float start = fillClockwise_ && !full360 ? interiorStart + range : interiorStart;
    const float sweep = range * fillAmount_;
    const float direction = fillClockwise_ ? -1.0f : 1.0f;

    // Steps are degrees travelled from the start, whichever way it turns. Rect corners inside the
    // sweep must be added, or the straight line between two exit points would cut them off. On a
    // square, Radial360 from the bottom, counter-clockwise at half fill, gives 0, 45, 135 and 180.
    std::vector<float> steps{0.0f};
    const Vector2 rectCorners[4] = {r.Min(), Vector2(r.XMin(), r.YMax()), r.Max(), Vector2(r.XMax(), r.YMin())};
    for (const Vector2& corner : rectCorners) {
        const Vector2 d = corner - center;
        // In a Radial90 fill one corner is the centre itself and has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        const float rel = Mathf::Repeat(direction > 0 ? angle - start : start - angle, 360.0f);
        // The margins leave out corners that coincide with the start or end ray, which would add
        // empty triangles.
        if (rel > 1e-3f && rel < sweep - 1e-3f) steps.push_back(rel);
    }
    steps.push_back(sweep);
    // Corners were found in table order, but the fan joins neighbouring points, so they have to be
    // in order of angle.
    std::sort(steps.begin(), steps.end());

    Texture* texture = sprite->texture();
    const Rect source = sprite->rect();
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    auto vertex = [&](Vector2 p) {
        // Texture coordinates come from the point's place in the whole, uncut rect, so the picture
        // stays still while the fan grows.
        const float u = (source.x + (p.x - r.x) / r.width * source.width) / tw;
        const float v = (source.y + (p.y - r.y) / r.height * source.height) / th;
        return Vertex2D{p, color, Vector2(u, v)};
    };
    std::vector<Vertex2D> vertices{vertex(center)};
    for (float step : steps) vertices.push_back(vertex(ExitPoint(r, center, start + direction * step)));
    std::vector<int> indices;
    // Each triangle joins the centre (index 0) to two neighbouring rim points: 4 steps make 5
    // vertices and 3 triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    context.DrawLocalGeometry(renderer, *rectTransform(), texture, vertices, indices);
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A threshold of 0 accepts every point without reading the texture, and one above 1 could not
    // be met by any pixel. With no texture to sample, the point is accepted too.
    if (alphaHitTestMinimumThreshold_ <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold_ > 1.0f) return false;
    const Sprite* sprite = activeSprite();
    const Texture* texture = sprite ? sprite->texture() : nullptr;
    const auto* rect = dynamic_cast<const RectTransform*>(transform());
    if (!texture || !rect) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, eventCamera, local)) return false;
    const Rect source = sprite->rect();
    float px = 0, py = 0;
    if (type_ == ImageType::Sliced && sprite->HasBorder()) {
        const Rect r = rect->rect();
        const float localPerPixel = 1.0f / MultipliedPixelsPerUnit();
        // Undoes the nine-slice stretch on each axis separately, so a point on a border is looked
        // up in that border's pixels.
        px = MapSliced(local.x - r.x, r.width, sprite->border().x, sprite->border().z, localPerPixel, source.width);
        py = MapSliced(local.y - r.y, r.height, sprite->border().y, sprite->border().w, localPerPixel, source.height);
    } else if (type_ == ImageType::Tiled && !sprite->HasBorder()) {
        const Rect r = rect->rect();
        const float ppu = MultipliedPixelsPerUnit();
        // Folds the point back into a single tile: 40 units in at 2 pixels per unit is pixel 80,
        // which on a 64 pixel sprite is 16.
        px = Mathf::Repeat((local.x - r.x) * ppu, source.width);
        py = Mathf::Repeat((local.y - r.y) * ppu, source.height);
    } else {
        const Rect r = DrawRect(sprite);
        if (r.width <= 0 || r.height <= 0) return false;
        px = (local.x - r.x) / r.width * source.width;
        py = (local.y - r.y) / r.height * source.height;
    }
    // Stopping half a pixel short keeps the far edge inside the sprite: with width 64, a position
    // of 64 becomes 63.5 and reads column 63. Points beside an aspect-fitted picture take its
    // nearest edge pixel.
    const int x = Mathf::FloorToInt(source.x + Mathf::Clamp(px, 0.0f, source.width - 0.5f));
    const int y = Mathf::FloorToInt(source.y + Mathf::Clamp(py, 0.0f, source.height - 0.5f));
    // At a threshold of 0.5, an alpha of 128 passes (0.502) and 127 does not (0.498).
    return texture->GetPixel32(x, y).a / 255.0f >= alphaHitTestMinimumThreshold_;
}

// The override sprite is not visited here, so only the assigned sprite is stored.
void Image::Fields(FieldVisitor& visitor) {
    MaskableGraphic::Fields(visitor);
    SpriteRefAccess::Visit(visitor, "sprite", sprite_);
    // "type" names the component in documents, so the image kind is stored as "imageType".
    visitor.Field("imageType", type_);
    visitor.Field("preserveAspect", preserveAspect_);
    visitor.Field("fillCenter", fillCenter_);
    visitor.Field("fillMethod", fillMethod_);
    visitor.Field("fillAmount", fillAmount_);
    visitor.Field("fillOrigin", fillOrigin_);
    visitor.Field("fillClockwise", fillClockwise_);
    visitor.Field("useSpriteMesh", useSpriteMesh_);
    visitor.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
    visitor.Field("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold_);
    // Loaded values bypass the setters, so their limits are applied again before everything is
    // marked dirty.
    if (visitor.IsReading()) {
        fillAmount_ = Mathf::Clamp01(fillAmount_);
        if (pixelsPerUnitMultiplier_ < 0.01f) pixelsPerUnitMultiplier_ = 0.01f;
        SetAllDirty();
    }
}

}  // namespace engine
