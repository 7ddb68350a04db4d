#pragma once
// tolvy::Utils::DownloadClient: a resumable whole-file HTTP download that runs on a thread of its own.
// No flow of the app starts one (media files go through QueuedDownloadManager); it backs
// DownloadManagerForBackground.
//
// What a caller must know:
// - StartDownloadAsync starts the transfer thread unless one is busy. Resumable mode with the target file
//   present first asks for the size: a file at least that long completes at once without a transfer
//   (a shorter one is never reported as finished, whatever DownloadAnyway says); otherwise the rest is
//   asked for with a byte range and appended when the server answers 206. A server that answers
//   anything else rewrites the file from empty (one warning). NonResumable always fetches the whole file
//   into a new one.
// - Versions: while a Resumable file is partial, the version the server named it by (its ETag, else its
//   Last-Modified, see ResumeValidator) is kept beside it in "<file>.validator". A resume whose size
//   request finds another version (or none) starts again from zero; the range request carries the
//   version as If-Range, so a file changed in between comes whole (200) and is rewritten. Old and new
//   bytes never meet in one file. A partial file with no version kept is continued under the one the
//   server names now. The record goes once the file is whole.
// - Both events are raised ON THE TRANSFER THREAD. Subscribing and unsubscribing is thread-safe.
//   progressChanged follows every written piece of at most the buffer's size; downloadCompleted comes
//   once per transfer: no error and not cancelled (done, or already there), Cancelled (CancelAsync ends the
//   transfer after its current piece), or an error (connection, HTTP status >= 400, file, or a file that
//   does not hold the announced length at the end). HTTP error bodies are never written to the target.
// - SwitchPause holds the transfer between pieces (the connection stays open).
// - CancelDownloadImmediately ends the transfer at the next moment the network library lets it, with a
//   completion marked threadAborted. Destroying the client does that and joins the thread.
// - Counters are atomics: any thread may read them while the transfer runs.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalog/DownloadMode.h"
#include "catalog/LockedEvent.h"
#include "catalog/OnDownloadCompletedEvent.h"
#include "catalog/OnProgressChangedEvent.h"

namespace tolvy::Utils {

class DownloadClient {
public:
    static constexpr std::size_t kDefaultBufferSize = 4096;

    DownloadClient(std::string url, std::string downloadLocation, DownloadMode mode, bool DownloadAnyway);
    // The buffer's size sets the piece size (an empty one becomes kDefaultBufferSize).
    DownloadClient(std::string url, std::string downloadLocation, DownloadMode mode, std::vector<std::uint8_t> buffer,
                   bool DownloadAnyway);
    ~DownloadClient();
    DownloadClient(const DownloadClient&) = delete;
    DownloadClient& operator=(const DownloadClient&) = delete;

    void StartDownloadAsync();
    void CancelAsync() { cancelled_ = true; }
    void SwitchPause() { Paused = !Paused.load(); }
    void CancelDownloadImmediately();

    bool IsBusy() const { return busy_; }
    bool IsCancelled() const { return cancelled_; }
    const std::string& Url() const { return url_; }
    const std::string& DownloadLocation() const { return downloadLocation_; }
    DownloadMode Mode() const { return mode_; }

    // Diagnostic log lines (set before starting).
    bool debug = false;

    std::atomic<std::int64_t> BytesDownloaded{0};
    std::atomic<std::int64_t> TotalBytesToDownload{0};
    std::atomic<std::int64_t> TotalBytesThisSession{0};
    std::atomic<int> BytesRead{0};
    std::atomic<bool> Paused{false};

    LockedEvent<const OnProgressChangedEvent&> ProgressChanged;
    LockedEvent<const OnDownloadCompletedEvent&> DownloadCompleted;
    // Kept for listeners that subscribe to it; the client never raises it.
    LockedEvent<> NoInternet;

    // The transfer, on the calling thread (the thread body; tests may call it directly).
    void RunTransfer();

private:
    struct Request;
    void Complete(OnDownloadCompletedEvent event);
    bool ShouldAbort() const { return abort_; }

    std::string url_;
    std::string downloadLocation_;
    DownloadMode mode_;
    std::size_t bufferSize_;
    bool downloadAnyway_;

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> busy_{false};
    std::atomic<bool> abort_{false};
    std::mutex threadMutex_;
    std::thread thread_;
};

}  // namespace tolvy::Utils
