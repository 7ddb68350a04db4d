/*
 * Builds sprites over a texture, derives their local bounds, and adapts sprite references so that
 * a field can also take a plain texture. The constructor clamps the rect and sends the scale
 * through SetPixelsPerUnit, so the fallback to 100 applies there too. SpriteRefAccess turns a
 * texture into its whole sprite on Set and back into the texture on Get.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/Redraw.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

Rect ClampToTexture(Rect rect, const Texture* texture) {
    if (!texture) return rect;
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // With a 100 by 50 texture, x 80 and width 40 become x 80 and width 20. The far edges are
    // clamped from x0 and y0 upwards, so a rect beyond the texture or with a negative size
    // collapses to zero size instead of inverting.
    const float x0 = std::clamp(rect.x, 0.0f, w);
    const float y0 = std::clamp(rect.y, 0.0f, h);
    const float x1 = std::clamp(rect.XMax(), x0, w);
    const float y1 = std::clamp(rect.YMax(), y0, h);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

Sprite::Sprite() = default;

Sprite::Sprite(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(texture), rect_(ClampToTexture(rect, texture)), pivot_(pivot), border_(border) {
    SetPixelsPerUnit(pixelsPerUnit);
}

Sprite* Sprite::Create(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
    auto* sprite = Assets::Create<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
    if (texture) sprite->SetName(texture->name());
    return sprite;
}

Bounds Sprite::bounds() const {
    const Vector2 size = worldSize();
    // A pivot of (0, 0) with size 2 by 1 puts the centre at (1, 0.5).
    const Vector3 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f);
    return Bounds(center, Vector3(size.x, size.y, 0.0f));
}

void Sprite::SetTexture(Texture* texture) {
    texture_ = Ref<Texture>(texture);
    Redraw::Request();
}

Object* SpriteRefAccess::Get() const {
    Sprite* sprite = ref_.Get();
    if (!sprite) return nullptr;
    // A texture's whole sprite is stored as the texture itself, so "@path" of the image is written.
    if (Texture* texture = sprite->texture(); texture && texture->wholeSprite() == sprite) return texture;
    return sprite;
}

bool SpriteRefAccess::Set(Object* target) {
    if (!target) {
        ref_.Reset();
        return true;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        ref_ = Ref<Sprite>(sprite);
        return true;
    }
    if (auto* texture = dynamic_cast<Texture*>(target)) {
        ref_ = Ref<Sprite>(texture->wholeSprite());
        return true;
    }
    // An object of another type leaves the reference as it was.
    return false;
}

void SpriteRefAccess::Visit(FieldVisitor& visitor, std::string_view name, Ref<Sprite>& ref) {
    SpriteRefAccess access(ref);
    visitor.RefField(name, access);
}

}  // namespace engine
