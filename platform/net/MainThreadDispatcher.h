#pragma once
// MainThreadDispatcher: the queue through which other threads hand work to the main thread. Every
// completion and progress report of network work comes back this way, so app state only ever changes
// on the main thread, inside a frame.
//
// - Post() may be called from any thread, at any time (also before Install and from inside a posted
//   action). Actions run on the main thread in the order they were posted, each exactly once, unless
//   Reset() drops them first.
// - A post wakes a sleeping main loop (WakeSignal::Wake) and makes SecondsUntilDue() 0 until the queue
//   is drained, so the next frame runs promptly.
// - The queue is drained once per frame in the Update phase (after component Updates; whether before or
//   after routines depends on system order, so a routine waiting on a result may resume one frame later).
//   An action posted while the queue is being drained runs in the next drain, not this one.
// - Install() registers the dispatcher with Runtime and records the calling thread as the main thread.
//   It must first be called on the main thread; it is idempotent and cheap, and WebRequest calls it on
//   every send, so most code never calls it. Until it has run, posts wait in the queue.
// - An action that throws is logged (one line) and the rest still run.
// - Reset() (from Runtime::Get().Reset(), between tests) drops actions not yet run. Actions must not
//   assume their target still exists: capture a std::weak_ptr or a Ref, never a raw pointer.
#include <cstddef>
#include <functional>
#include <thread>

#include "platform/engine/Runtime.h"

namespace engine {

class MainThreadDispatcher final : public FrameSystem {
public:
    // Registers with Runtime (once) and records the main thread. Main thread only.
    static MainThreadDispatcher& Install();

    // Queues an action to run on the main thread. Thread-safe.
    static void Post(std::function<void()> action);

    // Runs what was queued before this call, in order; returns how many ran. Main thread only. The frame
    // does this by itself; tests or a shutdown path may call it directly.
    static std::size_t Drain();

    // Actions waiting to run. Thread-safe.
    static std::size_t PendingCount();

    // The thread Install() was first called on (a default id before that).
    static std::thread::id MainThreadId();
    // True on the main thread (false everywhere before Install).
    static bool IsMainThread();

    // FrameSystem
    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

    ~MainThreadDispatcher() override;

private:
    MainThreadDispatcher();
};

}  // namespace engine
