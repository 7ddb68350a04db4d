#pragma once
// Graphic: the base of everything the UI draws (Image, RawImage, Text, ...).
//
// What a caller must know:
// - A graphic needs a RectTransform on its object (one without draws and hits nothing, with one warning)
//   and an enabled Canvas above it. The canvas pass draws active, enabled graphics depth-first in
//   hierarchy order (a parent before its children, siblings in order), so later ones cover earlier ones.
// - The drawn colour is color × the canvas-renderer colour (what CrossFadeColor/CrossFadeAlpha animate,
//   white by default) × the inherited CanvasGroup alpha. Button-style transitions use the cross-fades so
//   they never overwrite `color`.
// - Cross-fades run on the UI's frame system (scaled or unscaled time); a new fade replaces a running one;
//   duration <= 0 applies at once. They keep the app awake (frames due) while running.
// - Raycast(screenPoint, camera): true when the point is inside the rect (shrunk by raycastPadding: left,
//   bottom, right, top) and every ICanvasRaycastFilter on this object and its ancestors (masks, the Image
//   alpha test) accepts it. An override should call this base version and narrow it further.
//   raycastTarget=false and CanvasGroup.blocksRaycasts are checked by the GraphicRaycaster, not here.
// - Set…Dirty request a redraw; SetLayoutDirty also marks the layout for rebuild. Setters do so as needed.
// - Subclasses draw in Draw(renderer, context) through the context's helpers; nothing is cached between
//   frames, so a change only needs a redraw request.
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiDrawContext.h"

namespace engine {

class Camera;
class Canvas;
class Renderer2D;
class RectTransform;

class Graphic : public UIBehaviour {
public:
    ~Graphic() override;

    const Color& color() const { return color_; }
    void SetColor(Color color);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value);
    // left, bottom, right, top; positive values shrink the hit area.
    Vector4 raycastPadding() const { return raycastPadding_; }
    void SetRaycastPadding(Vector4 padding) { raycastPadding_ = padding; }

    // The nearest enabled canvas above (or on) this object; nullptr when none.
    Canvas* canvas() const;
    // nullptr when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // Position in the last drawn frame's order on its canvas (-1: not drawn).
    int depth() const { return depth_; }

    // The colour the canvas renderer multiplies in (cross-fades animate it).
    Color canvasRendererColor() const { return rendererColor_; }
    void SetCanvasRendererColor(Color color);
    float canvasRendererAlpha() const { return rendererColor_.a; }
    void SetCanvasRendererAlpha(float alpha);
    // color × canvas-renderer colour × context alpha.
    Color DrawColor(const UiDrawContext& context) const;

    void SetAllDirty();
    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();

    // Fades the canvas-renderer colour to target; useAlpha/useRGB pick the channels that change.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isCrossFading() const { return fade_.running; }

    // Draws the graphic. The base draws its rect filled with DrawColor.
    virtual void Draw(Renderer2D& renderer, const UiDrawContext& context);
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    void Fields(FieldVisitor& visitor) override;

    // ---- used by the UI's frame system and canvas pass ----
    // Advances a running cross-fade; returns false when it has finished.
    bool StepCrossFade(float scaledDelta, float unscaledDelta);
    void SetDepth(int depth) { depth_ = depth; }

protected:
    Graphic() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    struct Fade {
        Color from;
        Color to;
        float duration = 0;
        float elapsed = 0;
        bool ignoreTimeScale = false;
        bool useRGB = true;
        bool useAlpha = true;
        bool running = false;
    };

    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Vector4 raycastPadding_;
    Color rendererColor_ = Color::White();
    Fade fade_;
    int depth_ = -1;
    mutable bool warnedNoRect_ = false;
};

}  // namespace engine
