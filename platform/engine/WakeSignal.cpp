/*
 * Lets one thread end another's timed sleep through a single pending flag guarded by a mutex. Wake
 * either calls an installed waker or sets the flag and notifies; WaitFor sleeps until the flag is
 * set or time runs out, then consumes it.
 */
#include "platform/engine/WakeSignal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::condition_variable woken;
    bool pending = false;
    std::shared_ptr<const std::function<void()>> waker;  // null: the default
};

State& GetState() {
    static State state;
    return state;
}

// Longer waits are split; std::chrono time points overflow on very large doubles.
constexpr double kLongestSingleWait = 24.0 * 3600.0;

}  // namespace

void WakeSignal::Wake() {
    State& state = GetState();
    std::shared_ptr<const std::function<void()>> waker;
    {
        std::lock_guard lock(state.mutex);
        // The copied pointer keeps the function alive if SetWaker replaces it meanwhile, and the
        // call runs outside the lock, so a waker may use this class without deadlocking.
        waker = state.waker;
        if (!waker) state.pending = true;
    }
    if (waker) {
        (*waker)();
        return;
    }
    state.woken.notify_all();
}

// A wake that came before the wait ends it at once, and several wakes count as one. False after a
// finite wait of over 24 hours may only mean that the first 24 have passed.
bool WakeSignal::WaitFor(double seconds) {
    State& state = GetState();
    std::unique_lock lock(state.mutex);
    auto isPending = [&] { return state.pending; };
    if (std::isnan(seconds) || seconds <= 0.0) {
        // Nothing to wait for.
    } else if (std::isinf(seconds)) {
        state.woken.wait(lock, isPending);
    } else {
        state.woken.wait_for(lock, std::chrono::duration<double>(std::min(seconds, kLongestSingleWait)), isPending);
    }
    const bool woken = state.pending;
    state.pending = false;
    return woken;
}

void WakeSignal::SetWaker(std::function<void()> waker) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.waker = waker ? std::make_shared<const std::function<void()>>(std::move(waker)) : nullptr;
}

// Drops a pending wake but keeps the installed waker.
void WakeSignal::Clear() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.pending = false;
}

}  // namespace engine
