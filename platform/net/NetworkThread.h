#pragma once
// NetworkThread: the one thread that runs every libcurl transfer of the app, through a single multi
// handle. Web requests, the chunked downloader and anything else that talks HTTP hand their easy
// handles to it; it drives them with curl_multi_poll and says when each one ends.
//
// Ownership and threads:
// - The caller makes and configures the easy handle (URL, write function, options) and OWNS it, and
//   everything its callbacks point at. Once added, the handle belongs to the network thread until its
//   completion callback has returned: don't touch it, don't free it, and keep its buffers alive. The
//   usual pattern is a std::shared_ptr to a transfer record captured by the completion callback, which
//   frees the handle (curl_easy_cleanup) when it runs or after. The thread never frees a handle.
// - NetworkThread uses CURLOPT_PRIVATE itself; callers must not set it. When an onProgress callback is
//   given it also takes CURLOPT_XFERINFOFUNCTION / XFERINFODATA / NOPROGRESS.
// - Add, Remove, Execute, ActiveCount and IsRunning are thread-safe; commands are applied by the network
//   thread in the order they were issued. Shutdown may be called from any thread except the network
//   thread itself.
// - Callbacks (completion, progress, Execute actions, and libcurl's own write/header/read callbacks) run
//   ON THE NETWORK THREAD, one at a time. They must be quick, must not block on the main thread, and must
//   not touch app state: hand results over with MainThreadDispatcher::Post. They may call Add/Remove/
//   Execute (applied after the callback returns) but not Shutdown.
// - Every Add that returns a non-zero id gets exactly one completion call: when the transfer finishes
//   (any CURLcode), when it is removed (Remove) or when the thread shuts down. Remove of a transfer that
//   has already completed does nothing.
// - Real-time pacing: from Add until its completion callback has returned, each transfer holds a
//   RealTimePacing count, so a headless run's virtual clock never outruns a request in flight.
// - The thread starts on the first Add or Execute, and stops on Shutdown() (the app calls it before
//   exit; a static destructor does it otherwise). An Add after Shutdown starts it again (tests do this).
// - curl_global_init runs once, before the thread first starts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <curl/curl.h>

namespace engine {

class NetworkThread {
public:
    // Transfers to one host share at most this many connections; the others wait their turn.
    static constexpr long kMaxConnectionsPerHost = 8;

    // 0 is never a valid id.
    using TransferId = std::uint64_t;

    struct TransferEnd {
        // libcurl's result; CURLE_ABORTED_BY_CALLBACK when removed or shut down, or when the progress
        // callback returned false.
        CURLcode code = CURLE_OK;
        // True when the transfer did not end by itself but by Remove() or Shutdown().
        bool removed = false;
    };

    // Network thread. `easy` is the handle that was added; it is already out of the multi handle, so the
    // callback may free it.
    using CompletionCallback = std::function<void(CURL* easy, const TransferEnd& end)>;
    // Network thread, as libcurl reports progress (often; also when nothing changed). Totals are 0 while
    // unknown. Returning false aborts the transfer (it completes with CURLE_ABORTED_BY_CALLBACK).
    using ProgressCallback = std::function<bool(curl_off_t downloadTotal, curl_off_t downloadNow,
                                                curl_off_t uploadTotal, curl_off_t uploadNow)>;

    static NetworkThread& Get();

    // Starts a transfer. Returns its id; 0 (one error line, no callback) for a null handle or a missing
    // completion callback. If libcurl refuses the handle, the completion runs with its error code.
    TransferId Add(CURL* easy, CompletionCallback onComplete, ProgressCallback onProgress = {});

    // Stops a transfer; its completion then runs with removed = true. Asynchronous: the transfer may
    // still finish normally if it was already ending.
    void Remove(TransferId id);

    // Runs an action on the network thread between transfers' callbacks (e.g. curl_easy_pause, which
    // must be called on the thread that drives the handle).
    void Execute(std::function<void()> action);

    // Ends every transfer (completions run with removed = true), then stops and joins the thread.
    // Blocks until done. Idempotent.
    void Shutdown();

    // Transfers added and not yet completed.
    std::size_t ActiveCount() const;
    bool IsRunning() const;
    // True when called on the network thread.
    static bool IsNetworkThread();

    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

private:
    NetworkThread();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
