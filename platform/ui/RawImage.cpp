/*
 * Draws a chosen part of a texture stretched over the whole rect, or a filled rect when there is
 * no texture. Setters skip unchanged values and otherwise mark the graphic dirty, so Draw picks up
 * the new state later.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(Texture* texture) {
    if (texture_.Get() == texture) return;
    texture_ = texture;
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect rect) {
    if (uvRect_ == rect) return;
    uvRect_ = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    Texture* texture = texture_.Get();
    RectTransform* rect = rectTransform();
    if (!texture || !rect) return;
    // With both anchors at one point the parent adds nothing to the size, so sizeDelta is the full
    // size.
    rect->SetAnchorMax(rect->anchorMin());
    // A 256 x 128 texture with a uvRect 0.5 wide and 1 high gives 128 x 128.
    rect->SetSizeDelta(Vector2(texture->width() * uvRect_.width, texture->height() * uvRect_.height));
    SetAllDirty();
}

void RawImage::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const Color color = DrawColor(context);
    Texture* texture = texture_.Get();
    if (!texture) {
        context.FillRect(renderer, *rect, rect->rect(), color);
        return;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const Rect uv = Rect::MinMaxRect(Mathf::Clamp01(uvRect_.XMin()), Mathf::Clamp01(uvRect_.YMin()),
                                     Mathf::Clamp01(uvRect_.XMax()), Mathf::Clamp01(uvRect_.YMax()));
    // A uvRect wholly outside 0..1 clamps to zero width or height and draws nothing.
    if (uv.width <= 0 || uv.height <= 0) return;
    context.DrawTexture(renderer, *rect, texture, Rect(uv.x * w, uv.y * h, uv.width * w, uv.height * h), rect->rect(),
                        color);
}

void RawImage::Fields(FieldVisitor& visitor) {
    MaskableGraphic::Fields(visitor);
    visitor.Field("texture", texture_);
    visitor.Field("uvRect", uvRect_);
    if (visitor.IsReading()) SetVerticesDirty();
}

}  // namespace engine
