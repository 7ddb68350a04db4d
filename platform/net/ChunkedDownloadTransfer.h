#pragma once
// ChunkedDownloadTransfer: one GET that ChunkedDownloader runs on the NetworkThread, either for the rest of
// a chunk's range (into its part file or into memory), or as the probe that learns a file's size and
// whether the server serves ranges (a request for byte 0 only).
//
// Threads and lifetime:
// - Start() is called on the main thread; the transfer then keeps itself alive until its completion has
//   run on the network thread, so dropping the returned pointer early is safe (the transfer just runs to
//   its end, or to Stop()).
// - libcurl's callbacks write the bytes on the network thread. The main thread may read written() at
//   any time; everything else (outcome(), TakeData()) only once ended() is true. ended() turns true after
//   the part file is closed, so a new transfer may then reopen it.
// - poke() runs on the network thread after bytes were written and once after the end. It must be cheap.
//
// What the transfer checks, so a misbehaving server never corrupts a part:
// - A range request must get 206 with a Content-Range starting where asked; a 200 (the whole file) is
//   Failure::RangeIgnored, and nothing of it is kept. A Content-Range total, or the Content-Length of a
//   whole-file answer, that differs from expectedTotal is Failure::SizeChanged.
// - No more than byteLimit bytes are kept: extra bytes end the transfer (reachedLimit), they are not written.
// - A range request carrying If-Range (ifRange, the version the earlier bytes came from) that gets the whole
//   file under another version's name means the file changed on the server: Failure::SizeChanged when
//   its length differs, else Failure::ValidatorChanged. So does a 206 that names another version (a
//   server ignoring If-Range). The whole file under the same name, or under none, is RangeIgnored.
// - HTTP status >= 400 is Failure::HttpStatus; the body is not kept.
// - A short answer that ends cleanly is no failure here: the caller compares written() with what it
//   asked for and retries from there.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/NetworkThread.h"
#include "platform/net/ResumeValidator.h"

namespace engine {

class ChunkedDownloadTransfer {
    struct PrivateTag {};

public:
    enum class Kind { Chunk, Probe };
    enum class Failure {
        None,
        Transport,
        HttpStatus,
        RangeIgnored,
        SizeChanged,
        ValidatorChanged,
        WriteFailed,
        Stopped
    };

    struct Request {
        Kind kind = Kind::Chunk;
        std::string url;
        // First and last byte asked for (inclusive); rangeStart -1 sends no Range header, rangeEnd -1 asks
        // up to the end of the file.
        std::int64_t rangeStart = -1;
        std::int64_t rangeEnd = -1;
        // The whole file's size the answer must announce; -1 when unknown.
        std::int64_t expectedTotal = -1;
        // Sent as If-Range with a Range header (a probe's too); empty sends none.
        std::string ifRange;
        // Most bytes to keep; -1 for no limit.
        std::int64_t byteLimit = -1;
        // Part file, already positioned where the bytes go; owned by the transfer from Start on. -1 keeps
        // the bytes in memory.
        int fd = -1;
        int timeoutMilliseconds = 0;
        std::vector<std::pair<std::string, std::string>> headers;
        // WebRequest::CaBundle() at the time of the request.
        std::string caBundle;
        // The part file claimed with ClaimPart for this transfer; released once its descriptor is closed.
        std::string claimedPart;
    };

    struct Outcome {
        Failure failure = Failure::None;
        // HTTP status of the final answer; 0 when none came.
        long httpStatus = 0;
        // What went wrong, for a log line ("HTTP/1.1 503 Service Unavailable", libcurl's message, ...).
        std::string error;
        std::int64_t written = 0;
        bool reachedLimit = false;
        // Probe results: the total from Content-Range ("bytes 0-0/N", or "bytes */N" with 416), -1 when
        // absent or "*"; the answer's Content-Length, -1 when absent.
        std::int64_t announcedTotal = -1;
        std::int64_t contentLength = -1;
        // The version of the file the answer names (ResumeValidator::Value); empty when it names none.
        std::string validator;
    };

    static std::shared_ptr<ChunkedDownloadTransfer> Start(Request request, std::function<void()> poke);

    ChunkedDownloadTransfer(PrivateTag, Request request, std::function<void()> poke);
    ~ChunkedDownloadTransfer();
    ChunkedDownloadTransfer(const ChunkedDownloadTransfer&) = delete;
    ChunkedDownloadTransfer& operator=(const ChunkedDownloadTransfer&) = delete;

    // Asks the network thread to stop; the outcome is then Failure::Stopped (unless it ended first).
    void Stop();

    // Part files some transfer of this process is writing. Two writers would corrupt a part (a
    // downloader destroyed a moment ago may still be ending its transfers while a new one resumes the
    // same record), so a part is claimed before it is opened and released when its transfer has ended.
    // False when it is already claimed. Thread-safe.
    static bool ClaimPart(const std::string& path);
    static void ReleasePart(const std::string& path);

    bool ended() const { return ended_.load(std::memory_order_acquire); }
    // Bytes kept so far. For a part file they have all been handed to the file (write returned) before
    // they are counted here, so a flush of the file started after reading this covers them.
    std::int64_t written() const { return written_.load(std::memory_order_acquire); }
    // Valid once ended().
    const Outcome& outcome() const { return outcome_; }
    // The bytes kept in memory (fd -1); valid once ended().
    std::string TakeData() { return std::move(data_); }

private:
    static std::size_t WriteThunk(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t HeaderThunk(char* data, std::size_t size, std::size_t count, void* self);
    std::size_t Write(const char* data, std::size_t size);
    void Header(std::string_view line);
    // Looks at the answer's status and headers once, before its first byte is kept.
    void CheckAnswer();
    void Fail(Failure failure, std::string error);
    void Complete(const NetworkThread::TransferEnd& end);
    void Finish();
    // Hands what was written since the last call to the disk once it adds up (all: whatever there is).
    void StartWriteback(std::int64_t written, bool all);

    Request request_;
    std::function<void()> poke_;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    NetworkThread::TransferId id_ = 0;
    char errorBuffer_[CURL_ERROR_SIZE] = {};

    // Network thread, until ended_.
    bool answerChecked_ = false;
    bool abortedOnPurpose_ = false;
    std::string statusLine_;
    std::int64_t rangeFirst_ = -1;
    std::int64_t rangeTotal_ = -1;
    ResumeValidator validator_;
    std::string data_;
    Outcome outcome_;
    // Offset in the file of this transfer's first byte (-1 until known), and how many of its bytes were
    // handed to the disk.
    std::int64_t fileOffset_ = -1;
    std::int64_t writebackDone_ = 0;

    std::atomic<std::int64_t> written_{0};
    std::atomic<bool> ended_{false};
};

}  // namespace engine
