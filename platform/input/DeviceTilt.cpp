/*
 * Stores the simulated orientation, announces changes to it, and translates between orientations
 * and script words through one table, so Name and Parse stay in agreement.
 */
#include "platform/input/DeviceTilt.h"

#include "platform/engine/Runtime.h"

namespace engine {

namespace {

struct Named {
    DeviceOrientation orientation;
    const char* name;
};

constexpr Named kNames[] = {
    {DeviceOrientation::Unknown, "unknown"},
    {DeviceOrientation::Portrait, "portrait"},
    {DeviceOrientation::PortraitUpsideDown, "portrait-upside-down"},
    {DeviceOrientation::LandscapeLeft, "landscape-left"},
    {DeviceOrientation::LandscapeRight, "landscape-right"},
    {DeviceOrientation::FaceUp, "face-up"},
    {DeviceOrientation::FaceDown, "face-down"},
};

}  // namespace

void DeviceTilt::SetDeviceOrientation(DeviceOrientation orientation) {
    if (orientation == orientation_) return;
    // Stored before the event is raised, so a handler that reads deviceOrientation() gets the new
    // value. Setting the same value again stops above, with no event and no frame request.
    orientation_ = orientation;
    Runtime::Get().RequestFrame();
    deviceOrientationChanged.Invoke(orientation);
}

const char* DeviceTilt::Name(DeviceOrientation orientation) {
    for (const Named& entry : kNames)
        if (entry.orientation == orientation) return entry.name;
    return "unknown";
}

std::optional<DeviceOrientation> DeviceTilt::Parse(std::string_view word) {
    // The match is exact and case-sensitive: "Portrait" gives nothing.
    for (const Named& entry : kNames)
        if (word == entry.name) return entry.orientation;
    return std::nullopt;
}

}  // namespace engine
