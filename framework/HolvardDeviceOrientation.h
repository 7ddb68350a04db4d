#pragma once
// HolvardDeviceOrientation: how the device is held right now, as the audio-book screen's orientation code
// reads it (the platform's simulated motion sensor; Unknown on a desktop until something tilts it).
#include "platform/input/DeviceTilt.h"

namespace ZQD::GameOrientaion {

class HolvardDeviceOrientation {
public:
    HolvardDeviceOrientation() = delete;
    static engine::DeviceOrientation deviceOrientation() { return engine::DeviceTilt::deviceOrientation(); }
};

}  // namespace ZQD::GameOrientaion
