/*
 * Collects closures from any thread in one locked queue and runs them in batches on the main
 * thread. Post appends and wakes the loop, SecondsUntilDue then reports zero, and OnPhase calls
 * Drain, which takes the whole queue. Actions run and are destroyed outside the lock, so they may
 * post again without deadlock.
 */
#include "platform/net/MainThreadDispatcher.h"

#include <atomic>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>

#include "platform/engine/Debug.h"
#include "platform/engine/WakeSignal.h"

namespace engine {

namespace {

// The queue outlives everything (never destroyed), so a worker thread posting during static
// destruction at exit still finds it.
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
    // Copy of actions.size(), written under the mutex, so the frame loop can poll it without
    // locking.
    std::atomic<std::size_t> pending{0};
    std::atomic<std::thread::id> mainThread{};
};

Queue& TheQueue() {
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace

MainThreadDispatcher::MainThreadDispatcher() { Runtime::Get().AddSystem(this); }

MainThreadDispatcher::~MainThreadDispatcher() { Runtime::Get().RemoveSystem(this); }

MainThreadDispatcher& MainThreadDispatcher::Install() {
    // Runtime::Get() is made before this (in the constructor), so it outlives the dispatcher at exit.
    static MainThreadDispatcher dispatcher;
    Queue& queue = TheQueue();
    std::thread::id none{};
    // The exchange succeeds only while the stored id is still the default one, so a later Install
    // cannot move the main thread.
    queue.mainThread.compare_exchange_strong(none, std::this_thread::get_id());
    return dispatcher;
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    Queue& queue = TheQueue();
    {
        std::lock_guard lock(queue.mutex);
        queue.actions.push_back(std::move(action));
        queue.pending.store(queue.actions.size());
    }
    WakeSignal::Wake();
}

std::size_t MainThreadDispatcher::Drain() {
    Queue& queue = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        // Swapping empties the shared queue in one step; an action that posts fills the new queue
        // and cannot prolong this loop.
        batch.swap(queue.actions);
        queue.pending.store(0);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogException(fmt::format("MainThreadDispatcher: a posted action threw: {}", e.what()));
        } catch (...) {
            Debug::LogException("MainThreadDispatcher: a posted action threw");
        }
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::PendingCount() { return TheQueue().pending.load(); }

std::thread::id MainThreadDispatcher::MainThreadId() { return TheQueue().mainThread.load(); }

bool MainThreadDispatcher::IsMainThread() {
    auto id = TheQueue().mainThread.load();
    return id != std::thread::id{} && id == std::this_thread::get_id();
}

void MainThreadDispatcher::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Update) Drain();
}

double MainThreadDispatcher::SecondsUntilDue() const {
    // Infinity means this system sets no deadline, so an empty queue never asks for an early
    // frame.
    return TheQueue().pending.load() > 0 ? 0.0 : std::numeric_limits<double>::infinity();
}

void MainThreadDispatcher::Reset() {
    Queue& queue = TheQueue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(queue.mutex);
        dropped.swap(queue.actions);
        queue.pending.store(0);
    }
    // `dropped` is destroyed here, outside the lock: an action's captures may post or take locks.
}

}  // namespace engine
