#pragma once
// CanvasScaler: sets its Canvas's scaleFactor from the screen, so UI keeps its size across resolutions.
//
// - ConstantPixelSize: scaleFactor as given. ScaleWithScreenSize: the screen compared with
//   referenceResolution — MatchWidthOrHeight blends the width and height ratios logarithmically by
//   matchWidthOrHeight (0 = width, 1 = height), Expand takes the smaller ratio (the whole reference area
//   stays visible), Shrink the larger. ConstantPhysicalSize: screen dpi (fallbackScreenDPI when unknown)
//   over the dpi of physicalUnit.
// - referencePixelsPerUnit goes to the canvas: a sprite with that many pixels per unit shows one sprite
//   pixel per canvas unit (Image borders and native sizes use it).
// - Only screen-space root canvases are scaled; on world-space canvases the scale factor stays 1.
// - The canvas asks its scaler each time it updates its rect; setters update the canvas at once.
#include "platform/engine/Behaviour.h"
#include "platform/engine/RefField.h"
#include "platform/store/Math.h"

namespace engine {

class Canvas;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::string_view names[] = {"ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"};
};
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::string_view names[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
};
enum class PhysicalUnit { Centimeters, Millimeters, Inches, Points, Picas };
template <>
struct EnumNames<PhysicalUnit> {
    static constexpr std::string_view names[] = {"Centimeters", "Millimeters", "Inches", "Points", "Picas"};
};

class CanvasScaler : public Behaviour {
public:
    CanvasScaler() { OptOutOfFrameCalls(); }

    CanvasScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(CanvasScaleMode mode);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    PhysicalUnit physicalUnit() const { return physicalUnit_; }
    void SetPhysicalUnit(PhysicalUnit unit);
    float fallbackScreenDPI() const { return fallbackScreenDPI_; }
    void SetFallbackScreenDPI(float dpi);
    float defaultSpriteDPI() const { return defaultSpriteDPI_; }
    void SetDefaultSpriteDPI(float dpi);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value);

    // The scale factor for a screen (or camera view) of this size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // The reference pixels per unit the canvas should use.
    float ComputeReferencePixelsPerUnit() const;
    // Enabled on an active object (between OnEnable and OnDisable): the canvas uses it.
    bool isApplied() const { return applied_; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    CanvasScaleMode uiScaleMode_ = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    PhysicalUnit physicalUnit_ = PhysicalUnit::Points;
    float fallbackScreenDPI_ = 96.0f;
    float defaultSpriteDPI_ = 96.0f;
    float referencePixelsPerUnit_ = 100.0f;
    bool applied_ = false;
};

}  // namespace engine
