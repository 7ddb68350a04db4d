#pragma once
// RawImage: draws a Texture (any texture: a photo, a video frame, a render) in its RectTransform.
// uvRect picks the part shown, in 0..1 texture coordinates from the bottom-left; values outside 0..1 are
// clamped (no repeat). SetNativeSize sizes the rect to the shown texture pixels. Without a texture it
// draws a plain colour rectangle. Setters request a redraw.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/MaskableGraphic.h"

namespace engine {

class Texture;

class RawImage : public MaskableGraphic {
public:
    RawImage() = default;

    Texture* texture() const { return texture_.Get(); }
    void SetTexture(Texture* texture);
    Texture* mainTexture() const { return texture_.Get(); }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect rect);
    void SetNativeSize();

    void Draw(Renderer2D& renderer, const UiDrawContext& context) override;
    void Fields(FieldVisitor& visitor) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
