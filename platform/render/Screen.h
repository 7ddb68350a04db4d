#pragma once
// Screen: the size, density, orientation and safe area of the output, as scene code reads them.
//
// - Sizes are pixels of the drawable output. The desktop window updates them on resize; a headless
//   renderer sets them at start-up; tests set any of them directly. Default: 1280 x 720 landscape
//   (LandscapeLeft), 160 dpi, 60 Hz, safe area = the whole screen.
// - SetResolution raises resolutionChanged(width, height) when the size actually changes, and keeps the
//   safe area equal to the whole screen unless a safe area was set explicitly (SetSafeArea).
// - SetOrientation to a portrait orientation while the screen is wider than tall (or the reverse) swaps
//   width and height (as a rotated device would) and raises resolutionChanged; AutoRotation keeps the size.
//   orientationChanged is raised whenever the orientation value changes. The desktop window follows the
//   new size.
// - ResetForTests restores the defaults (handlers on the events stay).
// - Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/store/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    constexpr bool operator==(const Resolution&) const = default;
};

// Screen::sleepTimeout values.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 160.0f; }
    static void SetResolution(int width, int height);
    static Resolution currentResolution() { return {width_, height_, refreshRate_}; }
    static int refreshRate() { return refreshRate_; }
    static void SetRefreshRate(int hz) { refreshRate_ = hz > 0 ? hz : 60; }

    static ScreenOrientation orientation() { return orientation_; }
    static void SetOrientation(ScreenOrientation orientation);
    static bool IsPortrait() { return height_ > width_; }

    static bool autorotateToPortrait() { return autorotateToPortrait_; }
    static void SetAutorotateToPortrait(bool value) { autorotateToPortrait_ = value; }
    static bool autorotateToPortraitUpsideDown() { return autorotateToPortraitUpsideDown_; }
    static void SetAutorotateToPortraitUpsideDown(bool value) { autorotateToPortraitUpsideDown_ = value; }
    static bool autorotateToLandscapeLeft() { return autorotateToLandscapeLeft_; }
    static void SetAutorotateToLandscapeLeft(bool value) { autorotateToLandscapeLeft_ = value; }
    static bool autorotateToLandscapeRight() { return autorotateToLandscapeRight_; }
    static void SetAutorotateToLandscapeRight(bool value) { autorotateToLandscapeRight_ = value; }

    // In screen pixels, bottom-left origin.
    static Rect safeArea();
    static void SetSafeArea(Rect area);
    // Back to "the whole screen".
    static void ClearSafeArea() { safeAreaSet_ = false; }

    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool value) { fullScreen_ = value; }
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int value) { sleepTimeout_ = value; }

    static inline Event<int, int> resolutionChanged;
    static inline Event<ScreenOrientation> orientationChanged;

    static void ResetForTests();

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 160.0f;
    static inline int refreshRate_ = 60;
    static inline ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    static inline bool autorotateToPortrait_ = false;
    static inline bool autorotateToPortraitUpsideDown_ = false;
    static inline bool autorotateToLandscapeLeft_ = true;
    static inline bool autorotateToLandscapeRight_ = true;
    static inline Rect safeArea_;
    static inline bool safeAreaSet_ = false;
    static inline bool fullScreen_ = false;
    static inline int sleepTimeout_ = SleepTimeout::SystemSetting;
};

inline const engine::ResetRegistration registerScreenReset{engine::ResetStage::Engine, "Screen",
                                                           &Screen::ResetForTests};

}  // namespace engine
