/*
 * Draws one sprite, given directly or by atlas tag and name, as a textured grid. Render resolves
 * the sprite and leaves early if nothing would show; DrawSprite then picks the texture, lays out
 * the grid with AxisLines, projects its points through the transform and camera, and draws a
 * rectangle copy or triangles. Brightness and contrast go into a cached copy of the texture, kept
 * by DrawnTexture. WorldCorners repeats the size, pivot and flip rules of DrawSprite, so the two
 * must change together.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include <algorithm>

#include "platform/engine/Redraw.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlasManager.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

template <class T>
void SetAndRedraw(T& field, T value) {
    if (field == value) return;
    field = value;
    Redraw::Request();
}

// Grid lines of one axis, in local units (positions) and texture pixels (source). Simple mode has two
// lines (one cell); sliced mode four (three cells), borders shrunk when they do not fit.
int AxisLines(float start, float length, float sourceStart, float sourceLength, float borderLow, float borderHigh,
              float pixelsPerUnit, bool sliced, float positions[4], float source[4]) {
    // Each axis decides alone, so a sliced sprite with only left and right borders gets a grid of
    // 4 by 2 lines.
    if (!sliced || (borderLow <= 0 && borderHigh <= 0)) {
        positions[0] = start;
        positions[1] = start + length;
        source[0] = sourceStart;
        source[1] = sourceStart + sourceLength;
        return 2;
    }
    float low = borderLow / pixelsPerUnit, high = borderHigh / pixelsPerUnit;
    const float magnitude = std::abs(length);
    if (low + high > magnitude && low + high > 0) {
        // One factor keeps the ratio of the borders: 0.2 and 0.4 in a length of 0.3 give k = 0.5,
        // hence 0.1 and 0.2 with an empty middle. The source lines stay put, so the border art is
        // squeezed, not cropped.
        const float k = magnitude / (low + high);
        low *= k;
        high *= k;
    }
    // A negative length runs downwards from start, so the borders must step the other way.
    const float sign = length < 0 ? -1.0f : 1.0f;
    positions[0] = start;
    positions[1] = start + sign * low;
    positions[2] = start + length - sign * high;
    positions[3] = start + length;
    source[0] = sourceStart;
    source[1] = sourceStart + borderLow;
    source[2] = sourceStart + sourceLength - borderHigh;
    source[3] = sourceStart + sourceLength;
    return 4;
}

}  // namespace

Sprite* SpriteRenderer::sprite() const {
    // A live direct sprite wins over the atlas names. The atlas is otherwise looked up on each
    // call, which may load it or raise atlasRequested.
    if (Sprite* direct = sprite_.Get()) return direct;
    if (atlasTag_.empty() || spriteName_.empty()) return nullptr;
    return SpriteAtlasManager::GetSprite(atlasTag_, spriteName_);
}

void SpriteRenderer::SetSprite(Sprite* sprite) {
    // The tag test matters for SetSprite(nullptr): sprite_ is already null while an atlas sprite
    // is in use, yet the names must be cleared.
    if (sprite_.Get() == sprite && atlasTag_.empty()) return;
    sprite_ = Ref<Sprite>(sprite);
    atlasTag_.clear();
    spriteName_.clear();
    Redraw::Request();
}

void SpriteRenderer::SetAtlasSprite(std::string atlasTag, std::string spriteName) {
    // A direct sprite left in place would hide the atlas sprite in sprite().
    sprite_.Reset();
    atlasTag_ = std::move(atlasTag);
    spriteName_ = std::move(spriteName);
    Redraw::Request();
}

void SpriteRenderer::SetColor(Color color) { SetAndRedraw(color_, color); }
void SpriteRenderer::SetBrightness(float brightness) {
    // NaN never equals itself, so storing it would request a redraw on each set and rebuild the
    // adjusted texture on each draw.
    SetAndRedraw(brightness_, std::isfinite(brightness) ? brightness : 0.0f);
}
void SpriteRenderer::SetContrast(float contrast) { SetAndRedraw(contrast_, std::isfinite(contrast) ? contrast : 1.0f); }

// Out of line: the processed copy's Texture is complete only here.
SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

Color32 SpriteRenderer::Adjust(Color32 texel, float brightness, float contrast) {
    auto channel = [&](std::uint8_t value) {
        // Contrast scales the distance from mid grey, then brightness shifts it. Value 51 is 0.2;
        // contrast 2 and brightness 0.25 give -0.1 + 0.25 = 0.15, stored as 38. The clamp must
        // precede the cast to a byte.
        const float v = (static_cast<float>(value) / 255.0f - 0.5f) * contrast + 0.5f + brightness;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return Color32(channel(texel.r), channel(texel.g), channel(texel.b), texel.a);
}

Texture* SpriteRenderer::DrawnTexture(Texture& source) {
    if (brightness_ == 0.0f && contrast_ == 1.0f) return &source;
    // contentVersion catches new pixels in the same texture; the other tests catch another source
    // or new settings.
    if (!adjusted_ || adjustedFrom_ != &source || adjustedVersion_ != source.contentVersion() ||
        adjustedBrightness_ != brightness_ || adjustedContrast_ != contrast_) {
        const std::vector<Color32>& pixels = source.GetPixels32();
        std::vector<Color32> changed(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) changed[i] = Adjust(pixels[i], brightness_, contrast_);
        // The copy is reused while the size matches, so a changing brightness only rewrites
        // pixels. The equal size also keeps the sprite's pixel rect valid for the copy.
        if (!adjusted_ || adjusted_->width() != source.width() || adjusted_->height() != source.height())
            adjusted_ = std::make_unique<Texture>(source.width(), source.height());
        adjusted_->SetFilterMode(source.filterMode());
        adjusted_->SetWrapMode(source.wrapMode());
        adjusted_->SetPixels32(changed);
        adjusted_->ApplyForThisFrame();
        adjustedFrom_ = &source;
        adjustedVersion_ = source.contentVersion();
        adjustedBrightness_ = brightness_;
        adjustedContrast_ = contrast_;
    }
    return adjusted_.get();
}
void SpriteRenderer::SetFlipX(bool flip) { SetAndRedraw(flipX_, flip); }
void SpriteRenderer::SetFlipY(bool flip) { SetAndRedraw(flipY_, flip); }
void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) { SetAndRedraw(drawMode_, mode); }
void SpriteRenderer::SetSize(Vector2 size) { SetAndRedraw(size_, size); }
void SpriteRenderer::SetMaskInteraction(SpriteMaskInteraction interaction) {
    SetAndRedraw(maskInteraction_, interaction);
}

bool SpriteRenderer::WorldCorners(Vector3 corners[4]) const {
    Sprite* s = sprite();
    if (!s) return false;
    const bool sliced = drawMode_ != SpriteDrawMode::Simple;
    const Vector2 size = sliced ? size_ : s->worldSize();
    // The pivot is the local origin and a flip negates coordinates, so the sprite mirrors about
    // its pivot. Width 4 with pivot 0.25 spans -1 to 3, or 1 to -3 when flipped.
    const float x0 = -s->pivot().x * size.x, y0 = -s->pivot().y * size.y;
    const float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
    const Vector3 local[4] = {{x0 * sx, y0 * sy, 0},
                              {(x0 + size.x) * sx, y0 * sy, 0},
                              {(x0 + size.x) * sx, (y0 + size.y) * sy, 0},
                              {x0 * sx, (y0 + size.y) * sy, 0}};
    const Transform* t = transform();
    for (int i = 0; i < 4; ++i) corners[i] = t->TransformPoint(local[i]);
    return true;
}

Bounds SpriteRenderer::bounds() const {
    Vector3 corners[4];
    if (!WorldCorners(corners)) return Bounds(transform()->position(), Vector3());
    Bounds b(corners[0], Vector3());
    for (int i = 1; i < 4; ++i) b.Encapsulate(corners[i]);
    return b;
}

void SpriteRenderer::Render(Renderer2D& renderer, const Camera& camera) {
    Sprite* s = sprite();
    // DrawSprite dereferences the texture, so a null one must be ruled out here.
    if (!s || !s->texture() || color_.a <= 0.0f) return;
    DrawSprite(renderer, camera, *s);
}

// An unrotated sprite covers a screen rectangle: a plain texture copy draws it several times faster than
// triangles on the software renderer. Corners: 0 and 1 along the bottom edge, 2 and 3 along the top.
bool SpriteRenderer::DrawAsRectangle(Renderer2D& renderer, Texture& texture, const Vertex2D* corners, const float* us,
                                     const float* vs) const {
    constexpr float kTolerance = 0.01f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kTolerance; };
    const Vector2 p0 = corners[0].position, p1 = corners[1].position;
    const Vector2 p2 = corners[2].position, p3 = corners[3].position;
    // A quarter turn fails too, since corners 0 and 1 then differ in y, and is drawn as triangles.
    if (!same(p0.y, p1.y) || !same(p2.y, p3.y) || !same(p0.x, p2.x) || !same(p1.x, p3.x)) return false;
    const float width = std::fabs(p1.x - p0.x), height = std::fabs(p2.y - p0.y);
    // Returning true keeps DrawSprite from going on to the triangles.
    if (width <= 0.0f || height <= 0.0f) return true;  // nothing to draw
    const Rect source(us[0], vs[0], us[1] - us[0], vs[1] - vs[0]);
    const Rect destination(std::min(p0.x, p1.x), std::min(p0.y, p2.y), width, height);
    // The destination size is positive, so mirroring is read from the corner order and passed as
    // flags, whether it comes from a flip or a negative scale.
    renderer.DrawTexture(&texture, source, destination, 0.0f, {}, color_, p1.x < p0.x, p2.y < p0.y);
    return true;
}

void SpriteRenderer::DrawSprite(Renderer2D& renderer, const Camera& camera, Sprite& s) {
    Texture* texture = DrawnTexture(*s.texture());
    const bool sliced = drawMode_ != SpriteDrawMode::Simple;
    const Vector2 size = sliced ? size_ : s.worldSize();
    const Rect& r = s.rect();
    const Vector4& border = s.border();
    float xs[4], us[4], ys[4], vs[4];
    const int columns =
        AxisLines(-s.pivot().x * size.x, size.x, r.x, r.width, border.x, border.z, s.pixelsPerUnit(), sliced, xs, us);
    const int rows =
        AxisLines(-s.pivot().y * size.y, size.y, r.y, r.height, border.y, border.w, s.pixelsPerUnit(), sliced, ys, vs);
    const float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();

    // Room for the largest grid of 4 by 4 points; the 54 indices below cover its 9 cells of 2
    // triangles.
    Vertex2D vertices[16];
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const Vector3 world = toWorld.MultiplyPoint3x4(Vector3(xs[column] * sx, ys[row] * sy, 0));
            const Vector3 screen = camera.WorldToScreenPoint(world);
            vertices[row * columns + column] = Vertex2D{{screen.x, screen.y}, color_, {us[column] / tw, vs[row] / th}};
        }
    if (rows == 2 && columns == 2 && DrawAsRectangle(renderer, *texture, vertices, us, vs)) return;
    int indices[54];
    int count = 0;
    for (int row = 0; row + 1 < rows; ++row)
        for (int column = 0; column + 1 < columns; ++column) {
            // Points are stored row by row. In a 4 by 4 grid the first cell has corners 0, 1, 5, 4
            // and gives triangles 0, 1, 5 and 0, 5, 4.
            const int a = row * columns + column, b = a + 1, c = a + columns + 1, d = a + columns;
            for (int index : {a, b, c, a, c, d}) indices[count++] = index;
        }
    renderer.DrawGeometry(texture, std::span<const Vertex2D>(vertices, static_cast<size_t>(rows * columns)),
                          std::span<const int>(indices, static_cast<size_t>(count)));
}

// The direct sprite and the atlas names are separate fields; if both are set, sprite() uses the
// direct one.
void SpriteRenderer::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    SpriteRefAccess::Visit(visitor, "sprite", sprite_);
    visitor.Field("atlas", atlasTag_);
    visitor.Field("spriteName", spriteName_);
    visitor.Field("color", color_);
    visitor.Field("brightness", brightness_);
    visitor.Field("contrast", contrast_);
    visitor.Field("flipX", flipX_);
    visitor.Field("flipY", flipY_);
    visitor.Field("drawMode", drawMode_);
    visitor.Field("size", size_);
    visitor.Field("maskInteraction", maskInteraction_);
}

}  // namespace engine
