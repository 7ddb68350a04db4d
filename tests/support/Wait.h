#pragma once
// Waiting in tests for work that ends on another thread: a loopback server coming up, the network thread,
// a worker writing files. The bound is a hang guard in wall time, never a timing check: CI shares a loaded
// machine, so it is generous, and a passing run never comes near it. Every wait in the suites goes
// through here, so no test carries a tighter guess of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Runtime.h"

namespace testsupport {

inline constexpr double kHangGuardSeconds = 60.0;

// Calls step() until done() holds; fails the test and returns false once wallSeconds of real time passed.
inline bool WaitUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      double wallSeconds = kHangGuardSeconds) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > wallSeconds) {
            ADD_FAILURE() << "gave up waiting after " << wallSeconds << " s of wall time";
            return false;
        }
        step();
    }
    return true;
}

// Sleeps a millisecond between looks: for a thread of the test's own, such as a server starting.
inline bool WaitUntil(const std::function<bool()>& done, double wallSeconds = kHangGuardSeconds) {
    return WaitUntil(
        done, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }, wallSeconds);
}

// Steps engine frames (1/60 s of virtual time each) until done() holds, with a millisecond of real time
// between them for the other threads.
inline bool StepFramesUntil(const std::function<bool()>& done, double wallSeconds = kHangGuardSeconds) {
    return WaitUntil(
        done,
        [] {
            engine::Runtime::Get().StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        wallSeconds);
}

}  // namespace testsupport
