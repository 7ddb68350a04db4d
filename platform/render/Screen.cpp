/*
 * Applies size, orientation and safe-area changes to Screen's static state and raises its events.
 * A rotation that needs a swap goes through SetResolution, so both paths share the same clamping,
 * change test and event.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

bool IsPortraitOrientation(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscapeOrientation(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

}  // namespace

void Screen::SetResolution(int width, int height) {
    // Clamped before the comparison, so a second 0 x 0 request equals the stored 1 x 1 and raises
    // nothing.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    resolutionChanged.Invoke(width_, height_);
}

// The orientation is stored first, so resolutionChanged handlers already read the new value;
// orientationChanged follows once the size is settled. Portrait on 1280 x 720 gives 720 x 1280.
void Screen::SetOrientation(ScreenOrientation orientation) {
    const bool changed = orientation != orientation_;
    orientation_ = orientation;
    if ((IsPortraitOrientation(orientation) && width_ > height_) ||
        (IsLandscapeOrientation(orientation) && height_ > width_))
        SetResolution(height_, width_);
    if (changed) orientationChanged.Invoke(orientation_);
}

Rect Screen::safeArea() {
    // The default is computed on each read and so follows every resize.
    if (safeAreaSet_) return safeArea_;
    return Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
    safeAreaSet_ = true;
}

// Writes the fields directly, so no event fires. The values must match the initialisers in the
// class.
void Screen::ResetForTests() {
    width_ = 1280;
    height_ = 720;
    dpi_ = 160.0f;
    refreshRate_ = 60;
    orientation_ = ScreenOrientation::LandscapeLeft;
    autorotateToPortrait_ = false;
    autorotateToPortraitUpsideDown_ = false;
    autorotateToLandscapeLeft_ = true;
    autorotateToLandscapeRight_ = true;
    safeArea_ = Rect();
    safeAreaSet_ = false;
    fullScreen_ = false;
    sleepTimeout_ = SleepTimeout::SystemSetting;
}

}  // namespace engine
