#pragma once
// PlatformStartup: brings the engine's services up before the first scene and down after the last frame.
//
// Start registers every component type and asset loader (the libraries are static, so nothing registers
// itself), opens the renderer — the desktop window, or an offscreen target for headless runs — feeds the
// window's input events to the engine, and opens the audio device (a silent one for headless runs).
// Stop closes them in reverse order; it is safe to call after a failed Start.
#include "platform/store/Result.h"

namespace app {

class PlatformStartup {
public:
    static engine::Status Start(bool headless);
    static void Stop();
};

}  // namespace app
