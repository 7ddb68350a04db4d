#pragma once

#include "platform/engine/ResetRegistry.h"
// RenderQuality: app-wide drawing quality settings.
//
// - antiAliasing: multisample count, one of 0 (off), 2, 4, 8; other values become the nearest one below
//   (negative: 0). SDL's software renderer does not multisample, so on it the setting is kept and reported
//   but changes no picture; a driver that can smooth edges reads it.
// - Main thread only.
namespace engine {

class RenderQuality {
public:
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
    static void ResetForTests();
};

inline const engine::ResetRegistration registerRenderQualityReset{engine::ResetStage::Engine, "RenderQuality",
                                                                  &RenderQuality::ResetForTests};

}  // namespace engine
