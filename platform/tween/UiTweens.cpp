/*
 * Turns each shortcut into a getter and setter pair, or an offset curve, on one component property
 * and launches it as a tween on that component. Colours, fades, fill, position and size go through
 * LaunchValue; punch and shake go through AnchorOffset, which adds a computed offset to a position
 * captured at the start. A null component is answered with DeadTween before anything is built. The
 * lambdas run long after the call, so those touching a component hold a Ref and test it on each
 * use.
 */
#include "platform/tween/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/ShortcutHelpers.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

using detail::DeadTween;
using detail::LaunchValue;

// Colour and alpha of anything with color() / SetColor(): graphics and sprite renderers.
template <class T>
std::shared_ptr<Tween> ColorOf(const char* name, T* component, Color endValue, float duration) {
    // `name` is the public call's name, passed on so the warning can say which shortcut got the
    // null.
    if (!component) return DeadTween(name, "component");
    // A raw pointer in the lambdas would dangle once the component is destroyed; the Ref tests
    // false instead, and the getter then falls back to a clear colour.
    Ref<T> ref(component);
    return LaunchValue<Color>(
        component, [ref] { return ref ? ref->color() : Color::Clear(); },
        [ref](Color c) {
            if (ref) ref->SetColor(c);
        },
        endValue, duration);
}

template <class T>
std::shared_ptr<Tween> AlphaOf(const char* name, T* component, float endAlpha, float duration) {
    if (!component) return DeadTween(name, "component");
    Ref<T> ref(component);
    // Only alpha moves: the colour channels keep whatever they are at each step.
    return LaunchValue<float>(
        component, [ref] { return ref ? ref->color().a : 0.0f; },
        [ref](float a) {
            if (!ref) return;
            // The colour is read anew at each step, so a change made elsewhere during the fade
            // survives: an image turned red halfway stays red while its alpha goes on moving.
            Color c = ref->color();
            c.a = a;
            ref->SetColor(c);
        },
        endAlpha, duration);
}

// Tweens one component of the anchored position: axis 0 is x, any other value is y.
std::shared_ptr<Tween> AnchorAxis(const char* name, RectTransform* rect, int axis, float endValue, float duration,
                                  bool snapping) {
    if (!rect) return DeadTween(name, "RectTransform");
    Ref<RectTransform> ref(rect);
    return LaunchValue<float>(
        rect, [ref, axis] { return ref ? (axis == 0 ? ref->anchoredPosition().x : ref->anchoredPosition().y) : 0.0f; },
        [ref, axis](float v) {
            if (!ref) return;
            // The whole position is fetched at each step and only one axis replaced. That lets an
            // x and a y tween run on the same rect together; a position kept from the start would
            // undo the other tween's movement.
            Vector2 p = ref->anchoredPosition();
            (axis == 0 ? p.x : p.y) = v;
            ref->SetAnchoredPosition(p);
        },
        endValue, duration, snapping);
}

// The anchored position, captured at the start and offset from there; exact again at both ends.
std::shared_ptr<Tween> AnchorOffset(RectTransform* rect, float duration, std::function<Vector2(float)> offsetAt,
                                    bool snapping) {
    Ref<RectTransform> ref(rect);
    // Shared by the two lambdas below: the first fills it when the tween starts, the second reads
    // it at each step.
    auto origin = std::make_shared<Vector2>();
    auto tween = detail::LaunchCurve(
        rect, duration,
        [ref, origin](bool) {
            if (!ref) return false;
            *origin = ref->anchoredPosition();
            return true;
        },
        [ref, origin, offsetAt = std::move(offsetAt), snapping](float eased) {
            if (!ref) return;
            // The exact comparison puts back the captured position itself, unrounded even with
            // snapping: an origin x of 10.4 ends at 10.4, not 10.
            if (eased == 0.0f || eased == 1.0f) {
                ref->SetAnchoredPosition(*origin);
                return;
            }
            // Snapping rounds the sum, not the offset: origin 10.4 plus offset 0.3 gives 10.7, set
            // as 11.
            const Vector2 p = *origin + offsetAt(eased);
            ref->SetAnchoredPosition(snapping ? detail::Snapped(p) : p);
        });
    // The offset functions expect plain progress through the duration. A curved default ease would
    // warp the wave, and one that touches 0 or 1 midway would jump back to the origin there.
    tween->SetEase(Ease::Linear);
    return tween;
}

}  // namespace

std::shared_ptr<Tween> DOColor(Graphic* graphic, Color endValue, float duration) {
    return ColorOf("DOColor", graphic, endValue, duration);
}
std::shared_ptr<Tween> DOFade(Graphic* graphic, float endAlpha, float duration) {
    return AlphaOf("DOFade", graphic, endAlpha, duration);
}

std::shared_ptr<Tween> DOFillAmount(Image* image, float endValue, float duration) {
    if (!image) return DeadTween("DOFillAmount", "Image");
    Ref<Image> ref(image);
    return LaunchValue<float>(
        image, [ref] { return ref ? ref->fillAmount() : 0.0f; },
        [ref](float v) {
            if (ref) ref->SetFillAmount(v);
        },
        endValue, duration);
}

// CanvasGroup gets its own body because it is driven through alpha() and SetAlpha(), while AlphaOf
// needs color() and SetColor().
std::shared_ptr<Tween> DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return DeadTween("DOFade", "CanvasGroup");
    Ref<CanvasGroup> ref(group);
    return LaunchValue<float>(
        group, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        endAlpha, duration);
}

// ColorOf asks its type only for color() and SetColor(), so the sprite renderer shares the code
// used for graphics.
std::shared_ptr<Tween> DOColor(SpriteRenderer* renderer, Color endValue, float duration) {
    return ColorOf("DOColor", renderer, endValue, duration);
}
std::shared_ptr<Tween> DOFade(SpriteRenderer* renderer, float endAlpha, float duration) {
    return AlphaOf("DOFade", renderer, endAlpha, duration);
}

// Writes both axes at each step, so it overrides a DOAnchorPosX or DOAnchorPosY running on the
// same rect; use those two as a pair when the axes need separate timing.
std::shared_ptr<Tween> DOAnchorPos(RectTransform* rect, Vector2 endValue, float duration, bool snapping) {
    if (!rect) return DeadTween("DOAnchorPos", "RectTransform");
    Ref<RectTransform> ref(rect);
    return LaunchValue<Vector2>(
        rect, [ref] { return ref ? ref->anchoredPosition() : Vector2::Zero(); },
        [ref](Vector2 p) {
            if (ref) ref->SetAnchoredPosition(p);
        },
        endValue, duration, snapping);
}
std::shared_ptr<Tween> DOAnchorPosX(RectTransform* rect, float endValue, float duration, bool snapping) {
    return AnchorAxis("DOAnchorPosX", rect, 0, endValue, duration, snapping);
}
std::shared_ptr<Tween> DOAnchorPosY(RectTransform* rect, float endValue, float duration, bool snapping) {
    return AnchorAxis("DOAnchorPosY", rect, 1, endValue, duration, snapping);
}

// Animates sizeDelta, which is measured against the anchors: on a rect stretched over a parent 400
// wide, an end value of -200 gives a width of 200.
std::shared_ptr<Tween> DOSizeDelta(RectTransform* rect, Vector2 endValue, float duration, bool snapping) {
    if (!rect) return DeadTween("DOSizeDelta", "RectTransform");
    Ref<RectTransform> ref(rect);
    return LaunchValue<Vector2>(
        rect, [ref] { return ref ? ref->sizeDelta() : Vector2::Zero(); },
        [ref](Vector2 s) {
            if (ref) ref->SetSizeDelta(s);
        },
        endValue, duration, snapping);
}

std::shared_ptr<Tween> DOPunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato,
                                        float elasticity, bool snapping) {
    if (!rect) return DeadTween("DOPunchAnchorPos", "RectTransform");
    // Zero and negative counts become 1, so PunchWave gets at least one vibration.
    vibrato = std::max(vibrato, 1);
    // NaN is tested first because std::clamp cannot be relied on to remove it. Other values are
    // limited: 1.7 becomes 1, -0.2 becomes 0.
    elasticity = std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
    return AnchorOffset(
        rect, duration,
        [punch, vibrato, elasticity](float t) { return punch * detail::PunchWave(t, vibrato, elasticity); }, snapping);
}

std::shared_ptr<Tween> DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    if (!rect) return DeadTween("DOShakeAnchorPos", "RectTransform");
    // The offsets are worked out once, at the call, so a replay of this tween follows the same
    // path. The shared pointer spares a copy of the list whenever the lambda is copied. Strength
    // on z is 0, as an anchored position has two axes.
    auto offsets = std::make_shared<std::vector<Vector3>>(
        detail::ShakeOffsets(duration, Vector3(strength.x, strength.y, 0.0f), vibrato, randomness, fadeOut));
    return AnchorOffset(
        rect, duration, [offsets](float t) { return detail::ShakeOffsetAt(*offsets, t).ToVector2(); }, snapping);
}
// Only this overload has a default strength, so a call with just a rect and a duration lands here
// and uses 100 on each axis.
std::shared_ptr<Tween> DOShakeAnchorPos(RectTransform* rect, float duration, float strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    return DOShakeAnchorPos(rect, duration, Vector2(strength, strength), vibrato, randomness, snapping, fadeOut);
}

}  // namespace engine
