/*
 * Turns a sprite, a matrix and a size into a quad: Corners and Uvs fill four entries in the same
 * order, and Draw projects the corners through the camera and submits two triangles. Changing one
 * order without the other would twist the picture.
 */
#include "platform/anim/SpriteQuad.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {

Vector2 SpriteQuad::NaturalSize(const Sprite* sprite) { return sprite ? sprite->worldSize() : Vector2(1, 1); }

void SpriteQuad::Corners(const Sprite* sprite, const Matrix4x4& toWorld, Vector2 size, Vector3 corners[4]) {
    const Vector2 pivot = sprite ? sprite->pivot() : Vector2(0.5f, 0.5f);
    // Size 2 x 4 with pivot (0.5, 0) spans x -1 to 1 and y 0 to 4.
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const Vector3 local[4] = {{x0, y0, 0}, {x0 + size.x, y0, 0}, {x0 + size.x, y0 + size.y, 0}, {x0, y0 + size.y, 0}};
    for (int i = 0; i < 4; ++i) corners[i] = toWorld.MultiplyPoint3x4(local[i]);
}

void SpriteQuad::Uvs(const Sprite* sprite, Vector2 uv[4]) {
    uv[0] = {0, 0};
    uv[1] = {1, 0};
    uv[2] = {1, 1};
    uv[3] = {0, 1};
    const Texture* texture = sprite ? sprite->texture() : nullptr;
    if (!texture) return;
    const Rect& r = sprite->rect();
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Pixels become fractions of the texture: x 64 and width 32 in a 128-wide texture give u 0.5
    // to 0.75.
    const float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
    uv[0] = {u0, v0};
    uv[1] = {u1, v0};
    uv[2] = {u1, v1};
    uv[3] = {u0, v1};
}

void SpriteQuad::Draw(Renderer2D& renderer, const Camera& camera, Sprite* sprite, const Matrix4x4& toWorld,
                      Vector2 size, Color tint) {
    if (tint.a <= 0.0f) return;
    Texture* texture = sprite ? sprite->texture() : nullptr;
    // Going on with a null texture would draw a plain block of tint, which is meant only for a
    // null sprite.
    if (sprite && !texture) return;  // the sprite's texture is gone
    Vector3 corners[4];
    Corners(sprite, toWorld, size, corners);
    Vector2 uv[4];
    Uvs(sprite, uv);
    Vertex2D vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 screen = camera.WorldToScreenPoint(corners[i]);
        vertices[i] = Vertex2D{{screen.x, screen.y}, tint, uv[i]};
    }
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawGeometry(texture, std::span<const Vertex2D>(vertices, 4), std::span<const int>(indices, 6));
}

}  // namespace engine
