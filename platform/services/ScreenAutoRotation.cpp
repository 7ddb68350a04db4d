/*
 * Follows device tilts while the screen is set to auto-rotate, swapping width and height when the
 * shape does not fit the new orientation. Install hooks Apply to tilt and orientation-setting
 * changes; Apply remembers the last permitted turn, which Current reports while it still agrees
 * with the screen's shape.
 */
#include "platform/services/ScreenAutoRotation.h"

#include <optional>

namespace engine {

namespace {

bool installed = false;
std::optional<ScreenOrientation> turnedTo;

// The screen orientation a tilt asks for when auto-rotation allows it.
std::optional<ScreenOrientation> Allowed(DeviceOrientation tilt) {
    switch (tilt) {
        case DeviceOrientation::Portrait:
            if (Screen::autorotateToPortrait()) return ScreenOrientation::Portrait;
            break;
        case DeviceOrientation::PortraitUpsideDown:
            if (Screen::autorotateToPortraitUpsideDown()) return ScreenOrientation::PortraitUpsideDown;
            break;
        case DeviceOrientation::LandscapeLeft:
            if (Screen::autorotateToLandscapeLeft()) return ScreenOrientation::LandscapeLeft;
            break;
        case DeviceOrientation::LandscapeRight:
            if (Screen::autorotateToLandscapeRight()) return ScreenOrientation::LandscapeRight;
            break;
        // Tilts with no matching screen orientation give no target, so the screen stays as it is.
        default: break;
    }
    return std::nullopt;
}

}  // namespace

void ScreenAutoRotation::Apply() {
    if (Screen::orientation() != ScreenOrientation::AutoRotation) return;
    auto target = Allowed(DeviceTilt::deviceOrientation());
    if (!target) return;
    turnedTo = *target;
    const bool portrait = *target == ScreenOrientation::Portrait || *target == ScreenOrientation::PortraitUpsideDown;
    const int width = Screen::width(), height = Screen::height();
    // Turning 1920x1080 to portrait sets 1080x1920. Going from portrait to upside down swaps
    // nothing, and neither does a square screen.
    if ((portrait && width > height) || (!portrait && height > width)) Screen::SetResolution(height, width);
}

void ScreenAutoRotation::Install() {
    // A second call would add both handlers again.
    if (installed) return;
    installed = true;
    DeviceTilt::deviceOrientationChanged.Add([](DeviceOrientation) { Apply(); });
    Screen::orientationChanged.Add([](ScreenOrientation) {
        // Cleared first, because Apply may find no permitted tilt and would then leave a turn from
        // an earlier setting in place.
        turnedTo.reset();
        Apply();
    });
}

bool ScreenAutoRotation::IsInstalled() { return installed; }

ScreenOrientation ScreenAutoRotation::Current() {
    const ScreenOrientation asked = Screen::orientation();
    if (asked != ScreenOrientation::AutoRotation) return asked;
    if (turnedTo) {
        // The shape may have been changed since (a resize); trust the shape over a stale turn.
        const bool portrait =
            *turnedTo == ScreenOrientation::Portrait || *turnedTo == ScreenOrientation::PortraitUpsideDown;
        // After a turn to LandscapeRight, a resize to a portrait shape makes these differ, and the
        // shape decides below.
        if (portrait == Screen::IsPortrait()) return *turnedTo;
    }
    return Screen::IsPortrait() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace engine
