/*
 * Turns the screen's pixel size and density into one factor, splits it by axis and hands the pair
 * to Resize. Awake runs this once, and because Resize is virtual the same calculation serves the
 * subclasses. ComputeScale, AxisScales and CutToWhole use nothing but their arguments.
 */
#include "framework/PhysicalSizeScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"

float PhysicalSizeScaler::ComputeScale(float widthPixels, float heightPixels, float dpi, float matchRatio,
                                       DevicesToScale devices) {
    // Written as a negated comparison so that a NaN density also gives 1.
    if (!(dpi > 0.0f)) return 1.0f;
    const float diagonalPixels = std::sqrt(widthPixels * widthPixels + heightPixels * heightPixels);
    // For example, 2400 x 1800 at 300 dpi is 3000 pixels, 10 inches, so relative is 1.667. With
    // matchRatio 1 the result is 0.6, with 0.5 it is 0.75.
    float relative = diagonalPixels / dpi / BASE_DIAGONAL_INCHES;
    if ((relative > 1.0f && devices == DevicesToScale::SmallerThanBase) ||
        (relative < 1.0f && devices == DevicesToScale::LargerThanBase))
        relative = 1.0f;
    const float denominator = 1.0f - (1.0f - relative) * matchRatio;
    // A ratio above 1 on a large screen could reach 0 or below: that is as small as allowed.
    if (!(denominator > 0.0f)) return MIN_SCALE;
    return std::max(1.0f / denominator, MIN_SCALE);
}

engine::Vector2 PhysicalSizeScaler::AxisScales(float scale, ScaleAxis axis) {
    return {axis == ScaleAxis::YOnly ? 1.0f : scale, axis == ScaleAxis::XOnly ? 1.0f : scale};
}

int PhysicalSizeScaler::CutToWhole(float value) {
    constexpr float kNoise = 1e-4f;
    // The cast drops the fraction, so the noise is added away from zero: 17.99999 gives 18 and
    // -17.99999 gives -18.
    return static_cast<int>(value < 0.0f ? value - kNoise : value + kNoise);
}

void PhysicalSizeScaler::Awake() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    oldScreenDimensions = {width, height};
    const float scale = ComputeScale(width, height, engine::Screen::dpi(), physicalSizeMatchRatio, devicesToScale);
    const engine::Vector2 factors = AxisScales(scale, scaleAxis);
    // Reaches the subclass's override, which multiplies its recorded defaults; they must be filled
    // in by now.
    Resize(factors.x, factors.y);
}

void PhysicalSizeScaler::Resize(float xScale, float yScale) { transform()->SetLocalScale({xScale, yScale, 1.0f}); }

void PhysicalSizeScaler::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("physicalSizeMatchRatio", physicalSizeMatchRatio);
    visitor.Field("scaleAxis", scaleAxis);
    visitor.Field("devicesToScale", devicesToScale);
}
