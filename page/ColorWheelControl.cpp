/*
 * Turns pointer presses and drags into a hue angle and an inner offset, and keeps the selectors
 * and the tint in step with them. OnClick only sets a drag flag; Update then follows the pointer
 * each frame until release. The state shared with ColorWheelGetColor is outer, innerPos and
 * lastPostCircleScreenSpace_Inner, the screen point it samples. Start-up runs as a coroutine,
 * because the sampler needs the wheel drawn before it can read a colour from the screen.
 */
#include "page/ColorWheelControl.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/MPInput.h"
#include "page/ColorWheelGetColor.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/input/GestureKit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// asin(cos(x)) is a triangle wave; 0.63661975 (2/pi) scales it to -1..1, and the stretch and clamp
// give it flat ends. The channel is 1 up to 60 degrees from its peak, 0.5 at 90 degrees and 0 from
// 120 degrees on.
float HueChannel(float x) { return std::clamp(std::asin(std::cos(x)) * 0.63661975f * 1.5f + 0.5f, 0.0f, 1.0f); }

engine::Vector3 PointerWorld(engine::Camera* camera) {
    if (!camera) return {};
    // The touch has no depth of its own; kDepth supplies the distance from the camera that
    // ScreenToWorldPoint needs.
    const engine::Vector2 p = MPInput::GetTouchLocation();
    return camera->ScreenToWorldPoint({p.x, p.y, ColorWheelControl::kDepth});
}

}  // namespace

engine::Color ColorWheelControl::HueColor(float angle) {
    // The offsets are 120 and 240 degrees in radians, so red peaks at 0, green at 120 and blue at
    // 240. At 60 degrees red and green are both 1 and blue is 0, which is yellow.
    return {HueChannel(angle), HueChannel(2.0943952f - angle), HueChannel(4.1887903f - angle), 1.0f};
}

// ---- start-up ----

void ColorWheelControl::Start() {
    try {
        StartCoroutine(StartUp());
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("ColorWheelControl: start-up failed: ") + error.what());
    }
}

void ColorWheelControl::FindParts() {
    RectTrans = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (RectTrans) {
        // The width decides: the rect is made square, and halfSize, the unit of the press and
        // clamp limits, is half of it. A width of 10 gives 5.
        const float side = RectTrans->rect().width;
        RectTrans->SetSizeDelta({side, side});
        halfSize = side * 0.5f;
    }
    if (auto* out = transform()->Find("Selector_Out"))
        SelectorOut = engine::Ref<engine::RectTransform>(out->GetComponent<engine::RectTransform>());
    if (auto* in = transform()->Find("Selector_In"))
        SelectorIn = engine::Ref<engine::RectTransform>(in->GetComponent<engine::RectTransform>());
    // A sampler assigned in the scene wins over the one on this object.
    if (!colorWheelGetColor) colorWheelGetColor = engine::Ref<ColorWheelGetColor>(GetComponent<ColorWheelGetColor>());
}

engine::Routine ColorWheelControl::StartUp() {
    FindParts();
    Selection = engine::Color::White();
    updateMaterial();
    innerPos = kInitialInnerOffset;
    PlaceSelectors();
    // Taken before the waits, so a later move of the wheel does not change k; the camera is looked
    // up only when k is converted.
    const engine::Vector3 k = transform()->TransformPoint({innerPos.x, innerPos.y, 0});
    co_await engine::WaitForSeconds{0.1f};
    // Pre sets the random hue and must come before Post, which captures the screen: the sampled
    // shade depends on the tint already being drawn.
    if (colorWheelGetColor) colorWheelGetColor->SetInitialColor_ForStart_Pre();
    co_await engine::WaitForSeconds{delayStart};
    if (engine::Camera* camera = engine::Camera::main()) {
        lastPostCircleScreenSpace_Inner = camera->WorldToScreenPoint(k);
        lastPostCircleScreenSpace_Inner.z = kDepth;
    }
    if (colorWheelGetColor) colorWheelGetColor->SetInitialColor_ForStart_Post();
}

// ---- input ----

void ColorWheelControl::OnClick() {
    engine::Camera* camera = engine::GestureKit::camera ? engine::GestureKit::camera.Get() : engine::Camera::main();
    const engine::Vector3 p = PointerWorld(camera);
    const engine::Vector3 centre = transform()->position();
    const float d = engine::Vector2(p.x - centre.x, p.y - centre.y).Magnitude();
    // The bounds are inclusive; the slack absorbs the rounding of a pointer that went through screen pixels.
    const float slack = 1e-4f * halfSize;
    // With halfSize 4 the ring takes distances 3 to 4 and the inner area those up to 2.6; a press
    // at 2.8 starts nothing.
    if (d <= halfSize + slack && d >= kRingInner * halfSize - slack) {
        dragOuter = true;
        OnMouseDownOuterCircle.Invoke();
    } else if (d <= kInnerPress * halfSize + slack) {
        dragInner = true;
        OnMouseDownInnerCircle.Invoke({p.x, p.y});
    }
}

void ColorWheelControl::Update() {
    try {
        engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 centre = transform()->position();
        if (dragOuter) {
            const engine::Vector3 p = PointerWorld(camera);
            engine::Vector2 v(centre.x - p.x, centre.y - p.y);
            const float length = v.Magnitude();
            // A pointer on the centre has no direction; the zero vector avoids dividing by its
            // length.
            v = length > 0.00001f ? v * (1.0f / length) : engine::Vector2();
            // v points from the pointer to the centre, so negating it gives the pointer's
            // direction. With x as the first argument the angle starts at the top: a pointer
            // straight to the right gives atan2(1, 0) = pi/2.
            outer = std::atan2(-v.x, -v.y);
            updateMaterial();
            updateColor();
            OnMouseDragOuterCircle.Invoke();
            // Tested after the drag event, so the release frame raises both drag and up, in that
            // order, with the final hue.
            if (MPInput::GetTouchEnded()) {
                dragOuter = false;
                OnMouseUpOuterCircle.Invoke();
            }
        } else if (dragInner) {
            const engine::Vector3 p = PointerWorld(camera);
            engine::Vector2 d(p.x - centre.x, p.y - centre.y);
            const float limit = kInnerClamp * halfSize;
            // Scales the offset back onto the limit and keeps its direction. With halfSize 10 the
            // limit is 5.889, so (6, 8), of length 10, becomes about (3.53, 4.71).
            if (d.Magnitude() > limit) d = d * (limit / d.Magnitude());
            innerPos = d;
            // Refreshed before the events, which pass this point on to their listeners.
            lastPostCircleScreenSpace_Inner = ScreenPointOfLocal(innerPos);
            OnMouseDragInnerCircle.Invoke({lastPostCircleScreenSpace_Inner.x, lastPostCircleScreenSpace_Inner.y});
            if (MPInput::GetTouchEnded()) {
                dragInner = false;
                OnMouseUpInnerCircle.Invoke({lastPostCircleScreenSpace_Inner.x, lastPostCircleScreenSpace_Inner.y});
            }
        }
        PlaceSelectors();
    } catch (const std::exception& error) {
        // An exception caught here has skipped the rest of this frame's work, PlaceSelectors
        // included; the next Update runs as usual.
        engine::Debug::LogError(std::string("ColorWheelControl: ") + error.what());
    }
}

void ColorWheelControl::PlaceSelectors() {
    // Sine for x and cosine for y match the angle convention of Update. With halfSize 10,
    // radiusABOuter 0.87 and outer pi/2 the ring selector sits at (8.7, 0).
    if (SelectorOut)
        SelectorOut->SetLocalPosition(
            {std::sin(outer) * halfSize * radiusABOuter, std::cos(outer) * halfSize * radiusABOuter, 0});
    if (SelectorIn) SelectorIn->SetLocalPosition({innerPos.x, innerPos.y, 0});
}

// ---- colour ----

void ColorWheelControl::updateMaterial() {
    if (mat) mat->SetColor(HueColor(outer));
}

void ColorWheelControl::updateColor() { Selection = HueColor(outer); }

engine::Vector3 ColorWheelControl::ScreenPointOfLocal(engine::Vector2 local) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vector3 screen = camera->WorldToScreenPoint(transform()->TransformPoint({local.x, local.y, 0}));
    screen.z = kDepth;
    return screen;
}

// Restores a known choice without sampling or raising events: finalColor goes straight into the
// sampler. outerAngle is in radians, and pos is not clamped. outer must be set before the two
// updates, which read it; the ring selector follows at the next PlaceSelectors.
void ColorWheelControl::SetColorAndPos(float outerAngle, engine::Color finalColor, engine::Vector2 pos) {
    lastPostCircleScreenSpace_Inner = ScreenPointOfLocal(pos);
    if (colorWheelGetColor) colorWheelGetColor->CurrentColor = finalColor;
    innerPos = pos;
    if (SelectorIn) SelectorIn->SetLocalPosition({pos.x, pos.y, 0});
    outer = outerAngle;
    updateMaterial();
    updateColor();
}

// ---- fields ----

void ColorWheelControl::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Selection", Selection);
    visitor.Field("delayStart", delayStart);
    visitor.Field("OnMouseDragOuterCircle", OnMouseDragOuterCircle);
    visitor.Field("OnMouseUpOuterCircle", OnMouseUpOuterCircle);
    visitor.Field("OnMouseDownOuterCircle", OnMouseDownOuterCircle);
    visitor.Field("OnMouseDragInnerCircle", OnMouseDragInnerCircle);
    visitor.Field("OnMouseUpInnerCircle", OnMouseUpInnerCircle);
    visitor.Field("OnMouseDownInnerCircle", OnMouseDownInnerCircle);
    // The visited name differs in case from the member, so it must not be derived from the
    // member's name.
    visitor.Field("ColorWheelGetColor", colorWheelGetColor);
    visitor.Field("radiusABOuter", radiusABOuter);
    visitor.Field("mat", mat);
}

void ColorWheelControl::RegisterMethods() {
    using engine::MethodRegistry;
    using T = ColorWheelControl;
    static const bool registered = MethodRegistry::Register<T>("OnClick", &T::OnClick) &&
                                   MethodRegistry::Register<T>("updateMaterial", &T::updateMaterial) &&
                                   MethodRegistry::Register<T>("updateColor", &T::updateColor) &&
                                   MethodRegistry::Register<T>("UpdateMatAndColor", &T::UpdateMatAndColor);
    (void)registered;
}
