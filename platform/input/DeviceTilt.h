#pragma once
// DeviceTilt: how the device is physically held, as its motion sensor would report it. It is simulated on
// the desktop: the scripted driver's `tilt` command (and a desktop shortcut, where the window offers one)
// sets it; tests set it directly.
//
// - This is not the screen's orientation. Screen::orientation() is what the app asked the screen to be;
//   tilting the device changes the screen only while the app asked for AutoRotation, and only towards
//   the orientations the Screen::autorotateTo... flags allow (see ScreenAutoRotation in
//   platform/services, which applies it; this library cannot see the screen).
// - SetDeviceOrientation raises deviceOrientationChanged(newOrientation) when the value changes, at
//   once, on the calling thread, and asks the runtime for a frame so polling code sees it.
// - Unknown until something sets it (a desktop has no sensor).
// - Main thread only. ResetForTests() puts back Unknown without raising the event; handlers stay.
#include <optional>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class DeviceTilt {
public:
    static DeviceOrientation deviceOrientation() { return orientation_; }
    static void SetDeviceOrientation(DeviceOrientation orientation);

    // The script words: "portrait", "portrait-upside-down", "landscape-left", "landscape-right",
    // "face-up", "face-down" ("unknown" for Unknown). Parse returns nothing for any other word.
    static const char* Name(DeviceOrientation orientation);
    static std::optional<DeviceOrientation> Parse(std::string_view word);

    static inline Event<DeviceOrientation> deviceOrientationChanged;

    static void ResetForTests() { orientation_ = DeviceOrientation::Unknown; }

private:
    static inline DeviceOrientation orientation_ = DeviceOrientation::Unknown;
};

inline const engine::ResetRegistration registerDeviceTiltReset{engine::ResetStage::Engine, "DeviceTilt",
                                                               &DeviceTilt::ResetForTests};

}  // namespace engine
