#pragma once
// ChunkedDownloader: a resumable HTTP(S) download of one file in byte ranges ("chunks"), for the app's
// media files.
//
//     ChunkedDownloader::Settings settings;
//     settings.chunkCount = 4;
//     auto downloader = std::make_unique<ChunkedDownloader>(settings);
//     downloader->finished += [](const ChunkedDownloader::Outcome& o) { ... o.state, o.error ... };
//     downloader->Start(url, "/data/media/42.mp4");            // or FromPackageJson(saved), then Resume()
//     ... later: database.Save(id, downloader->PackageJson());
//
// What a caller must know:
// - Main thread only, all of it. Transfers run on the NetworkThread and the final join on a worker
//   thread; what they report reaches the downloader through MainThreadDispatcher, so state(), package(),
//   progress() and the events change only on the main thread, in a frame. Nothing is raised inside a
//   call: Start, Resume, Pause and Cancel report through the events later; a refusal at the door is the
//   Status they return, with one error line, and raises nothing.
// - A download: a probe (GET with Range 0-0) learns the size and whether the server serves ranges; the
//   file is split into settings.chunkCount chunks (fewer when chunks would be smaller than
//   settings.minimumChunkBytes; one when the server serves no ranges or gives no size, which
//   package().isSupportDownloadInRange says); chunks are fetched in parallel or one after another, each
//   written straight at its offset in one part file; then that file's length is checked against the
//   announced size, it is flushed to disk once and renamed over the target. Only then finished(Completed).
//   The target is never written otherwise, and never left half-written. (Records of earlier versions, one
//   part file per chunk, still resume: their parts are joined into a temporary file that is renamed.)
// - Pause, Resume and Cancel work at any moment, also from inside the events' handlers, which may also
//   destroy the downloader. Pause stops the transfers and keeps every byte already written; Resume
//   continues each chunk from its position (a server without ranges starts its one chunk again from
//   zero). Cancel stops and deletes the parts; the target is not touched.
// - Resume record: PackageJson() is the text to store (see DownloadPackage.h for its members). Chunks that
//   name the same part file keep their bytes in it at their own offsets; a part file named by one chunk
//   only holds that chunk's bytes from its offset 0 (the older layout, still read). A new
//   downloader given it (FromPackageJson, then Resume) continues from the parts on disk and the memory
//   chunks' bytes in the record, and ends with a byte-identical file. A file chunk's position in the record
//   never counts bytes that are not on disk yet: PackageJson() flushes each part file (one fdatasync per
//   file, however many chunks share it) after reading the positions, so a record stored and then lost
//   pages in an OS crash or power cut cannot claim them. When a flush fails it counts only what the last
//   flush (or the loaded record) vouched for. Taking a record therefore waits for the disk: take it on
//   pause or quit, not per frame; the writes themselves are never flushed one by one. Resuming probes again: when the
//   server's size differs from the record's, the server names another version of the file than the one
//   the record's bytes came from, or ranges stopped working, the download starts again from zero and
//   says so (a warning line and Outcome::restart).
// - Versions: the probe keeps the server's ETag (else Last-Modified) in the record, and every ranged
//   request sends it as If-Range, so bytes of two versions never meet in one file: an answer with the
//   whole file instead of the range, or a range of another version, starts the download again from zero.
//   A record from before validators were kept adopts the one its resume probe finds.
// - The part file ("file.part"; "0.part" for a download in one chunk) lives in a folder
//   ".<name>.<hash>.parts" beside the target, or under settings.temporaryDirectory; it is removed after
//   success and by Cancel. Written bytes are handed to the disk while the chunks run (no flush per write),
//   so the final flush finds little left to do. Destroying the downloader stops its transfers and keeps
//   the parts, for a later resume. Chunks with StorageKind::Memory keep their bytes in memory (and in the
//   record) instead: for small files only.
// - Failures: a chunk whose request fails retries from its position after settings.retryDelaySeconds of
//   the active clock, up to its MaxTryAgainOnFailover failures in a row (a request that brought bytes
//   resets the count). A server that answers a range with the whole file restarts the download as one
//   chunk; a size that changes under a running download restarts it from zero; HTTP 4xx other than 408
//   and 429 fail at once. A failed download reports finished(Failed) with error() naming the cause (and
//   logs it once); its parts stay, so Resume may try again later.
// - http and https only; certificates are checked as for WebRequest (WebRequest::SetCaBundle applies).
// - Runtime::Get().Reset() pauses a running download.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Runtime.h"
#include "platform/net/DownloadPackage.h"
#include "platform/store/Result.h"

namespace engine {

class ChunkedDownloadJoin;
class ChunkedDownloadTransfer;

class ChunkedDownloader final : private FrameSystem {
public:
    enum class State {
        Idle,         // nothing started yet, or a record loaded and not resumed
        Probing,      // asking the server for size and range support
        Downloading,  // chunks are being fetched
        Paused,
        Joining,  // every chunk is in; the parts are being written into the target
        Completed,
        Failed,
        Cancelled,
    };

    // Why a download started again from zero (the bytes it had were thrown away).
    enum class Restart {
        None,
        SizeChanged,        // the server's size differs from the record's, or changed mid-way
        RangesIgnored,      // the server answered a range request with the whole file
        RangesUnsupported,  // resuming a ranged record, the server no longer serves ranges
        ValidatorChanged,   // same size, but the server names another version of the file (ETag or date)
    };

    enum class Order { Parallel, Sequential };

    struct Settings {
        // Chunks a new download is split into; less than 1 counts as 1.
        int chunkCount = 1;
        Order order = Order::Parallel;
        // Where new chunks keep their bytes.
        DownloadChunk::StorageKind storage = DownloadChunk::StorageKind::File;
        // Folder for the parts folder; empty: the target's folder.
        std::filesystem::path temporaryDirectory;
        // Written into every new chunk (the record keeps them per chunk).
        int maxTryAgainOnFailover = 5;
        int timeoutMilliseconds = 10000;
        // Between a failed request and its retry, on the active clock.
        double retryDelaySeconds = 0.5;
        // A file is not cut into chunks smaller than this.
        std::int64_t minimumChunkBytes = 64 * 1024;
        // Extra request headers (e.g. authorisation); never logged.
        std::vector<std::pair<std::string, std::string>> headers;
    };

    struct Progress {
        std::int64_t receivedBytes = 0;
        // -1 while unknown.
        std::int64_t totalBytes = -1;
        // 0..1; 0 while the size is unknown, 1 once complete.
        double fraction = 0.0;
    };

    struct Outcome {
        // Completed, Failed or Cancelled.
        State state = State::Idle;
        // Empty unless Failed.
        std::string error;
        std::filesystem::path file;
        // The file's size when Completed.
        std::int64_t bytes = 0;
        Restart restart = Restart::None;
    };

    ChunkedDownloader();
    explicit ChunkedDownloader(Settings settings);
    ~ChunkedDownloader() override;
    ChunkedDownloader(const ChunkedDownloader&) = delete;
    ChunkedDownloader& operator=(const ChunkedDownloader&) = delete;

    // Starts a new download of url into file, dropping any earlier record (and its parts). Refused while
    // a download is under way or paused (Cancel it first), and for a URL that is not http(s).
    Status Start(std::string url, std::filesystem::path file);

    // Continues a paused download, or starts the loaded record, or tries a failed download again.
    // Does nothing while running; refused when there is nothing to continue (Completed, Cancelled, Idle
    // without a record).
    Status Resume();

    // Stops the transfers and keeps what was received. Nothing happens unless running.
    void Pause();

    // Stops and deletes the parts (also of a paused, failed or loaded download); finished(Cancelled)
    // follows. Nothing happens once Completed or Cancelled.
    void Cancel();

    // The resume record as JSON text. Chunks in memory carry only the bytes they had kept when the
    // record was taken; chunks in files only bytes flushed to disk (this call flushes their part files, so
    // it may take as long as the disk needs to write what is pending).
    std::string PackageJson() const;
    // Loads a record to Resume() later. Refused (one error line, nothing changed) while a download is
    // under way or paused, or for text that is not a valid record.
    Status FromPackageJson(std::string_view text);

    // The record as it stands (positions follow the transfers).
    const DownloadPackage& package() const { return package_; }
    State state() const { return state_; }
    bool isPaused() const { return state_ == State::Paused; }
    // Probing, Downloading or Joining.
    bool isBusy() const;
    Progress progress() const;
    // Why the download failed; empty otherwise.
    const std::string& error() const { return error_; }
    Restart restart() const { return restart_; }
    const Settings& settings() const { return settings_; }

    // Main thread. Raised when the count of received bytes changed (about once a frame while bytes come
    // in; it drops when a download starts again from zero), and once more just before finished(Completed).
    Event<const Progress&> progressChanged;
    // Main thread, once per download that ends: Completed, Failed or Cancelled.
    Event<const Outcome&> finished;

    static const char* StateName(State state);

    // Tests only: what flushes a part file before a record counts its bytes, instead of fdatasync; it
    // returns 0, or -1 with errno set. An empty function puts fdatasync back. Main thread.
    static void SetPartSyncForTesting(std::function<int(int fd)> sync);

private:
    struct Anchor;
    struct Poke;
    // Main-thread bookkeeping of one chunk beside its record.
    struct ChunkRun {
        std::shared_ptr<ChunkedDownloadTransfer> transfer;  // until its end is taken
        std::int64_t basePosition = 0;                      // position when the transfer started
        double retryAt = -1.0;                              // active-clock time of a due retry; < 0 none
        bool stopped = false;                               // its transfer was told to stop: its end decides nothing
        // Bytes of the chunk known to be on disk: what the last flush of its part file (or the loaded
        // record) vouched for, lowered when the chunk goes back. What a record falls back to when a
        // flush fails. Changed by PackageJson(), hence mutable.
        mutable std::int64_t syncedPosition = 0;
    };

    // FrameSystem
    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

    // The one place results are taken in and events raised (from a poke or a frame).
    void Poll();
    void TakeProbe();
    void TakeTransfers();
    void TakeJoin();
    void RefreshPositions();
    void Schedule();
    void RaiseEvents();

    void StartProbe();
    // validator: what the probe's answer names; wholeAnswer: it answered with the whole file (200).
    void ApplyProbe(bool ranges, std::int64_t total, const std::string& validator, bool wholeAnswer);
    void BuildChunks(bool ranges, std::int64_t total);
    bool StartChunk(std::size_t index);
    void StartJoin();
    // Throws the chunks and their bytes away, for a start from zero; counts restarts (too many fail).
    void DropChunks(Restart reason, std::string why);
    void Fail(std::string error);
    // Stops the probe, the transfers and the join; keeps every byte.
    void StopAll();
    // Forgets the runs; transfers still ending move to draining_.
    void DropRuns();
    // Deletes the part files (and the parts folder when empty) and frees memory chunks.
    void DiscardParts();
    void CheckStorage();
    void UpdateRecordFlags();
    void PollSoon();
    // Flushes the part files of the snapshot's file chunks; a chunk whose file could not be flushed
    // keeps only the bytes known to be on disk. Remembers what a successful flush vouched for.
    void SyncParts(DownloadPackage& snapshot) const;
    std::filesystem::path PartsFolder() const;
    std::string Describe() const;

    Settings settings_;
    DownloadPackage package_;
    std::vector<ChunkRun> runs_;
    // Transfers of dropped runs that have not ended yet; no chunk starts until they have.
    std::vector<std::shared_ptr<ChunkedDownloadTransfer>> draining_;
    State state_ = State::Idle;
    std::string error_;
    Restart restart_ = Restart::None;
    int restarts_ = 0;
    // The probe of this run matched the record: chunks may be fetched.
    bool verified_ = false;

    std::shared_ptr<ChunkedDownloadTransfer> probe_;
    int probeFailures_ = 0;
    double probeRetryAt_ = -1.0;
    std::unique_ptr<ChunkedDownloadJoin> join_;

    // What the next RaiseEvents reports.
    std::int64_t raisedBytes_ = -1;
    bool outcomePending_ = false;
    Outcome pendingOutcome_;

    std::shared_ptr<Anchor> anchor_;
    std::shared_ptr<Poke> poke_;
};

}  // namespace engine
