#pragma once
// The base of every fixture that runs the engine: a virtual clock installed for the test, and every
// registered reset (engine::ResetRegistry: the runtime's objects, time, resources, application settings,
// then every app-wide manager the test program links) run before and after each test, so no test sees
// another's objects, time, loaders or managers. A class with process-wide state registers its reset in its
// own header; fixtures never list globals. One that overrides SetUp or TearDown calls the base's. NOTE: the first frame after Time::Reset has no delta;
// a fixture whose tests count frames or seconds calls StartClock at the end of its SetUp.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/serial/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wait.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetActiveClock(&clock_);
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        engine::SetActiveClock(nullptr);
    }

    // What SetUp and TearDown clear.
    virtual void ResetAll() { ResetEngine(); }

    // Every registered reset; Time's reads the clock, so it runs with ours installed.
    static void ResetEngine() { engine::ResetRegistry::RunAll(); }

    // Runs the first frame after Time::Reset, which has no delta, so every later frame moves time.
    static void StartClock() { Frames(1); }

    // Frames of 1/60 s; seconds are rounded up to whole frames.
    static void Frames(int n) { engine::Runtime::Get().StepFrames(n); }
    static void Seconds(double s) { engine::Runtime::Get().StepFor(s); }
    // Nothing is due: no routine, delayed call or per-frame work would wake the main loop.
    static bool Idle() { return std::isinf(engine::Runtime::Get().SecondsUntilDue()); }
    // For work that finishes on other threads (loopback servers, the network thread): steps frames until
    // done() holds, failing the test only past the hang guard.
    static bool StepUntil(const std::function<bool()>& done, double wallSeconds = kHangGuardSeconds) {
        return StepFramesUntil(done, wallSeconds);
    }

private:
    engine::VirtualClock clock_;
};

}  // namespace testsupport
