#pragma once
// Image: draws a Sprite (or a plain colour rectangle without one) in its RectTransform.
//
// What a caller must know:
// - The sprite drawn is overrideSprite when set, else sprite (activeSprite()).
// - type: Simple stretches the sprite over the rect (preserveAspect fits it inside, placed by the pivot);
//   Sliced keeps the sprite's border at its size and stretches edges and centre (fillCenter=false leaves
//   the centre out); Tiled repeats the sprite at its size from the rect's bottom-left (with a border it
//   is drawn as Sliced); Filled shows fillAmount of the sprite: Horizontal/Vertical cut from the
//   fillOrigin edge, Radial90/180/360 sweep from fillOrigin, clockwise when fillClockwise.
//   fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left, 1 top-left,
//   2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom, 1 right,
//   2 top, 3 left.
// - pixelsPerUnit() = sprite pixels per unit / canvas reference pixels per unit; sizes in canvas units are
//   sprite pixels / (pixelsPerUnit × pixelsPerUnitMultiplier). SetNativeSize makes the rect that size.
// - As a layout element: preferred size = the sprite's size in canvas units (for Sliced/Tiled: its
//   borders), min 0, flexible unset, priority 0.
// - alphaHitTestMinimumThreshold > 0 makes raycasts pass through pixels of the sprite whose alpha is below
//   it (Simple and Sliced are tested against the sprite pixel under the point).
// - Setters request a redraw (and a layout rebuild when the size the layout sees can change).
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/MaskableGraphic.h"

namespace engine {

class Sprite;
class Texture;

enum class ImageType { Simple, Sliced, Tiled, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr std::string_view names[] = {"Simple", "Sliced", "Tiled", "Filled"};
};
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
};

class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    Image() = default;

    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite);
    Sprite* overrideSprite() const { return overrideSprite_.Get(); }
    void SetOverrideSprite(Sprite* sprite);
    Sprite* activeSprite() const;
    Texture* mainTexture() const;

    ImageType type() const { return type_; }
    void SetType(ImageType type);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    bool useSpriteMesh() const { return useSpriteMesh_; }
    void SetUseSpriteMesh(bool value) { useSpriteMesh_ = value; }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    // At least 0.01.
    void SetPixelsPerUnitMultiplier(float value);
    float alphaHitTestMinimumThreshold() const { return alphaHitTestMinimumThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float value) { alphaHitTestMinimumThreshold_ = value; }

    float pixelsPerUnit() const;
    bool hasBorder() const;
    // Sizes the rect to the sprite's size in canvas units (nothing without a sprite).
    void SetNativeSize();

    void Draw(Renderer2D& renderer, const UiDrawContext& context) override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    void Fields(FieldVisitor& visitor) override;

private:
    float MultipliedPixelsPerUnit() const;
    // The rect to draw Simple/Filled into (preserveAspect applied).
    Rect DrawRect(const Sprite* sprite) const;
    void DrawSimple(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color);
    void DrawSliced(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color);
    void DrawTiled(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color);
    void DrawFilled(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Color color);
    void DrawRadial(Renderer2D& renderer, const UiDrawContext& context, Sprite* sprite, Rect local, Color color);

    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool useSpriteMesh_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
    float alphaHitTestMinimumThreshold_ = 0.0f;
};

}  // namespace engine
