/*
 * Reads the picked shade from a capture of the screen instead of computing it. _TakeScreenshot
 * requests a capture whose callback fills pixels and width, and MouseDragInnerCircle looks up one
 * pixel in them. The coroutines chain the two: request, wait until capturePending_ clears, then
 * sample where ColorWheelControl last put its inner selector. The start-up pair Pre and Post is
 * driven by the control's own start-up routine.
 */
#include "page/ColorWheelGetColor.h"

#include "page/ColorWheelControl.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Random.h"
#include "platform/render/FrameCapture.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void ColorWheelGetColor::Awake() {
    colorWheelControl = engine::Ref<ColorWheelControl>(GetComponent<ColorWheelControl>());
}

void ColorWheelGetColor::Update() {
    if (circleImage && colorWheelControl) circleImage->SetColor(colorWheelControl->Selection);
}

// ---- sampling ----

void ColorWheelGetColor::MouseDragInnerCircle(engine::Vector2 clampPos) {
    // Nothing has been captured yet; the width test also protects the division below.
    if (pixels.empty() || width <= 0) return;
    const int x = static_cast<int>(clampPos.x), y = static_cast<int>(clampPos.y);
    const int height = static_cast<int>(pixels.size()) / width;
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    // Rows lie one after another from the bottom: with width 100, the point (5.9, 2.3) becomes
    // pixel (5, 2) at index 205. The cast widens the product before it is computed.
    const engine::Color32 pixel = pixels[static_cast<std::size_t>(y) * width + x];
    CurrentColor = engine::Color(pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f);
    ++samples_;
}

void ColorWheelGetColor::SampleAtSelector() {
    if (!colorWheelControl) return;
    const engine::Vector3 at = colorWheelControl->lastPostCircleScreenSpace_Inner;
    MouseDragInnerCircle({at.x, at.y});
}

void ColorWheelGetColor::_TakeScreenshot() {
    // Set before the request, so that a WaitForCapture started right after it does not return
    // early.
    capturePending_ = true;
    engine::Ref<ColorWheelGetColor> self(this);
    engine::FrameCapture::RequestAtFrameEnd([self](const engine::CapturedFrame& frame) {
        // The callback runs later, at the end of the frame, when this component may already be
        // gone.
        if (!self) return;
        self->pixels = frame.pixels;
        self->width = frame.width;
        self->capturePending_ = false;
    });
}

engine::Routine ColorWheelGetColor::WaitForCapture() {
    while (capturePending_) co_await engine::NextFrame{};
}

// ---- the initial colour ----

void ColorWheelGetColor::SetInitialColor_ForStart_Pre() {
    CurrentColor = engine::Color::White();
    if (!colorWheelControl) return;
    ColorWheelControl& control = *colorWheelControl;
    control.lastPostCircleScreenSpace_Inner = control.ScreenPointOfLocal(ColorWheelControl::kInitialInnerOffset);
    // A random angle in degrees, converted to radians: 90 becomes about 1.5708. It must be set
    // before the two updates below, which derive the tint and Selection from outer.
    control.outer = engine::Random::Range(0.0f, 360.0f) * 0.017453292f;
    control.innerPos = ColorWheelControl::kInitialInnerOffset;
    control.updateMaterial();
    control.updateColor();
}

void ColorWheelGetColor::SetInitialColor_ForStart_Post() {
    if (!colorWheelControl) return;
    // The point is fixed now, so moving the selector during the delay does not change which pixel
    // is sampled.
    const engine::Vector3 q = colorWheelControl->ScreenPointOfLocal(ColorWheelControl::kInitialInnerOffset);
    _TakeScreenshot();
    engine::Ref<ColorWheelGetColor> self(this);
    // The delay gives the capture requested above time to arrive. If it has not arrived, the
    // sample reads the previous capture, or leaves CurrentColor alone when there is none.
    engine::Tweens::DelayedCall(
        kSampleDelaySeconds,
        [self, q] {
            if (self) self->MouseDragInnerCircle({q.x, q.y});
        },
        false);
}

void ColorWheelGetColor::SetInitialColor() {
    SetInitialColor_ForStart_Pre();
    SetInitialColor_ForStart_Post();
}

// ---- captures ----

void ColorWheelGetColor::TakeScreenshotAndColor(float delay) { StartCoroutine(ScreenshotAndColor(delay)); }

engine::Routine ColorWheelGetColor::ScreenshotAndColor(float delay) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    // Waits out the caller's delay before the capture, so that screen changes made in the meantime
    // are in the picture.
    co_await engine::WaitForSeconds{delay};
    _TakeScreenshot();
    co_await WaitForCapture();
    co_await engine::WaitForEndOfFrame{};
    SampleAtSelector();
}

void ColorWheelGetColor::StartTakeScreenShotEachFrame() {
    // Must come before the coroutine starts, since the loop ends as soon as it finds the flag
    // false.
    IsDragOuter = true;
    StartCoroutine(ScreenshotEachFrame());
}

// Leaves IsDragOuter alone: if the flag is not already set, the coroutine ends without a capture.
void ColorWheelGetColor::TakeScreenshotEachFrame() { StartCoroutine(ScreenshotEachFrame()); }

engine::Routine ColorWheelGetColor::ScreenshotEachFrame() {
    co_await engine::WaitForEndOfFrame{};
    // The flag is tested only between passes, so a stop during a pass still lets that pass capture
    // and sample.
    while (IsDragOuter) {
        co_await engine::WaitForEndOfFrame{};
        _TakeScreenshot();
        co_await WaitForCapture();
        co_await engine::WaitForEndOfFrame{};
        SampleAtSelector();
        co_await engine::WaitForSeconds{ScreenshotDelay};
    }
}

// ---- fields ----

void ColorWheelGetColor::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("circleImage", circleImage);
    visitor.Field("CurrentColor", CurrentColor);
    visitor.Field("IsDragOuter", IsDragOuter);
    visitor.Field("ScreenshotDelay", ScreenshotDelay);
}

void ColorWheelGetColor::RegisterMethods() {
    using engine::MethodRegistry;
    using T = ColorWheelGetColor;
    static const bool registered =
        MethodRegistry::Register<T>("MouseDragInnerCircle", &T::MouseDragInnerCircle) &&
        MethodRegistry::Register<T>("SetInitialColor", &T::SetInitialColor) &&
        MethodRegistry::Register<T>("TakeScreenshotAndColor", &T::TakeScreenshotAndColor) &&
        MethodRegistry::Register<T>("StartTakeScreenShotEachFrame", &T::StartTakeScreenShotEachFrame) &&
        MethodRegistry::Register<T>("TakeScreenshotEachFrame", &T::TakeScreenshotEachFrame) &&
        MethodRegistry::Register<T>("StopTakeScreenShotEachFrame", &T::StopTakeScreenShotEachFrame);
    (void)registered;
}
