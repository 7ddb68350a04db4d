#pragma once
// Time: the frame times the engine publishes, Unity-style. Main thread only.
//
// The main loop drives it, once per frame, in this order:
//
//     Time::BeginFrame();
//     for (int i = 0, n = Time::FixedStepsDue(); i < n; ++i) {
//         Time::BeginFixedStep();
//         ... FixedUpdate ...
//         Time::EndFixedStep();
//     }
//     ... Update, LateUpdate, drawing ...
//
// - BeginFrame reads ActiveClock().MonotonicSeconds(). The unscaled delta is the time since the
//   previous BeginFrame, capped at maximumDeltaTime (so a frame after a long sleep, a stall or a
//   breakpoint moves time by at most that much); the first frame after Reset has a delta of 0. The
//   scaled delta is unscaled × timeScale. time/unscaledTime add up the scaled/unscaled deltas;
//   frameCount counts BeginFrame calls (1 during the first frame).
// - realtimeSinceStartup is the clock's reading since Reset (or first use), never capped nor scaled:
//   what WaitForSecondsRealtime and other wall-time waits measure.
// - Fixed steps: scaled time accumulates; FixedStepsDue() is how many whole fixedDeltaTime steps
//   are owed, at most maximumDeltaTime worth in one frame (the rest is dropped, so a slow machine
//   falls behind rather than spiralling). It may be asked again in the same frame. Between
//   BeginFixedStep and EndFixedStep, deltaTime() is fixedDeltaTime and time() is fixedTime (the
//   start of the step being run); EndFixedStep pays off one step and advances fixedTime.
// - timeScale 0 freezes time, deltaTime and fixed steps; unscaledTime and realtimeSinceStartup go on.
// - PassIdleTime(seconds) lets time go by without a frame, for a main loop that slept because nothing
//   needed one: time, unscaledTime and fixedTime move on as if frames had run (fixedTime in whole steps,
//   the remainder kept for the next frame), deltas and frameCount stay, and the next frame's delta
//   counts from the end of the idle stretch. A deliberate sleep is not a stall, so it is never capped:
//   a timer due in 30 s comes due after 30 s of sleep and one frame.
// - Absolute times are doubles (a float would lose frames after a few days of virtual time);
//   deltas and scales are floats, as callers expect.
// - Reset() restores the defaults (timeScale 1, fixedDeltaTime 0.02, maximumDeltaTime 0.3333) and
//   zeroes everything. Tests call it after installing a VirtualClock.
#include "platform/engine/ResetRegistry.h"

namespace engine {

class Time {
public:
    static void BeginFrame();
    static int FixedStepsDue();
    static void BeginFixedStep();
    static void EndFixedStep();
    // See the contract above; 0, negative or NaN does nothing, and so does a call before the first frame.
    static void PassIdleTime(double seconds);
    static void Reset();

    // Seconds; scaled, or fixedDeltaTime inside a fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    // deltaTime smoothed over recent frames (for displays such as an FPS counter).
    static float smoothDeltaTime();
    // Scaled seconds since Reset; fixedTime inside a fixed step.
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double fixedTime();
    static int frameCount();
    static bool inFixedTimeStep();

    static float timeScale();
    // Clamped to >= 0; a negative or NaN value logs a warning and sets 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    // A value below 0.0001 s (or NaN) logs a warning and is clamped to 0.0001. maximumDeltaTime is
    // raised to it when smaller.
    static void SetFixedDeltaTime(double seconds);
    static float maximumDeltaTime();
    // Never below fixedDeltaTime: a smaller (or NaN) value logs a warning and is raised to it.
    static void SetMaximumDeltaTime(double seconds);
};

inline const ResetRegistration registerTimeReset{ResetStage::Engine, "Time", &Time::Reset};

}  // namespace engine
