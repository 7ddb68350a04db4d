#pragma once
// ChunkedDownloadJoin: writes the parts of a finished chunked download into the target file, on a
// worker thread of its own so a large file never stalls a frame.
//
// - Atomic: the bytes go to a temporary file in the target's folder (".<name>.tmp-<pid>-<n>"), which is
//   flushed, checked and only then renamed over the target; a crash or an abort at any moment leaves the
//   old target (or none) and never a partial one. The parts themselves are only read: removing them is the
//   caller's business (except that a lone file part may be renamed into place, which consumes it).
// - Checked: every part must hold exactly its length, and the sum must equal expectedTotal (when it is
//   known, >= 0). Anything else is an error naming the part or the two sizes.
// - Start() and the destructor are called on the main thread; the destructor aborts a join still running
//   and waits for the worker (it stops within one copied block). result() is valid once ended().
// - poke() runs on the worker thread once, after the end.
// - While it runs it holds a RealTimePacing count, like a transfer.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

class ChunkedDownloadJoin {
public:
    struct Part {
        // A part file, or the bytes themselves when inMemory.
        std::filesystem::path fileName;
        std::string data;
        bool inMemory = false;
        std::int64_t length = 0;
    };

    static std::unique_ptr<ChunkedDownloadJoin> Start(std::vector<Part> parts, std::filesystem::path target,
                                                      std::int64_t expectedTotal, std::function<void()> poke);
    ~ChunkedDownloadJoin();
    ChunkedDownloadJoin(const ChunkedDownloadJoin&) = delete;
    ChunkedDownloadJoin& operator=(const ChunkedDownloadJoin&) = delete;

    // Stops as soon as possible; the result is then an error and the target is untouched.
    void Abort() { aborted_.store(true); }

    bool ended() const { return ended_.load(std::memory_order_acquire); }
    const Status& result() const { return result_; }

    // The work itself, on the calling thread (the worker runs this). Exposed for tests.
    static Status Join(const std::vector<Part>& parts, const std::filesystem::path& target, std::int64_t expectedTotal,
                       const std::atomic<bool>& aborted);

private:
    ChunkedDownloadJoin() = default;

    std::thread worker_;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> ended_{false};
    Status result_;
};

}  // namespace engine
