#pragma once
// ScreenAutoRotation: turns the screen with the device while the app lets it.
//
// While Screen::orientation() is AutoRotation, tilting the device (DeviceTilt) to Portrait,
// PortraitUpsideDown, LandscapeLeft or LandscapeRight whose Screen::autorotateTo... flag is on gives the
// screen that shape: a portrait tilt makes it taller than wide, a landscape tilt wider than tall, by
// swapping width and height (Screen::resolutionChanged fires; the desktop window follows). Face-up,
// face-down, Unknown and disallowed orientations leave the screen as it is. Setting the screen to
// AutoRotation applies the device's current tilt at once. Screen::orientation() itself stays AutoRotation:
// it is what the app asked for; Current() names the orientation the screen is turned to.
//
// It lives here because it needs both the input library (the tilt) and the renderer (the screen).
// Install() once at start-up (idempotent; the scripted driver's `tilt` also calls it). Main thread only.
#include "platform/input/DeviceTilt.h"
#include "platform/render/Screen.h"

namespace engine {

class ScreenAutoRotation {
public:
    static void Install();
    static bool IsInstalled();
    // What the screen is turned to: Screen::orientation() unless it is AutoRotation, then the last
    // allowed tilt (or the screen's shape, LandscapeLeft or Portrait, before any).
    static ScreenOrientation Current();
    // Applies the device's tilt now (what the events do).
    static void Apply();
};

}  // namespace engine
