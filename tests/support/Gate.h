#pragma once
// Gate: something a slow or held test route waits on, so no test needs a real delay and a server can
// stop promptly once the gate opens. Waiting gives up after the gate's limit (a hang guard).
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testsupport {

class Gate {
public:
    explicit Gate(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) : limit_(limit) {}

    // Waits until opened, at most `limit` (the gate's own by default). True when opened.
    bool Wait() { return Wait(limit_); }
    bool Wait(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, limit, [&] { return open_; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    bool IsOpen() {
        std::lock_guard lock(mutex_);
        return open_;
    }

private:
    const std::chrono::milliseconds limit_;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

}  // namespace testsupport
