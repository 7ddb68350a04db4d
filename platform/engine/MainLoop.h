#pragma once
// MainLoop: decides when the runtime ticks, and sleeps in between.
//
// Real time (the app's window or a plain desktop run): RunRealtime ticks at the target frame rate while
// the runtime needs frames (NeedsFrameNow: an active per-frame component, a pending Start, a due system)
// and otherwise sleeps until the next due time or a wake (WakeSignal::Wake from any thread). It never
// polls: an idle app sleeps in the waiter, re-checking the quit flag at least once a second. After a long
// sleep the next frame's delta is capped by Time (maximumDeltaTime).
//   NOTE: SecondsUntilDue counts from the last frame's time, which stands still while nobody ticks. So
//   when the loop wakes from a sleep it hands the slept time to Time::PassIdleTime before the frame:
//   frame time stays in step with the clock, a 5 s delay set in an idle app ends after 5 s and one frame,
//   and a pending timer costs no frames until it is due. Only sleeps with nothing due count as idle; a
//   slow frame's own time is still capped.
//
// Headless (tests, --headless --script): StepVirtual / StepVirtualFrames advance the installed
// VirtualClock by one frame period and run a frame, every frame, whether or not anything is due, so a
// script's times are exact. While RealTimePacing is active they sleep so that virtual time does not run
// ahead of real time (see RealTimePacing.h).
//
// - Main thread only. RunRealtime times itself on ActiveClock() (the real clock in the app; tests install
//   a VirtualClock and a waiter that advances it).
// - The frame period is 1 / Application::TargetFrameRate(), 1/60 s when that is 0 or less.
// - Quitting: when Application::QuitRequested(), RunRealtime calls Shutdown() and returns its exit code;
//   the headless steppers stop at the next frame and leave Shutdown() to their caller.
#include <functional>

#include "platform/engine/RealTimePacing.h"
#include "platform/engine/WakeSignal.h"

namespace engine {

class MainLoop {
public:
    // Sleeps up to maxSeconds (never negative, never more than a second), returning early when woken.
    using Waiter = std::function<void(double maxSeconds)>;

    // Replaces how the loop sleeps; an empty function restores the default (WakeSignal::WaitFor).
    static void SetWaiter(Waiter waiter);

    // Runs until a quit is requested; returns the exit code.
    static int RunRealtime();

    // Runs frames covering `seconds` of virtual time (rounded up to whole frames; 0 or less runs none).
    // Returns the number of frames run: fewer when a quit was requested, 0 (with an error line) when no
    // VirtualClock is installed.
    static int StepVirtual(double seconds);
    static int StepVirtualFrames(int frames);

    // Seconds per frame at the target frame rate.
    static double FrameSeconds();

    // The end of a run: OnApplicationQuit on every active component, then the preferences are saved.
    // Returns Application::QuitExitCode() when a quit was requested, else 0.
    static int Shutdown();

    // Longest single sleep, so the quit flag and clocks are looked at again.
    static constexpr double kMaxSleepSeconds = 1.0;
};

}  // namespace engine
