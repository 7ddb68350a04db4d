/*
 * Turns a screen size, or the screen's dpi, into the scale factor and reference pixels per unit of
 * the Canvas on the same object. The two Compute methods only calculate and change nothing.
 * Setters store their value and call Changed, which makes the canvas update its rect and thereby
 * ask for the new results. This happens only between OnEnable and OnDisable, the span tracked by
 * applied_.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

// Gives how many of the unit make up one inch, so dpi divided by it is pixels per unit: 96 dpi
// with Points is 96 / 72, about 1.33 pixels per point.
float DpiOf(PhysicalUnit unit) {
    switch (unit) {
        case PhysicalUnit::Centimeters: return 2.54f;
        case PhysicalUnit::Millimeters: return 25.4f;
        case PhysicalUnit::Inches: return 1.0f;
        case PhysicalUnit::Points: return 72.0f;
        case PhysicalUnit::Picas: return 6.0f;
    }
    return 72.0f;
}

}  // namespace

void CanvasScaler::SetUiScaleMode(CanvasScaleMode mode) {
    uiScaleMode_ = mode;
    Changed();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // Keeps the factor above zero. Written as a positive test, it also turns NaN into 0.01,
    // because comparisons with NaN are false.
    scaleFactor_ = factor > 0.01f ? factor : 0.01f;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    Changed();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode_ = mode;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    Changed();
}

void CanvasScaler::SetPhysicalUnit(PhysicalUnit unit) {
    physicalUnit_ = unit;
    Changed();
}

void CanvasScaler::SetFallbackScreenDPI(float dpi) {
    // Zero or less falls back to 96, which keeps the physical-size scale factor positive.
    fallbackScreenDPI_ = dpi > 0.0f ? dpi : 96.0f;
    Changed();
}

void CanvasScaler::SetDefaultSpriteDPI(float dpi) {
    defaultSpriteDPI_ = dpi > 0.0f ? dpi : 96.0f;
    Changed();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value > 0.0f ? value : 100.0f;
    Changed();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    switch (uiScaleMode_) {
        case CanvasScaleMode::ConstantPixelSize: return scaleFactor_;
        case CanvasScaleMode::ScaleWithScreenSize: {
            // Guards the divisions below and the logarithms, which have no finite value for a
            // ratio of zero.
            if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
                return 1.0f;
            // A 1600x600 screen against an 800x600 reference gives ratios 2 and 1. Expand then
            // returns 1 and Shrink 2; matching at 0.5 blends the logarithms 1 and 0 to 0.5 and
            // returns 2^0.5, about 1.41.
            const float widthRatio = screenSize.x / referenceResolution_.x;
            const float heightRatio = screenSize.y / referenceResolution_.y;
            switch (screenMatchMode_) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending in log space keeps the result symmetric: half-way between 2x and 0.5x is 1x.
                    const float blended =
                        Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), matchWidthOrHeight_);
                    return std::exp2(blended);
                }
                case ScreenMatchMode::Expand: return Mathf::Min(widthRatio, heightRatio);
                case ScreenMatchMode::Shrink: return Mathf::Max(widthRatio, heightRatio);
            }
            return 1.0f;
        }
        case CanvasScaleMode::ConstantPhysicalSize: {
            const float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI_;
            return dpi / DpiOf(physicalUnit_);
        }
    }
    return 1.0f;
}

float CanvasScaler::ComputeReferencePixelsPerUnit() const {
    // Rescales from the sprite's dpi to the chosen unit: 100 pixels per unit with Points and a
    // sprite dpi of 96 becomes 100 * 72 / 96 = 75.
    if (uiScaleMode_ == CanvasScaleMode::ConstantPhysicalSize)
        return referencePixelsPerUnit_ * DpiOf(physicalUnit_) / defaultSpriteDPI_;
    return referencePixelsPerUnit_;
}

void CanvasScaler::Changed() {
    // While disabled, setters only store their values; OnEnable brings the canvas up to date with
    // all of them at once.
    if (!applied_) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootRect();
    Redraw::Request();
}

void CanvasScaler::OnEnable() {
    // Must be set before Changed, which otherwise returns without doing anything.
    applied_ = true;
    Changed();
}

void CanvasScaler::OnDisable() {
    // Cleared before the canvas is touched, so that an update of its rect no longer takes values
    // from this scaler. The canvas then gets fixed defaults, not the values it had before the
    // scaler was enabled.
    applied_ = false;
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->SetReferencePixelsPerUnit(100.0f);
        canvas->SetScaleFactor(1.0f);
    }
}

void CanvasScaler::Fields(FieldVisitor& visitor) {
    Behaviour::Fields(visitor);
    visitor.Field("uiScaleMode", uiScaleMode_);
    visitor.Field("scaleFactor", scaleFactor_);
    visitor.Field("referenceResolution", referenceResolution_);
    visitor.Field("screenMatchMode", screenMatchMode_);
    visitor.Field("matchWidthOrHeight", matchWidthOrHeight_);
    visitor.Field("physicalUnit", physicalUnit_);
    visitor.Field("fallbackScreenDPI", fallbackScreenDPI_);
    visitor.Field("defaultSpriteDPI", defaultSpriteDPI_);
    visitor.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
    if (visitor.IsReading()) {
        // Reading bypasses the setters, so these limits are applied again here: a stored scale
        // factor of 0 becomes 0.01.
        matchWidthOrHeight_ = Mathf::Clamp01(matchWidthOrHeight_);
        if (scaleFactor_ < 0.01f) scaleFactor_ = 0.01f;
        if (referencePixelsPerUnit_ <= 0.0f) referencePixelsPerUnit_ = 100.0f;
        Changed();
    }
}

}  // namespace engine
