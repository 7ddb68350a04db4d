#pragma once
// ColorWheelGetColor: the colour wheel's sampler. It keeps the last screen capture (8-bit RGBA, bottom row first)
// and reads CurrentColor from it at a screen pixel; it also tints circleImage with the wheel's hue every frame.
//
// - MouseDragInnerCircle(point) samples the capture at the pixel `point` (whole pixels, truncated); before any
//   capture, or outside it, CurrentColor stays.
// - The repeated capture (StartTakeScreenShotEachFrame) captures and samples at the inner selector after each
//   frame, ScreenshotDelay apart, until StopTakeScreenShotEachFrame; at most one more sample follows the stop.
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Coroutine;
class Image;
class Routine;
}  // namespace engine
class ColorWheelControl;

class ColorWheelGetColor : public engine::ScriptBehaviour {
public:
    static constexpr float kSampleDelaySeconds = 0.1f;

    engine::Ref<engine::Image> circleImage;
    engine::Color CurrentColor = engine::Color::White();
    std::vector<engine::Color32> pixels;
    int width = 0;
    engine::Ref<ColorWheelControl> colorWheelControl;
    bool IsDragOuter = false;
    float ScreenshotDelay = 0.0f;

    void MouseDragInnerCircle(engine::Vector2 clampPos);
    void SetInitialColor_ForStart_Pre();
    void SetInitialColor_ForStart_Post();
    void SetInitialColor();
    void TakeScreenshotAndColor(float delay);
    void StartTakeScreenShotEachFrame();
    void TakeScreenshotEachFrame();
    void StopTakeScreenShotEachFrame() { IsDragOuter = false; }
    // Captures the screen at the end of this frame into pixels and width.
    void _TakeScreenshot();
    // Samples taken so far (tests).
    int samplesTaken() const { return samples_; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine ScreenshotAndColor(float delay);
    engine::Routine ScreenshotEachFrame();
    engine::Routine WaitForCapture();
    void SampleAtSelector();

    bool capturePending_ = false;
    int samples_ = 0;
};
