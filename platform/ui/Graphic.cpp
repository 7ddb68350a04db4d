/*
 * Holds the colour, cross-fade, hit test and dirty handling that drawable UI elements share.
 * Changes end in a redraw request, and those that can affect size also mark the layout for
 * rebuild. A cross-fade is only recorded here and handed to the UI frame system; StepCrossFade
 * then moves the renderer colour along, leaving color_ untouched. Drawing multiplies the two
 * colours and lets the context tint the result.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiFrameSystem.h"

namespace engine {

Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool value) { raycastTarget_ = value; }

Canvas* Graphic::canvas() const {
    // Starts at this object, so a canvas beside the graphic is found before one on a parent.
    // Disabled canvases are passed over and the search goes on upwards.
    for (const Transform* t = transform(); t; t = t->parent())
        for (Component* c : t->gameObject()->Components())
            if (auto* found = dynamic_cast<Canvas*>(c); found && found->isActiveAndEnabled()) return found;
    return nullptr;
}

RectTransform* Graphic::rectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect && !warnedNoRect_) {
        // Set once and not cleared here, so a graphic that is asked for its rect every frame logs
        // a single warning.
        warnedNoRect_ = true;
        Debug::LogWarning("Graphic: '" + gameObject()->Path() + "' has no RectTransform; it is not drawn");
    }
    return rect;
}

void Graphic::SetCanvasRendererColor(Color color) {
    if (rendererColor_ == color) return;
    rendererColor_ = color;
    Redraw::Request();
}

void Graphic::SetCanvasRendererAlpha(float alpha) {
    Color c = rendererColor_;
    c.a = alpha;
    SetCanvasRendererColor(c);
}

Color Graphic::DrawColor(const UiDrawContext& context) const { return context.Tint(color_ * rendererColor_); }

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() { Redraw::Request(); }

void Graphic::SetMaterialDirty() { Redraw::Request(); }

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Channels left out keep their current value, so they stay constant through the fade. From (1,
    // 1, 1, 0.5) to target (1, 0, 0, 1) with RGB only, the end colour is (1, 0, 0, 0.5).
    const Color current = rendererColor_;
    Color target = targetColor;
    if (!useRGB) target = Color(current.r, current.g, current.b, targetColor.a);
    if (!useAlpha) target.a = current.a;
    // Already at the end colour: a fade still running is stopped too, or it would carry the colour
    // away towards its old target.
    if (target == current) {
        fade_.running = false;
        return;
    }
    // An inactive object has no frames to fade in: it takes the end colour at once.
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        fade_.running = false;
        SetCanvasRendererColor(target);
        return;
    }
    // Starts from the colour shown now, so replacing a fade halfway through continues without a
    // jump.
    fade_ = Fade{current, target, duration, 0.0f, ignoreTimeScale, useRGB, useAlpha, true};
    UiFrameSystem::Get().AddFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(rendererColor_.r, rendererColor_.g, rendererColor_.b, alpha), duration, ignoreTimeScale, true,
                   false);
}

bool Graphic::StepCrossFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.running) return false;
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // Clamped, so a long frame can't overshoot: with a duration of 0.2 and 0.05 elapsed t is 0.25,
    // and with 0.3 elapsed it is 1 and the fade ends exactly on its target. The duration is above
    // zero here because CrossFadeColor applies shorter ones at once.
    const float t = Mathf::Clamp01(fade_.elapsed / fade_.duration);
    SetCanvasRendererColor(Color::Lerp(fade_.from, fade_.to, t));
    if (t >= 1.0f) fade_.running = false;
    return fade_.running;
}

void Graphic::Draw(Renderer2D& renderer, const UiDrawContext& context) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    context.FillRect(renderer, *rect, rect->rect(), DrawColor(context));
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const auto* rect = dynamic_cast<const RectTransform*>(transform());
    if (!rect) return false;
    // The rectangle test comes first, so the walk up the hierarchy is made only for points that
    // lie inside the padded rect.
    if (!RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, eventCamera, raycastPadding_))
        return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool overridingCanvas = false;
        for (Component* c : t->gameObject()->Components()) {
            if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c);
                filter && !filter->IsRaycastLocationValid(screenPoint, eventCamera))
                return false;
            // Only noted here, not acted on: the remaining components of this object are still
            // checked, so a filter on the same object as the overriding canvas counts whichever
            // comes first.
            if (auto* canvas = dynamic_cast<Canvas*>(c);
                canvas && canvas->isActiveAndEnabled() && canvas->overrideSorting())
                overridingCanvas = true;
        }
        // Masks above a canvas that sorts on its own don't clip it (for drawing either).
        if (overridingCanvas) break;
    }
    return true;
}

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() {
    if (fade_.running) {
        fade_.running = false;
        // Finishes the fade at once, so the graphic comes back in its end colour instead of a
        // half-faded one.
        SetCanvasRendererColor(fade_.to);
    }
    // Marks the rect directly instead of through SetLayoutDirty, which does nothing for an
    // inactive graphic; the layout has to close the gap this one leaves.
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rect);
    Redraw::Request();
}

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

void Graphic::OnTransformParentChanged() { SetAllDirty(); }

void Graphic::OnCanvasHierarchyChanged() { SetVerticesDirty(); }

void Graphic::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("color", color_);
    visitor.Field("raycastTarget", raycastTarget_);
    visitor.Field("raycastPadding", raycastPadding_);
    // Reading writes the members without their setters, so the redraw is requested here.
    if (visitor.IsReading()) SetVerticesDirty();
}

}  // namespace engine
