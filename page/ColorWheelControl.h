#pragma once
// ColorWheelControl: a colour picker for painting pages: an outer hue ring and an inner area of shades. Dragging
// the ring selector picks a hue (Selection); dragging the inner selector picks a shade, which the sampler on the
// same object (ColorWheelGetColor) reads from the screen under the selector, so the colour is what the child sees.
//
// - OnClick (a pointer going down on the wheel) starts one drag by the press's distance d from the centre: the
//   ring when 0.75 × halfSize <= d <= halfSize, else the inner area when d <= 0.65 × halfSize, else nothing.
//   The drag ends when the primary pointer is released.
// - The hue angle outer is 0 at the top of the wheel and grows clockwise; HueColor(0) is red, HueColor(pi/2)
//   is (0.5, 1, 0).
// - The inner selector stays within 0.5889 × halfSize of the centre, in the pointer's direction.
// - The first frame starts with a random hue and samples the initial shade after a short pause.
// - The press event carries the pointer's world position, the inner drag and release events the inner
//   selector's screen position.
// Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"
#include "story/Vector2Event.h"

namespace engine {
class Image;
class RectTransform;
class Routine;
}  // namespace engine
class ColorWheelGetColor;

class ColorWheelControl : public engine::ScriptBehaviour {
public:
    static constexpr float kDepth = 30.0f;
    static constexpr float kRingInner = 0.75f;
    static constexpr float kInnerPress = 0.65f;
    static constexpr float kInnerClamp = 0.5889f;
    static constexpr engine::Vector2 kInitialInnerOffset{-3.366f, 2.859f};

    engine::Color Selection = engine::Color::White();
    float delayStart = 0.0f;
    engine::CallList OnMouseDragOuterCircle{this};
    engine::CallList OnMouseUpOuterCircle{this};
    engine::CallList OnMouseDownOuterCircle{this};
    Vector2Event OnMouseDragInnerCircle{this};
    Vector2Event OnMouseUpInnerCircle{this};
    Vector2Event OnMouseDownInnerCircle{this};
    engine::Ref<ColorWheelGetColor> colorWheelGetColor;
    float outer = 0.0f;
    engine::Vector2 innerPos;
    float radiusABOuter = 0.87f;
    bool dragOuter = false;
    bool dragInner = false;
    // The image drawing the inner area from the hue (its colour is the hue).
    engine::Ref<engine::Image> mat;
    engine::Ref<engine::RectTransform> RectTrans;
    engine::Ref<engine::RectTransform> SelectorOut;
    engine::Ref<engine::RectTransform> SelectorIn;
    float halfSize = 0.0f;
    engine::Vector3 lastPostCircleScreenSpace_Inner;

    static engine::Color HueColor(float angle);

    void OnClick();
    void updateMaterial();
    void updateColor();
    void UpdateMatAndColor() {
        updateMaterial();
        updateColor();
    }
    void SetColorAndPos(float outerAngle, engine::Color finalColor, engine::Vector2 pos);
    // The screen point (depth 30, main camera) of the wheel's local point.
    engine::Vector3 ScreenPointOfLocal(engine::Vector2 local) const;

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine StartUp();
    void FindParts();
    void PlaceSelectors();
};
