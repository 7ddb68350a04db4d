#pragma once
// Sprite: a rectangle of a texture with a pivot, a 9-slice border and a pixels-per-unit scale.
//
// What a caller must know:
// - rect is in texture pixels with (0, 0) at the texture's bottom-left (like Texture::GetPixel).
// - pivot is normalised within rect: (0, 0) bottom-left, (0.5, 0.5) centre, (1, 1) top-right.
// - border is (left, bottom, right, top) in pixels, for sliced drawing; zero means no slicing.
// - The sprite does not own its texture (an atlas, the Resources cache or Assets does). When the texture is
//   destroyed texture() reads nullptr and the sprite draws nothing.
// - bounds() is in the sprite's local space, in world units (rect size / pixelsPerUnit), centred so that
//   the pivot sits at the origin.
// - SpriteRefAccess lets a "@path" field accept a Sprite, a Texture (its wholeSprite) or nothing; use it
//   in Fields() for any Ref<Sprite> so plain images can be referenced directly.
#include <string>

#include "platform/engine/Bounds.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

class Texture;

class Sprite : public Object {
public:
    Sprite();
    Sprite(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f, Vector4 border = {});

    // An Assets-owned sprite. pixelsPerUnit <= 0 becomes 100; rect is clamped to the texture.
    static Sprite* Create(Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                          Vector4 border = {});

    Texture* texture() const { return texture_.Get(); }
    const Rect& rect() const { return rect_; }
    // Same as rect for unpacked sprites.
    const Rect& textureRect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    // The pivot in pixels from the rect's bottom-left corner.
    Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    const Vector4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    bool HasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    // Size in world units.
    Vector2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    Bounds bounds() const;

    void SetTexture(Texture* texture);
    void SetRect(Rect rect) { rect_ = rect; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    void SetBorder(Vector4 border) { border_ = border; }
    void SetPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f; }

private:
    Ref<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_;
    float pixelsPerUnit_ = 100.0f;
};

// A reference field that holds a Sprite and also accepts a Texture (standing for its whole sprite).
class SpriteRefAccess final : public RefAccess {
public:
    explicit SpriteRefAccess(Ref<Sprite>& ref) : ref_(ref) {}
    Object* Get() const override;
    bool Set(Object* target) override;
    void Clear() override { ref_.Reset(); }
    const std::type_info& TargetType() const override { return typeid(Sprite); }

    // visitor.RefField(name, access) in one call.
    static void Visit(FieldVisitor& visitor, std::string_view name, Ref<Sprite>& ref);

private:
    Ref<Sprite>& ref_;
};

}  // namespace engine
