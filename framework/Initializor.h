#pragma once
// Initializor: starts the catalog front end. At its first frame it switches vertical sync off, sets the
// target frame rate (30 on a device with less than 2048 MB of memory, else the screen's refresh rate) and
// calls Initialize().
// - Initialize() logs the app in once per process through LoginManager's shared instance (which the
//   loading scene provides; without one it logs an error and does nothing). When that login attempt has
//   ended, however it ended, OnInitialized is raised; IsInitialized() still reads false inside the handlers
//   and true afterwards. Later Initializor objects only set the frame rate.
// - All state is static and shared by every Initializor. Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class Initializor : public engine::ScriptBehaviour {
public:
    // Raised each time the start-up login's completion runs (once per process in practice).
    static inline engine::Event<> OnInitialized;

    static bool IsInitialized() { return isInitialized_; }
    static void Initialize();

    // The frame rate chosen at the first frame: 30 below 2048 MB of system memory (also when the memory is
    // unknown), else the current resolution's refresh rate.
    // A rate set here (the command line's --fps) wins over the memory rule; 0 or less drops it.
    static int ChooseTargetFrameRate();
    static void SetFrameRateOverride(int framesPerSecond);

    // Back to "not started", with no subscribers (tests).
    static void ResetForTests();

protected:
    void Start() override;

private:
    static inline bool isInitializing = false;
    static inline bool isInitialized_ = false;
};

inline const engine::ResetRegistration registerInitializorReset{engine::ResetStage::AppManagers, "Initializor",
                                                                &Initializor::ResetForTests};
