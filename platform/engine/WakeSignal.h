#pragma once
// WakeSignal: the one way another thread tells a sleeping main loop "there is work for the next frame"
// (a network result was posted, a download finished).
//
// - Wake() may be called from any thread, any number of times. A wake that arrives while the main
//   thread is not waiting is kept until the next WaitFor, so a result posted just before the loop
//   goes to sleep is never slept through. Several wakes before one wait count once.
// - WaitFor is the default way the main loop sleeps (MainLoop's default waiter) and belongs on the
//   main thread.
// - The desktop window sleeps in its own event wait instead; it installs a waker that interrupts
//   that wait (MainLoop::SetWaiter and WakeSignal::SetWaker are replaced together). While a waker
//   is installed, Wake() calls only it.
#include <functional>

namespace engine {

class WakeSignal {
public:
    static void Wake();

    // Blocks until woken or `seconds` have passed; true when it returned because of a wake (which it
    // consumes). A non-finite time waits for a wake only; zero or less just consumes a pending wake.
    static bool WaitFor(double seconds);

    // Replaces what Wake() does; an empty function restores the default (wake WaitFor). The waker is
    // called on the waking thread and must be thread-safe.
    static void SetWaker(std::function<void()> waker);

    // Forgets a pending wake (between tests).
    static void Clear();
};

}  // namespace engine
