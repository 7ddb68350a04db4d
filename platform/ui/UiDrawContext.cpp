/*
 * Maps rectangles from an object's local space to the screen and picks the simplest renderer call
 * that can show the result. The rectangle helpers share one path: ScreenCorners projects the
 * corners, Bounds boxes them for culling, and Place sorts them into empty, aligned, rotated or
 * sheared. The corner order must stay the same throughout, since edges, texture coordinates and
 * triangle indices are all picked by corner number. DrawNineSlice falls back to one DrawTexture
 * call per piece when the rectangle isn't aligned. DrawLocalGeometry skips the sorting and
 * projects each vertex itself.
 */
#include "platform/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Lengths and offsets below this count as zero, in screen pixels in Place and in local units for
// the nine-slice pieces.
constexpr float kTiny = 1e-4f;

Rect Bounds(const std::array<Vector2, 4>& corners) {
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& p : corners) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// How a local rectangle lands on the screen.
struct Placement {
    // Empty is the default, so an early return from Place means there is nothing to draw. Sheared
    // fills in no destination; callers then draw from the corners.
    enum class Kind { Empty, Aligned, Rotated, Sheared } kind = Kind::Empty;
    Rect destination;           // Aligned and Rotated: the unrotated destination
    float rotationDegrees = 0;  // Rotated
    bool flipX = false;         // Rotated: mirrored
};

Placement Place(const std::array<Vector2, 4>& c) {
    // c: bottom-left, top-left, top-right, bottom-right of the local rect, on screen.
    Placement p;
    const Vector2 u = c[3] - c[0];  // along local x
    const Vector2 v = c[1] - c[0];  // along local y
    const float width = u.Magnitude(), height = v.Magnitude();
    if (width < kTiny || height < kTiny) return p;
    // The sign tests matter: a half turn also has straight edges, but its u.x is negative, so it
    // goes on to Rotated.
    if (std::fabs(u.y) < kTiny && std::fabs(v.x) < kTiny && u.x > 0 && v.y > 0) {
        p.kind = Placement::Kind::Aligned;
        p.destination = Rect(c[0].x, c[0].y, u.x, v.y);
        return p;
    }
    // The dot product divided by both lengths is the cosine of the angle between the edges. The
    // limit of 0.001 therefore allows about 0.06 degrees off a right angle, whatever the
    // rectangle's size.
    if (std::fabs(Vector2::Dot(u, v)) > 1e-3f * width * height) {
        p.kind = Placement::Kind::Sheared;
        return p;
    }
    // A negative cross product means the local axes have changed handedness. With u (-10, 0) and v
    // (0, 5) it is -50, so the axis becomes (10, 0), the angle 0 and flipX true.
    const float cross = u.x * v.y - u.y * v.x;
    Vector2 axis = u;
    if (cross < 0) {
        // Mirrored along local x: draw flipped, measuring the rotation from the other bottom corner.
        p.flipX = true;
        axis = -u;
    }
    const Vector2 center = (c[0] + c[2]) * 0.5f;
    p.kind = Placement::Kind::Rotated;
    p.rotationDegrees = std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
    // Keeps the unrotated size and shares its centre with the corners. DrawTexture passes half
    // this size along with the angle, so the two must agree.
    p.destination = Rect(center.x - width * 0.5f, center.y - height * 0.5f, width, height);
    return p;
}

// Either side being zero stands for the whole texture. The sheared and sliced paths work out
// coordinates themselves and need the real size; the other paths pass the rectangle on unchanged.
Rect WholeIfEmpty(Texture* texture, Rect source) {
    if ((source.width == 0 || source.height == 0) && texture)
        return Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return source;
}

}  // namespace

Vector2 UiDrawContext::WorldToScreen(Vector3 world) const {
    if (!camera) return Vector2(world.x, world.y);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2(screen.x, screen.y);
}

std::array<Vector2, 4> UiDrawContext::ScreenCorners(const RectTransform& rect, Rect local) const {
    const Matrix4x4 m = rect.localToWorldMatrix();
    return {WorldToScreen(m.MultiplyPoint3x4(Vector3(local.XMin(), local.YMin(), 0))),
            WorldToScreen(m.MultiplyPoint3x4(Vector3(local.XMin(), local.YMax(), 0))),
            WorldToScreen(m.MultiplyPoint3x4(Vector3(local.XMax(), local.YMax(), 0))),
            WorldToScreen(m.MultiplyPoint3x4(Vector3(local.XMax(), local.YMin(), 0)))};
}

Rect UiDrawContext::ScreenRect(const RectTransform& rect, Rect local) const {
    return Bounds(ScreenCorners(rect, local));
}

Rect UiDrawContext::ScreenRect(const RectTransform& rect) const { return ScreenRect(rect, rect.rect()); }

Vector2 UiDrawContext::PixelScale(const RectTransform& rect) const {
    // Projects a local square of one unit, so its edge lengths are the pixels per unit. In an
    // overlay canvas, an object scaled by 2 gives (2, 2) at any rotation.
    const auto c = ScreenCorners(rect, Rect(0, 0, 1, 1));
    return Vector2((c[3] - c[0]).Magnitude(), (c[1] - c[0]).Magnitude());
}

bool UiDrawContext::IsAxisAligned(const RectTransform& rect) const {
    return Place(ScreenCorners(rect, Rect(0, 0, 1, 1))).kind == Placement::Kind::Aligned;
}

bool UiDrawContext::Culled(Rect screenRect) const { return !screenRect.Overlaps(clipRect); }

void UiDrawContext::DrawTexture(Renderer2D& renderer, const RectTransform& rect, Texture* texture, Rect sourcePixels,
                                Rect local, Color color) const {
    if (!texture || color.a <= 0.0f) return;
    const auto corners = ScreenCorners(rect, local);
    if (Culled(Bounds(corners))) return;
    const Placement p = Place(corners);
    switch (p.kind) {
        case Placement::Kind::Empty: return;
        case Placement::Kind::Aligned:
            renderer.DrawTexture(texture, sourcePixels, p.destination, 0.0f, {}, color);
            return;
        case Placement::Kind::Rotated:
            renderer.DrawTexture(texture, sourcePixels, p.destination, p.rotationDegrees,
                                 Vector2(p.destination.width * 0.5f, p.destination.height * 0.5f), color, p.flipX);
            return;
        case Placement::Kind::Sheared: {
            const Rect source = WholeIfEmpty(texture, sourcePixels);
            const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
            // Texture coordinates are fractions of the texture: a source at x 32, 64 wide, in a
            // texture 128 wide runs from 0.25 to 0.75.
            const Vector2 uv0(source.XMin() / w, source.YMin() / h), uv1(source.XMax() / w, source.YMax() / h);
            const Vertex2D quad[4] = {{corners[0], color, uv0},
                                      {corners[1], color, Vector2(uv0.x, uv1.y)},
                                      {corners[2], color, uv1},
                                      {corners[3], color, Vector2(uv1.x, uv0.y)}};
            // Two triangles that share the diagonal from bottom-left to top-right.
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            renderer.DrawGeometry(texture, quad, indices);
            return;
        }
    }
}

void UiDrawContext::FillRect(Renderer2D& renderer, const RectTransform& rect, Rect local, Color color) const {
    if (color.a <= 0.0f) return;
    const auto corners = ScreenCorners(rect, local);
    if (Culled(Bounds(corners))) return;
    const Placement p = Place(corners);
    if (p.kind == Placement::Kind::Empty) return;
    if (p.kind == Placement::Kind::Aligned) {
        renderer.FillRect(p.destination, color);
        return;
    }
    // A plain colour has no picture to turn or flip, so rotated and sheared rectangles both go out
    // as triangles built from the corners.
    const Vertex2D quad[4] = {
        {corners[0], color, {}}, {corners[1], color, {}}, {corners[2], color, {}}, {corners[3], color, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawGeometry(nullptr, quad, indices);
}

void UiDrawContext::DrawNineSlice(Renderer2D& renderer, const RectTransform& rect, Texture* texture, Rect sourcePixels,
                                  Vector4 border, Rect local, Color color, bool fillCenter, float borderScale) const {
    if (!texture || color.a <= 0.0f) return;
    const auto corners = ScreenCorners(rect, local);
    if (Culled(Bounds(corners))) return;
    const Placement p = Place(corners);
    if (p.kind == Placement::Kind::Empty) return;
    if (p.kind == Placement::Kind::Aligned) {
        // The destination is in screen pixels, so borderScale is converted from local units. The
        // smaller axis is used for both: 0.5 at a scale of (2, 3) passes 1.
        const Vector2 scale = PixelScale(rect);
        renderer.DrawNineSlice(texture, sourcePixels, border, p.destination, color, fillCenter,
                               borderScale * Mathf::Min(scale.x, scale.y));
        return;
    }
    // Rotated or sheared: nine pieces, each mapped on its own (borders shrink together when they don't fit).
    const Rect source = WholeIfEmpty(texture, sourcePixels);
    float left = border.x * borderScale, bottom = border.y * borderScale;
    float right = border.z * borderScale, top = border.w * borderScale;
    // One factor shrinks both borders so that they meet without crossing: 30 and 10 in a width of
    // 20 give k 0.5, so 15 and 5, with no middle column. The test above zero keeps the division
    // defined.
    if (left + right > local.width && left + right > 0) {
        const float k = local.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > local.height && bottom + top > 0) {
        const float k = local.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {local.XMin(), local.XMin() + left, local.XMax() - right, local.XMax()};
    const float ys[4] = {local.YMin(), local.YMin() + bottom, local.YMax() - top, local.YMax()};
    // The source is cut at the unscaled border, so borders that shrank above show their whole
    // picture squeezed, not cropped.
    const float sx[4] = {source.XMin(), source.XMin() + border.x, source.XMax() - border.z, source.XMax()};
    const float sy[4] = {source.YMin(), source.YMin() + border.y, source.YMax() - border.w, source.YMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect piece = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            const Rect pieceSource = Rect::MinMaxRect(sx[i], sy[j], sx[i + 1], sy[j + 1]);
            // An empty source must not reach DrawTexture, which would take it as the whole
            // texture. Borders of 10 and 10 in a source 20 wide leave such a middle column,
            // however wide the panel is.
            if (piece.width <= kTiny || piece.height <= kTiny || pieceSource.width <= 0 || pieceSource.height <= 0)
                continue;
            DrawTexture(renderer, rect, texture, pieceSource, piece, color);
        }
}

void UiDrawContext::DrawLocalGeometry(Renderer2D& renderer, const RectTransform& rect, Texture* texture,
                                      std::span<const Vertex2D> localVertices, std::span<const int> indices) const {
    if (localVertices.empty()) return;
    const Matrix4x4 m = rect.localToWorldMatrix();
    // The caller's vertices are read-only, so a copy takes the screen positions and keeps colours
    // and texture coordinates.
    std::vector<Vertex2D> screen(localVertices.begin(), localVertices.end());
    // Starting from opposite infinities lets the first vertex set both ends of the box. This
    // relies on the return above for an empty list.
    Vector2 lo = Vector2::PositiveInfinity(), hi = Vector2::NegativeInfinity();
    for (Vertex2D& v : screen) {
        v.position = WorldToScreen(m.MultiplyPoint3x4(Vector3(v.position.x, v.position.y, 0)));
        lo = Vector2::Min(lo, v.position);
        hi = Vector2::Max(hi, v.position);
    }
    if (Culled(Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y))) return;
    renderer.DrawGeometry(texture, screen, indices);
}

}  // namespace engine
