#pragma once
// PhysicalSizeScaler: resizes a UI element once, when it wakes, by the screen's physical diagonal against
// a 6-inch reference, so elements keep a similar physical size on phones and tablets. This base scales its
// object's local scale; the PhysicalSizeScaler_* variants scale a rect, a grid, a vertical layout or a
// text instead (each records its element's values at wake-up and scales those).
//
// - scale = 1 / (1 - (1 - a) * physicalSizeMatchRatio), at least MIN_SCALE, where a = physical diagonal /
//   6 in. devicesToScale leaves the other side of 6 inches alone (a taken as 1). scaleAxis keeps one axis
//   at 1. There is no recomputation after wake-up (oldScreenDimensions records what was used).
// - Density: the screen's dpi as the platform reports it (engine::Screen::dpi; on a phone, the mean of the
//   display's x and y density). A density of 0 or less leaves the element alone.
// - A subclass overriding Awake records its defaults first, then calls PhysicalSizeScaler::Awake.
// - Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

class PhysicalSizeScaler : public engine::ScriptBehaviour {
public:
    enum class ScaleAxis { Both = 0, XOnly = 1, YOnly = 2 };
    enum class DevicesToScale { All = 0, SmallerThanBase = 1, LargerThanBase = 2 };

    static constexpr float BASE_DIAGONAL_INCHES = 6.0f;
    static constexpr float MIN_SCALE = 0.5f;

    // 0: no adaptation; 1: full adaptation to the physical size.
    float physicalSizeMatchRatio = 1.0f;
    ScaleAxis scaleAxis = ScaleAxis::Both;
    DevicesToScale devicesToScale = DevicesToScale::LargerThanBase;
    // Screen width and height in pixels at the last computation.
    engine::Vector2 oldScreenDimensions;

    // The scale for a screen of widthPixels x heightPixels at dpi (see above); 1 when dpi is not positive.
    static float ComputeScale(float widthPixels, float heightPixels, float dpi, float matchRatio,
                              DevicesToScale devices);
    // The (x, y) factors Resize gets for `scale` under `axis`.
    static engine::Vector2 AxisScales(float scale, ScaleAxis axis);

    // value cut to a whole number toward zero, ignoring float noise below 1e-4 (so 30 x a computed 0.6
    // is 18, not 17).
    static int CutToWhole(float value);

    // Applies the factors: here the object's local scale becomes (x, y, 1).
    virtual void Resize(float xScale, float yScale);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
};
