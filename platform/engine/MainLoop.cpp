#include "platform/engine/MainLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

MainLoop::Waiter& InstalledWaiter() {
    static MainLoop::Waiter waiter;
    return waiter;
}

void Sleep(double seconds) {
    seconds = std::clamp(seconds, 0.0, MainLoop::kMaxSleepSeconds);
    if (auto& waiter = InstalledWaiter())
        waiter(seconds);
    else
        WakeSignal::WaitFor(seconds);
}

// Holds headless stepping back to real time while RealTimePacing is active. The anchor pairs a real and a
// virtual reading taken when pacing started; from then on virtual time may not pass real time.
class Pacer {
public:
    void BeforeAdvance(double virtualNow, double frameSeconds) {
        if (!RealTimePacing::Active()) {
            anchored_ = false;
            return;
        }
        if (!anchored_) {
            anchored_ = true;
            realAnchor_ = real_.MonotonicSeconds();
            virtualAnchor_ = virtualNow;
        }
        const double realTarget = realAnchor_ + (virtualNow + frameSeconds - virtualAnchor_);
        const double ahead = realTarget - real_.MonotonicSeconds();
        if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    }

private:
    RealClock real_;
    bool anchored_ = false;
    double realAnchor_ = 0.0;
    double virtualAnchor_ = 0.0;
};

Pacer& GetPacer() {
    static Pacer pacer;
    return pacer;
}

}  // namespace

void MainLoop::SetWaiter(Waiter waiter) { InstalledWaiter() = std::move(waiter); }

double MainLoop::FrameSeconds() {
    const int fps = Application::TargetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

int MainLoop::Shutdown() {
    Runtime::Get().SendApplicationQuit();
    Preferences::Save();
    return Application::QuitRequested() ? Application::QuitExitCode() : 0;
}

int MainLoop::RunRealtime() {
    Runtime& runtime = Runtime::Get();
    const Clock& clock = ActiveClock();
    double lastFrameAt = clock.MonotonicSeconds();
    double frameEndedAt = lastFrameAt;
    double nextFrameAt = -kInfinity;  // the earliest the frame rate allows the next frame
    bool idled = false;               // slept since the last frame with nothing needing one

    for (;;) {
        if (Application::QuitRequested()) return Shutdown();

        const double now = clock.MonotonicSeconds();
        double stepAt;
        if (runtime.NeedsFrameNow()) {
            stepAt = now;
        } else {
            // Due times count from the last frame's time, which stands still until the next frame.
            idled = true;
            const double due = runtime.SecondsUntilDue();
            stepAt = std::isfinite(due) ? lastFrameAt + std::max(due, 0.0) : kInfinity;
        }
        stepAt = std::max(stepAt, nextFrameAt);

        if (now >= stepAt) {
            if (idled) {
                // See the note in the header: the idle stretch passes in one go, and the frame that ends
                // it keeps at least a frame period (or the whole gap, when shorter) as its own delta.
                Time::PassIdleTime(now - std::max(frameEndedAt, lastFrameAt + FrameSeconds()));
                idled = false;
            }
            lastFrameAt = now;
            nextFrameAt = now + FrameSeconds();
            runtime.Step();
            frameEndedAt = clock.MonotonicSeconds();
            continue;
        }
        Sleep(stepAt - now);
    }
}

int MainLoop::StepVirtualFrames(int frames) {
    auto* clock = dynamic_cast<VirtualClock*>(&ActiveClock());
    if (!clock) {
        Debug::LogError("MainLoop: headless stepping needs a VirtualClock installed; no frames run");
        return 0;
    }
    Runtime& runtime = Runtime::Get();
    for (int i = 0; i < frames; ++i) {
        if (Application::QuitRequested()) return i;
        const double frameSeconds = FrameSeconds();
        GetPacer().BeforeAdvance(clock->MonotonicSeconds(), frameSeconds);
        clock->Advance(frameSeconds);
        runtime.Step();
    }
    return std::max(frames, 0);
}

int MainLoop::StepVirtual(double seconds) {
    if (!(seconds > 0.0)) return 0;  // also refuses NaN
    const double frames = std::ceil(seconds / FrameSeconds() - 1e-9);
    const double cap = static_cast<double>(std::numeric_limits<int>::max());
    return StepVirtualFrames(static_cast<int>(std::min(frames, cap)));
}

}  // namespace engine
