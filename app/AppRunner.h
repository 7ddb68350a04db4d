#pragma once
// AppRunner: one run of the app, from settings to exit code.
//
// Start-up order: app data folder and frame rate from the settings, the temporaries that killed saves of
// earlier runs left in the data folder removed (never one of a run still going), component types
// registered, the shipped scenes (<scenes dir>/build.json) registered, the first scene loaded. Then:
// - windowed: the real-time main loop until the app quits;
// - headless with a script: a VirtualClock is installed, one frame runs (the first scene is loaded and
//   started), then the scripted driver;
// - headless without a script: the same first frame and a few more, then a clean exit (a smoke test
//   that the app starts).
// Every ending that is not a start-up failure goes through MainLoop::Shutdown (OnApplicationQuit, saved
// preferences). Exit codes: the app's quit code (0 by default), 1 for a failed start-up or script.
#include "app/AppSettings.h"

namespace app {

class AppRunner {
public:
    explicit AppRunner(AppSettings settings);
    int Run();

    // Frames a headless run without a script steps before it exits.
    static constexpr int kSmokeTestFrames = 3;

private:
    bool Start();
    static void RemoveTemporariesOfKilledSaves();
    int RunHeadless();

    AppSettings settings_;
};

}  // namespace app
