#pragma once
// SpriteQuad: draws one sprite (or a plain colour square) as a world-space quad through Renderer2D, for
// the world drawers of this library (skeleton parts, particles). The quad is `size` world units with the
// sprite's pivot at the local origin, placed by a local-to-world matrix, so any rotation, scale or mirror
// of the chain of transforms is drawn exactly.
#include "platform/store/Math.h"

namespace engine {

class Camera;
class Renderer2D;
class Sprite;

class SpriteQuad {
public:
    // The four corners in world space (bottom-left, bottom-right, top-right, top-left of the sprite).
    static void Corners(const Sprite* sprite, const Matrix4x4& toWorld, Vector2 size, Vector3 corners[4]);
    // The texture coordinates of the sprite's corners, in the order of Corners ((0,0)..(1,1) for none).
    static void Uvs(const Sprite* sprite, Vector2 uv[4]);
    // sprite nullptr: a square of plain colour centred on the origin.
    static void Draw(Renderer2D& renderer, const Camera& camera, Sprite* sprite, const Matrix4x4& toWorld, Vector2 size,
                     Color tint);
    // A sprite's world size (rect / pixelsPerUnit); (1, 1) for none.
    static Vector2 NaturalSize(const Sprite* sprite);
};

}  // namespace engine
