/*
 * Sets the frame rate and starts the login at the component's first frame. Two static flags, one
 * for a login under way and one for a finished login, keep later calls from starting another.
 */
#include "framework/Initializor.h"

#include "backend/LoginManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SystemInfo.h"
#include "platform/render/Screen.h"

namespace {
constexpr int kLowMemoryMegabytes = 2048;
constexpr int kLowMemoryFrameRate = 30;
int frameRateOverride = 0;  // 0: none
}  // namespace

void Initializor::SetFrameRateOverride(int framesPerSecond) {
    frameRateOverride = framesPerSecond > 0 ? framesPerSecond : 0;
}

int Initializor::ChooseTargetFrameRate() {
    // The override is tested first, so a rate of 60 holds even with 1024 MB, where the memory rule
    // would give 30.
    if (frameRateOverride > 0) return frameRateOverride;
    if (engine::SystemInfo::systemMemorySize() < kLowMemoryMegabytes) return kLowMemoryFrameRate;
    return engine::Screen::currentResolution().refreshRate;
}

void Initializor::Start() {
    // Vertical sync is off already: the main loop paces frames by the target rate alone, so only the rate
    // needs setting here.
    engine::Application::SetTargetFrameRate(ChooseTargetFrameRate());
    Initialize();
}

void Initializor::Initialize() {
    if (isInitialized_ || isInitializing) return;
    LoginManager* login = LoginManager::SharedManager();
    // This returns before either flag is set, so a later call can try again.
    if (!login) {
        engine::Debug::LogError("Initializor: no LoginManager in the scene, so the app cannot start its login");
        return;
    }
    // Set before Login so that a completion running inside that call can still clear it.
    isInitializing = true;
    login->Login([] {
        // isInitializing is still true here, so a handler that calls Initialize() returns at once
        // instead of logging in again.
        if (!OnInitialized.Empty()) OnInitialized.Invoke();
        isInitializing = false;
        isInitialized_ = true;
    });
}

void Initializor::ResetForTests() {
    OnInitialized.Clear();
    isInitializing = false;
    isInitialized_ = false;
    frameRateOverride = 0;
}
