#include "platform/net/ChunkedDownloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/net/ChunkedDownloadJoin.h"
#include "platform/net/ChunkedDownloadTransfer.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"

namespace engine {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Restarts from zero within one run before the downloader gives up on a file that keeps changing.
constexpr int kMaxRestarts = 3;
// How soon to look again at a part another transfer is still ending on.
constexpr double kPartBusyDelaySeconds = 0.02;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// What flushes a part file before a record vouches for its bytes; empty: fdatasync.
std::function<int(int fd)>& PartSync() {
    static std::function<int(int fd)> sync;
    return sync;
}

// Writes the part's pending bytes (and what is needed to read them back: size, allocated blocks) to the
// disk. fdatasync works on the file, not on the descriptor, so a fresh read-only one reaches what the
// transfers wrote through theirs. Empty on success, else why not.
std::string FlushPart(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoText(errno);
    int result;
    do {
        result = PartSync() ? PartSync()(fd) : ::fdatasync(fd);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(fd);
    return result == 0 ? std::string() : ErrnoText(error);
}

double Now() { return ActiveClock().MonotonicSeconds(); }

bool Retryable(long httpStatus) { return httpStatus >= 500 || httpStatus == 408 || httpStatus == 429; }

// Where a file chunk's bytes begin in its part file. New downloads keep every chunk in one file the size
// of the whole download, each at its own offset (written in place, so finishing is a rename, not a copy);
// records of earlier versions name one part file per chunk, each holding its bytes from offset 0. A file
// named by more than one chunk is the former.
std::int64_t PartOffset(const DownloadPackage& package, const DownloadChunk& chunk) {
    if (chunk.storage.kind != DownloadChunk::StorageKind::File || chunk.storage.fileName.empty()) return 0;
    for (const DownloadChunk& other : package.chunks)
        if (&other != &chunk && other.storage.kind == DownloadChunk::StorageKind::File &&
            other.storage.fileName == chunk.storage.fileName)
            return chunk.start;
    return 0;
}

// True when the chunks keep their bytes in one shared file (every chunk a file chunk naming it), or each
// in a file or memory of its own; false for a record mixing the two, which cannot be joined.
bool ConsistentLayout(const DownloadPackage& package) {
    std::set<std::string> names;
    std::size_t files = 0;
    for (const DownloadChunk& chunk : package.chunks) {
        if (chunk.storage.kind != DownloadChunk::StorageKind::File || chunk.storage.fileName.empty()) continue;
        ++files;
        names.insert(chunk.storage.fileName);
    }
    return names.size() == files || (names.size() == 1 && files == package.chunks.size());
}

bool SharesOneFile(const DownloadPackage& package) {
    if (package.chunks.size() < 2) return false;
    const std::string& name = package.chunks.front().storage.fileName;
    for (const DownloadChunk& chunk : package.chunks)
        if (chunk.storage.kind != DownloadChunk::StorageKind::File || name.empty() || chunk.storage.fileName != name)
            return false;
    return true;
}

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

// Lets posted work find the downloader, or find it gone.
struct ChunkedDownloader::Anchor {
    ChunkedDownloader* self = nullptr;
};

// Network and join threads call Fire() when something is ready; at most one poll waits in the queue.
struct ChunkedDownloader::Poke : std::enable_shared_from_this<ChunkedDownloader::Poke> {
    std::atomic<bool> pending{false};
    std::weak_ptr<Anchor> anchor;  // set once, before any thread sees the poke

    void Fire() {
        if (pending.exchange(true)) return;
        MainThreadDispatcher::Post([self = shared_from_this()] {
            self->pending.store(false);
            ChunkedDownloader* downloader = nullptr;
            if (auto target = self->anchor.lock()) downloader = target->self;
            if (downloader) downloader->Poll();
        });
    }
};

const char* ChunkedDownloader::StateName(State state) {
    switch (state) {
        case State::Idle: return "Idle";
        case State::Probing: return "Probing";
        case State::Downloading: return "Downloading";
        case State::Paused: return "Paused";
        case State::Joining: return "Joining";
        case State::Completed: return "Completed";
        case State::Failed: return "Failed";
        case State::Cancelled: return "Cancelled";
    }
    return "?";
}

ChunkedDownloader::ChunkedDownloader() : ChunkedDownloader(Settings{}) {}

ChunkedDownloader::ChunkedDownloader(Settings settings) : settings_(std::move(settings)) {
    settings_.chunkCount = std::max(1, settings_.chunkCount);
    settings_.maxTryAgainOnFailover = std::max(0, settings_.maxTryAgainOnFailover);
    settings_.timeoutMilliseconds = std::max(0, settings_.timeoutMilliseconds);
    if (!std::isfinite(settings_.retryDelaySeconds) || settings_.retryDelaySeconds < 0) settings_.retryDelaySeconds = 0;
    settings_.minimumChunkBytes = std::max<std::int64_t>(1, settings_.minimumChunkBytes);
    anchor_ = std::make_shared<Anchor>(Anchor{this});
    poke_ = std::make_shared<Poke>();
    poke_->anchor = anchor_;
    MainThreadDispatcher::Install();
    Runtime::Get().AddSystem(this);
}

ChunkedDownloader::~ChunkedDownloader() {
    anchor_->self = nullptr;  // whatever is still posted, or raising right now, finds nobody
    anchor_.reset();
    StopAll();
    join_.reset();  // waits for an aborted join's worker
    Runtime::Get().RemoveSystem(this);
}

// ---------------------------------------------------------------- commands

Status ChunkedDownloader::Start(std::string url, std::filesystem::path file) {
    if (isBusy() || state_ == State::Paused) {
        std::string error = fmt::format("ChunkedDownloader: {} is {}; cancel it before starting another download",
                                        Describe(), StateName(state_));
        Debug::LogError(error);
        return Error(std::move(error));
    }
    if (!Url::IsHttp(url)) {
        std::string error = fmt::format("ChunkedDownloader: not an http(s) URL: {}", Url::ForLog(url));
        Debug::LogError(error);
        return Error(std::move(error));
    }
    if (file.empty() || file.filename().empty()) {
        std::string error = fmt::format("ChunkedDownloader: no target file for {}", Url::ForLog(url));
        Debug::LogError(error);
        return Error(std::move(error));
    }
    StopAll();
    DropRuns();
    DiscardParts();
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    package_ = DownloadPackage{};
    runs_.clear();
    package_.address = std::move(url);
    package_.fileName = (ec ? file : absolute).lexically_normal().string();
    error_.clear();
    restart_ = Restart::None;
    restarts_ = 0;
    verified_ = false;
    raisedBytes_ = 0;
    outcomePending_ = false;
    probeFailures_ = 0;
    StartProbe();
    return Ok();
}

Status ChunkedDownloader::Resume() {
    switch (state_) {
        case State::Probing:
        case State::Downloading:
        case State::Joining: return Ok();
        case State::Completed:
        case State::Cancelled: {
            std::string error =
                fmt::format("ChunkedDownloader: {} is {}; nothing to resume", Describe(), StateName(state_));
            Debug::LogError(error);
            return Error(std::move(error));
        }
        case State::Idle:
            if (package_.address.empty()) {
                std::string error = "ChunkedDownloader: nothing to resume (no download started or loaded)";
                Debug::LogError(error);
                return Error(std::move(error));
            }
            break;
        case State::Paused:
        case State::Failed: break;
    }
    TakeTransfers();  // positions of transfers that ended meanwhile (decides nothing while not downloading)
    outcomePending_ = false;
    error_.clear();
    if (state_ == State::Failed) {
        for (DownloadChunk& chunk : package_.chunks) chunk.failoverCount = 0;
        restarts_ = 0;
    }
    if (state_ == State::Paused && verified_) {
        state_ = State::Downloading;
        Schedule();
    } else {
        if (state_ != State::Paused) restart_ = Restart::None;
        probeFailures_ = 0;
        StartProbe();
    }
    UpdateRecordFlags();
    PollSoon();
    return Ok();
}

void ChunkedDownloader::Pause() {
    switch (state_) {
        case State::Probing: verified_ = false; break;
        case State::Downloading:
        case State::Joining: break;
        default: return;
    }
    StopAll();
    state_ = State::Paused;
    RefreshPositions();
    UpdateRecordFlags();
}

void ChunkedDownloader::Cancel() {
    if (state_ == State::Completed || state_ == State::Cancelled) return;
    if (state_ == State::Idle && package_.address.empty()) return;
    StopAll();
    DropRuns();
    DiscardParts();
    package_.chunks.clear();
    package_.totalFileSize = -1;
    package_.isSupportDownloadInRange = false;
    package_.isSaveComplete = false;
    package_.validator.clear();
    state_ = State::Cancelled;
    error_.clear();
    verified_ = false;
    UpdateRecordFlags();
    pendingOutcome_ = Outcome{State::Cancelled, {}, package_.fileName, 0, restart_};
    outcomePending_ = true;
    PollSoon();
}

std::string ChunkedDownloader::PackageJson() const {
    DownloadPackage snapshot = package_;
    for (std::size_t i = 0; i < snapshot.chunks.size(); ++i) {
        DownloadChunk& chunk = snapshot.chunks[i];
        if (chunk.storage.kind == DownloadChunk::StorageKind::Memory) {
            // Bytes still in a transfer are not in the record; a resume fetches them again.
            if (!snapshot.isSaveComplete) chunk.position = static_cast<std::int64_t>(chunk.storage.data.size());
        } else if (i < runs_.size() && runs_[i].transfer) {
            chunk.position = runs_[i].basePosition + runs_[i].transfer->written();
        }
    }
    // After the positions are read: every byte they count was written before the flush starts.
    if (!snapshot.isSaveComplete) SyncParts(snapshot);
    if (snapshot.totalFileSize > 0 && !snapshot.isSaveComplete)
        snapshot.saveProgress = std::clamp(
            100.0 * static_cast<double>(snapshot.ReceivedBytes()) / static_cast<double>(snapshot.totalFileSize), 0.0,
            100.0);
    return snapshot.ToJson();
}

Status ChunkedDownloader::FromPackageJson(std::string_view text) {
    if (isBusy() || state_ == State::Paused) {
        std::string error = fmt::format("ChunkedDownloader: {} is {}; cancel it before loading a resume record",
                                        Describe(), StateName(state_));
        Debug::LogError(error);
        return Error(std::move(error));
    }
    Result<DownloadPackage> parsed = DownloadPackage::FromJson(text);
    if (!parsed) {
        std::string error = fmt::format("ChunkedDownloader: cannot use the resume record: {}", parsed.error());
        Debug::LogError(error);
        return Error(std::move(error));
    }
    StopAll();
    DropRuns();
    package_ = std::move(parsed).value();
    package_.isSaving = false;
    runs_.assign(package_.chunks.size(), ChunkRun{});
    // What the record counts was on disk when it was taken; CheckStorage still looks before a resume.
    for (std::size_t i = 0; i < runs_.size(); ++i) runs_[i].syncedPosition = package_.chunks[i].position;
    state_ = State::Idle;
    error_.clear();
    restart_ = Restart::None;
    restarts_ = 0;
    verified_ = false;
    raisedBytes_ = package_.ReceivedBytes();
    outcomePending_ = false;
    return Ok();
}

bool ChunkedDownloader::isBusy() const {
    return state_ == State::Probing || state_ == State::Downloading || state_ == State::Joining;
}

ChunkedDownloader::Progress ChunkedDownloader::progress() const {
    Progress p;
    for (std::size_t i = 0; i < package_.chunks.size(); ++i) {
        if (i < runs_.size() && runs_[i].transfer)
            p.receivedBytes += runs_[i].basePosition + runs_[i].transfer->written();
        else
            p.receivedBytes += package_.chunks[i].position;
    }
    p.totalBytes = package_.totalFileSize;
    if (state_ == State::Completed)
        p.fraction = 1.0;
    else if (p.totalBytes > 0)
        p.fraction = std::clamp(static_cast<double>(p.receivedBytes) / static_cast<double>(p.totalBytes), 0.0, 1.0);
    return p;
}

// ---------------------------------------------------------------- frame system

void ChunkedDownloader::OnPhase(FramePhase phase) {
    // Results normally arrive through a poke; looking every frame as well costs little and means a
    // poke dropped by a dispatcher reset loses nothing.
    if (phase == FramePhase::Update && (isBusy() || outcomePending_ || state_ == State::Paused)) Poll();
}

double ChunkedDownloader::SecondsUntilDue() const {
    if (outcomePending_) return 0.0;
    double due = kNever;
    if (state_ == State::Probing && !probe_ && probeRetryAt_ >= 0) due = std::min(due, probeRetryAt_);
    if (state_ == State::Downloading)
        for (const ChunkRun& run : runs_)
            if (!run.transfer && run.retryAt >= 0) due = std::min(due, run.retryAt);
    if (due == kNever) return kNever;
    return std::max(0.0, due - Now());
}

void ChunkedDownloader::Reset() {
    Pause();
    poke_->pending.store(false);
}

// ---------------------------------------------------------------- polling

void ChunkedDownloader::Poll() {
    poke_->pending.store(false);
    TakeProbe();
    TakeTransfers();
    RefreshPositions();
    TakeJoin();
    Schedule();
    UpdateRecordFlags();
    RaiseEvents();
}

void ChunkedDownloader::TakeProbe() {
    if (!probe_ || !probe_->ended()) return;
    std::shared_ptr<ChunkedDownloadTransfer> probe = std::move(probe_);
    if (state_ != State::Probing) return;
    const ChunkedDownloadTransfer::Outcome& o = probe->outcome();
    using Failure = ChunkedDownloadTransfer::Failure;

    if (o.failure == Failure::None) {
        if (o.httpStatus == 206) {
            ApplyProbe(o.announcedTotal >= 0, o.announcedTotal, o.validator, false);
        } else if (o.httpStatus == 416) {
            // Byte 0 of an empty file does not exist; anything else refused here is a broken server.
            if (o.announcedTotal == 0)
                ApplyProbe(false, 0, o.validator, false);
            else
                Fail(
                    fmt::format("the server refused the first byte of the file (HTTP 416, size {})", o.announcedTotal));
        } else if (o.httpStatus >= 200 && o.httpStatus < 300) {
            ApplyProbe(false, o.httpStatus == 200 ? o.contentLength : -1, o.validator, o.httpStatus == 200);
        } else {
            Fail(fmt::format("unexpected answer to the first request: HTTP {}", o.httpStatus));
        }
        return;
    }
    if (o.failure == Failure::HttpStatus && !Retryable(o.httpStatus)) {
        Fail(o.error);
        return;
    }
    if (o.failure == Failure::Stopped) return;
    ++probeFailures_;
    if (probeFailures_ > settings_.maxTryAgainOnFailover) {
        Fail(fmt::format("the server could not be reached {} times in a row; last: {}", probeFailures_, o.error));
        return;
    }
    Debug::LogWarning(fmt::format("ChunkedDownloader: {}: {}; trying again ({} of {})", Describe(), o.error,
                                  probeFailures_, settings_.maxTryAgainOnFailover));
    probeRetryAt_ = Now() + settings_.retryDelaySeconds;
}

void ChunkedDownloader::ApplyProbe(bool ranges, std::int64_t total, const std::string& validator, bool wholeAnswer) {
    if (!package_.chunks.empty()) {
        // A record without a validator (an older one, or a server that named none) cannot tell; from
        // here on it holds the probe's.
        const bool otherVersion = !package_.validator.empty() && validator != package_.validator;
        if (otherVersion) {
            const bool sizeChanged = total >= 0 && total != package_.totalFileSize;
            DropChunks(sizeChanged ? Restart::SizeChanged : Restart::ValidatorChanged,
                       sizeChanged ? fmt::format("the file is now {} bytes on the server, the record says {}", total,
                                                 package_.totalFileSize)
                                   : fmt::format("the file changed on the server (it is now {}, the record says {})",
                                                 validator.empty() ? "unnamed" : validator, package_.validator));
            if (state_ == State::Failed) return;
            if (wholeAnswer) {
                // The whole file came because If-Range did not match; whether the server serves ranges is
                // still to be learnt.
                StartProbe();
                return;
            }
        } else if (package_.isSupportDownloadInRange && !ranges) {
            DropChunks(Restart::RangesUnsupported, "the server no longer serves byte ranges");
        } else if (total != package_.totalFileSize) {
            DropChunks(Restart::SizeChanged, fmt::format("the file is now {} bytes on the server, the record says {}",
                                                         total, package_.totalFileSize));
        } else if (!package_.isSupportDownloadInRange) {
            // A whole-file download cannot continue mid-way; split it afresh (the server may do ranges now).
            DropRuns();
            DiscardParts();
            package_.chunks.clear();
        }
        if (state_ == State::Failed) return;
        if (!package_.chunks.empty() && !ConsistentLayout(package_)) {
            Debug::LogWarning(
                fmt::format("ChunkedDownloader: {}: the record mixes a shared part file with parts of "
                            "their own; starting again from zero",
                            Describe()));
            DropRuns();
            DiscardParts();
            package_.chunks.clear();
        }
    }
    if (package_.chunks.empty()) BuildChunks(ranges, total);
    package_.validator = validator;
    CheckStorage();
    verified_ = true;
    state_ = State::Downloading;
    Schedule();
}

void ChunkedDownloader::BuildChunks(bool ranges, std::int64_t total) {
    DropRuns();
    package_.chunks.clear();
    package_.totalFileSize = total;
    package_.isSupportDownloadInRange = ranges && total > 0;
    package_.isSaveComplete = false;
    if (total == 0) return;  // an empty file: nothing to fetch, the join writes it

    std::int64_t count = 1;
    if (package_.isSupportDownloadInRange) {
        count = std::min<std::int64_t>(settings_.chunkCount,
                                       std::max<std::int64_t>(1, total / settings_.minimumChunkBytes));
    }
    const std::int64_t size = total > 0 ? total / count : 0;
    const std::filesystem::path folder = PartsFolder();
    for (std::int64_t i = 0; i < count; ++i) {
        DownloadChunk chunk;
        chunk.id = std::to_string(i);
        chunk.start = i * size;
        chunk.end = total < 0 ? -1 : (i == count - 1 ? total - 1 : chunk.start + size - 1);
        chunk.maxTryAgainOnFailover = settings_.maxTryAgainOnFailover;
        chunk.timeout = settings_.timeoutMilliseconds;
        chunk.storage.kind = settings_.storage;
        if (chunk.storage.kind == DownloadChunk::StorageKind::File)
            chunk.storage.fileName =
                (folder / (count > 1 ? std::string("file.part") : fmt::format("{}.part", chunk.id))).string();
        package_.chunks.push_back(std::move(chunk));
    }
    runs_.assign(package_.chunks.size(), ChunkRun{});
}

void ChunkedDownloader::CheckStorage() {
    const std::filesystem::path folder = PartsFolder();
    for (std::size_t i = 0; i < package_.chunks.size(); ++i) {
        DownloadChunk& chunk = package_.chunks[i];
        if (i < runs_.size() && runs_[i].transfer) continue;  // its transfer knows better
        if (chunk.storage.kind == DownloadChunk::StorageKind::Memory) {
            chunk.position =
                std::min<std::int64_t>(chunk.position, static_cast<std::int64_t>(chunk.storage.data.size()));
            chunk.storage.data.resize(static_cast<std::size_t>(chunk.position));
            continue;
        }
        if (chunk.storage.fileName.empty()) {
            chunk.storage.fileName =
                (folder / fmt::format("{}.part", chunk.id.empty() ? std::to_string(i) : chunk.id)).string();
            chunk.position = 0;
            continue;
        }
        // The file may hold more than the record says (written after the record was taken) or less (lost
        // in a crash, deleted): only bytes both agree on count. A shared file grows with its furthest chunk,
        // so it tells of a deleted or cut file, not of every lost byte.
        struct stat info {};
        std::int64_t size =
            ::stat(chunk.storage.fileName.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
        chunk.position = std::clamp<std::int64_t>(size - PartOffset(package_, chunk), 0, chunk.position);
    }
}

void ChunkedDownloader::TakeTransfers() {
    using Failure = ChunkedDownloadTransfer::Failure;
    for (std::size_t i = 0; i < runs_.size() && i < package_.chunks.size(); ++i) {
        ChunkRun& run = runs_[i];
        if (!run.transfer || !run.transfer->ended()) continue;
        std::shared_ptr<ChunkedDownloadTransfer> transfer = std::move(run.transfer);
        run.transfer.reset();
        DownloadChunk& chunk = package_.chunks[i];
        const ChunkedDownloadTransfer::Outcome& o = transfer->outcome();
        if (chunk.storage.kind == DownloadChunk::StorageKind::Memory) {
            chunk.storage.data += transfer->TakeData();
            chunk.position = static_cast<std::int64_t>(chunk.storage.data.size());
        } else {
            chunk.position = run.basePosition + o.written;
        }
        const bool stopped = run.stopped;
        run.stopped = false;
        // Paused, failed, or told to stop before a resume: keep the bytes, decide nothing.
        if (state_ != State::Downloading || stopped) continue;

        switch (o.failure) {
            case Failure::Stopped: continue;  // Schedule starts it again
            case Failure::RangeIgnored: {
                const std::int64_t total = package_.totalFileSize;
                DropChunks(Restart::RangesIgnored, fmt::format("{}; downloading it in one piece", o.error));
                if (state_ == State::Failed) return;
                BuildChunks(false, total);
                return;
            }
            case Failure::SizeChanged:
                DropChunks(Restart::SizeChanged, o.error);
                if (state_ != State::Failed) StartProbe();
                return;
            case Failure::ValidatorChanged:
                DropChunks(Restart::ValidatorChanged, o.error);
                if (state_ != State::Failed) StartProbe();
                return;
            case Failure::WriteFailed: Fail(fmt::format("chunk {}: {}", chunk.id, o.error)); return;
            case Failure::HttpStatus:
                if (o.httpStatus == 416) {  // the range no longer exists: the file shrank
                    DropChunks(Restart::SizeChanged, fmt::format("the server refused bytes {}.. ({})",
                                                                 chunk.start + run.basePosition, o.error));
                    if (state_ != State::Failed) StartProbe();
                    return;
                }
                if (!Retryable(o.httpStatus)) {
                    Fail(fmt::format("chunk {}: {}", chunk.id, o.error));
                    return;
                }
                break;
            case Failure::None:
            case Failure::Transport: break;
        }
        if (chunk.IsComplete()) continue;
        if (chunk.end < 0 && o.failure == Failure::None) {
            // A whole file of unknown size, read to its clean end: now its size is known.
            package_.totalFileSize = chunk.position;
            if (chunk.position == 0) {
                DiscardParts();
                DropRuns();
                package_.chunks.clear();
                return;
            }
            chunk.end = chunk.start + chunk.position - 1;
            continue;
        }

        // A failure, or an answer that ended short of what was asked: try again from the position.
        if (o.written > 0) chunk.failoverCount = 0;
        ++chunk.failoverCount;
        std::string why = o.failure == Failure::None ? fmt::format("the answer ended after {} bytes, {} short",
                                                                   o.written, chunk.Length() - chunk.position)
                                                     : o.error;
        if (chunk.failoverCount > chunk.maxTryAgainOnFailover) {
            Fail(fmt::format("chunk {} failed {} times in a row; last: {}", chunk.id, chunk.failoverCount, why));
            return;
        }
        Debug::LogWarning(fmt::format("ChunkedDownloader: {} chunk {}: {}; trying again ({} of {})", Describe(),
                                      chunk.id, why, chunk.failoverCount, chunk.maxTryAgainOnFailover));
        run.retryAt = Now() + settings_.retryDelaySeconds;
    }
}

void ChunkedDownloader::RefreshPositions() {
    for (std::size_t i = 0; i < runs_.size() && i < package_.chunks.size(); ++i)
        if (runs_[i].transfer) package_.chunks[i].position = runs_[i].basePosition + runs_[i].transfer->written();
}

void ChunkedDownloader::TakeJoin() {
    if (!join_ || !join_->ended()) return;
    std::unique_ptr<ChunkedDownloadJoin> join = std::move(join_);
    if (state_ != State::Joining) return;  // paused or cancelled meanwhile: it was aborted
    if (!join->result()) {
        Fail(fmt::format("cannot write {}: {}", package_.fileName, join->result().error()));
        return;
    }
    state_ = State::Completed;
    package_.isSaveComplete = true;
    DiscardParts();
    UpdateRecordFlags();
    pendingOutcome_ =
        Outcome{State::Completed, {}, package_.fileName, std::max<std::int64_t>(0, package_.totalFileSize), restart_};
    outcomePending_ = true;
}

void ChunkedDownloader::Schedule() {
    const double now = Now();
    if (state_ == State::Probing) {
        if (!probe_ && probeRetryAt_ >= 0 && now >= probeRetryAt_) StartProbe();
        return;
    }
    if (state_ != State::Downloading) return;
    runs_.resize(package_.chunks.size());  // every change of the chunks assigns runs too; this is a guard
    // Transfers of a dropped record may still write to files of the same names: let them end first.
    std::erase_if(draining_, [](const auto& transfer) { return transfer->ended(); });
    if (!draining_.empty()) return;

    // Complete means every byte is in and every transfer has ended: a memory chunk's bytes reach its
    // record only then, and a part file is closed only then.
    bool complete = true;
    for (const DownloadChunk& chunk : package_.chunks) complete = complete && chunk.IsComplete();
    for (const ChunkRun& run : runs_) complete = complete && !run.transfer;
    if (complete) {
        StartJoin();
        return;
    }
    const bool sequential = settings_.order == Order::Sequential;
    for (std::size_t i = 0; i < package_.chunks.size(); ++i) {
        ChunkRun& run = runs_[i];
        if (run.transfer) {
            if (sequential) return;  // one at a time, until it has ended
            continue;
        }
        if (package_.chunks[i].IsComplete()) continue;
        const bool waiting = run.retryAt >= 0 && now < run.retryAt;
        if (!waiting && !StartChunk(i)) return;
        if (sequential) return;
    }
}

void ChunkedDownloader::RaiseEvents() {
    std::weak_ptr<Anchor> alive = anchor_;
    const bool reportsProgress = state_ == State::Probing || state_ == State::Downloading || state_ == State::Paused ||
                                 state_ == State::Joining || state_ == State::Completed;
    const bool completing = outcomePending_ && pendingOutcome_.state == State::Completed;
    if (reportsProgress) {
        Progress p = progress();
        if (p.receivedBytes != raisedBytes_ || completing) {
            raisedBytes_ = p.receivedBytes;
            progressChanged.Invoke(p);
            auto stillHere = alive.lock();
            if (!stillHere || !stillHere->self) return;  // a handler destroyed the downloader
        }
    }
    if (outcomePending_) {
        outcomePending_ = false;
        Outcome outcome = std::move(pendingOutcome_);
        finished.Invoke(outcome);
        // Nothing after this: a handler may have destroyed the downloader.
    }
}

// ---------------------------------------------------------------- steps

void ChunkedDownloader::StartProbe() {
    state_ = State::Probing;
    probeRetryAt_ = -1.0;
    if (probe_) probe_->Stop();
    ChunkedDownloadTransfer::Request request;
    request.kind = ChunkedDownloadTransfer::Kind::Probe;
    request.url = package_.address;
    request.rangeStart = 0;
    request.rangeEnd = 0;
    request.byteLimit = 1;
    // Only a resume has a version to hold the server to; the probe keeps no byte either way.
    if (!package_.chunks.empty()) request.ifRange = package_.validator;
    request.timeoutMilliseconds = settings_.timeoutMilliseconds;
    request.headers = settings_.headers;
    request.caBundle = WebRequest::CaBundle();
    probe_ = ChunkedDownloadTransfer::Start(std::move(request), [poke = poke_] { poke->Fire(); });
    UpdateRecordFlags();
}

bool ChunkedDownloader::StartChunk(std::size_t index) {
    DownloadChunk& chunk = package_.chunks[index];
    ChunkRun& run = runs_[index];
    run.retryAt = -1.0;
    const bool ranged = package_.isSupportDownloadInRange;
    if (!ranged) chunk.position = 0;  // a whole-file answer always starts at byte 0

    int fd = -1;
    std::string claimed;
    if (chunk.storage.kind == DownloadChunk::StorageKind::File) {
        if (chunk.storage.fileName.empty())
            chunk.storage.fileName = (PartsFolder() / fmt::format("{}.part", chunk.id)).string();
        const std::filesystem::path path = chunk.storage.fileName;
        const std::int64_t offset = PartOffset(package_, chunk);
        const bool shared = offset > 0 || SharesOneFile(package_);
        // A shared file has one writer per chunk, each on its own range.
        const std::string claim = fmt::format("{}#{}", chunk.storage.fileName, offset);
        if (!ChunkedDownloadTransfer::ClaimPart(claim)) {
            // Another transfer of this process is still ending on this part: look again shortly.
            run.retryAt = Now() + kPartBusyDelaySeconds;
            return true;
        }
        claimed = claim;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            ChunkedDownloadTransfer::ReleasePart(claimed);
            Fail(fmt::format("cannot open the part {}: {}", path.string(), ErrnoText(errno)));
            return false;
        }
        struct stat info {};
        std::int64_t size = ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
        chunk.position = std::clamp<std::int64_t>(size - offset, 0, chunk.position);
        if (shared && package_.totalFileSize > size) {
            // Reserve the whole file's blocks at once (the size still grows only as bytes are written, so a
            // cut file still shows); a file system without it just allocates as the bytes come.
            (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, package_.totalFileSize);
        }
        // Whatever lies past the position is not vouched for: a part of its own loses it, and in a shared
        // file the range writes over it again.
        if ((!shared && ::ftruncate(fd, chunk.position) != 0) || ::lseek(fd, offset + chunk.position, SEEK_SET) < 0) {
            int error = errno;
            ::close(fd);
            ChunkedDownloadTransfer::ReleasePart(claimed);
            Fail(fmt::format("cannot prepare the part {}: {}", path.string(), ErrnoText(error)));
            return false;
        }
    } else {
        chunk.position = std::min<std::int64_t>(chunk.position, static_cast<std::int64_t>(chunk.storage.data.size()));
        chunk.storage.data.resize(static_cast<std::size_t>(chunk.position));
    }
    // From here the chunk's bytes past its position are written again (or, in a part of its own, were cut
    // off): an earlier flush vouches for no more than that.
    run.syncedPosition = std::min(run.syncedPosition, chunk.position);

    ChunkedDownloadTransfer::Request request;
    request.kind = ChunkedDownloadTransfer::Kind::Chunk;
    request.url = package_.address;
    if (ranged) {
        request.rangeStart = chunk.start + chunk.position;
        request.rangeEnd = chunk.end;
        request.ifRange = package_.validator;
    }
    request.expectedTotal = package_.totalFileSize;
    request.byteLimit = chunk.Length() >= 0 ? chunk.Length() - chunk.position : -1;
    request.fd = fd;
    request.timeoutMilliseconds = chunk.timeout;
    request.headers = settings_.headers;
    request.caBundle = WebRequest::CaBundle();
    request.claimedPart = std::move(claimed);
    run.basePosition = chunk.position;
    run.stopped = false;
    run.transfer = ChunkedDownloadTransfer::Start(std::move(request), [poke = poke_] { poke->Fire(); });
    return true;
}

void ChunkedDownloader::StartJoin() {
    CheckStorage();
    for (const DownloadChunk& chunk : package_.chunks) {
        if (!chunk.IsComplete()) {
            // A part lost bytes behind our back (deleted, or cut short by a crash): fetch them again.
            Debug::LogWarning(fmt::format("ChunkedDownloader: {} chunk {} holds {} of {} bytes; fetching the rest",
                                          Describe(), chunk.id, chunk.position, chunk.Length()));
            PollSoon();
            return;
        }
    }
    std::vector<ChunkedDownloadJoin::Part> parts;
    if (SharesOneFile(package_)) {
        // Every byte is in place already: the join checks, flushes and renames the one file.
        ChunkedDownloadJoin::Part whole;
        whole.fileName = package_.chunks.front().storage.fileName;
        whole.length = package_.totalFileSize;
        parts.push_back(std::move(whole));
    } else {
        parts.reserve(package_.chunks.size());
        for (const DownloadChunk& chunk : package_.chunks) {
            ChunkedDownloadJoin::Part part;
            part.inMemory = chunk.storage.kind == DownloadChunk::StorageKind::Memory;
            if (part.inMemory)
                part.data = chunk.storage.data;
            else
                part.fileName = chunk.storage.fileName;
            part.length = chunk.Length();
            parts.push_back(std::move(part));
        }
    }
    state_ = State::Joining;
    UpdateRecordFlags();
    join_ = ChunkedDownloadJoin::Start(std::move(parts), package_.fileName, package_.totalFileSize,
                                       [poke = poke_] { poke->Fire(); });
}

void ChunkedDownloader::DropChunks(Restart reason, std::string why) {
    if (++restarts_ > kMaxRestarts) {
        Fail(fmt::format("{}; the file keeps changing on the server", why));
        return;
    }
    restart_ = reason;
    Debug::LogWarning(fmt::format("ChunkedDownloader: {}: {}; starting again from zero", Describe(), why));
    DropRuns();
    DiscardParts();
    package_.chunks.clear();
    package_.totalFileSize = -1;
    package_.isSupportDownloadInRange = false;
    package_.validator.clear();
    verified_ = false;
}

void ChunkedDownloader::Fail(std::string error) {
    error_ = std::move(error);
    Debug::LogError(fmt::format("ChunkedDownloader: {} into {}: {}", Describe(), package_.fileName, error_));
    StopAll();
    state_ = State::Failed;
    RefreshPositions();
    UpdateRecordFlags();
    pendingOutcome_ = Outcome{State::Failed, error_, package_.fileName, 0, restart_};
    outcomePending_ = true;
    PollSoon();
}

void ChunkedDownloader::StopAll() {
    if (probe_) {
        probe_->Stop();
        probe_.reset();
    }
    probeRetryAt_ = -1.0;
    for (ChunkRun& run : runs_) {
        if (run.transfer) {
            run.transfer->Stop();
            run.stopped = true;
        }
        run.retryAt = -1.0;
    }
    if (join_) join_->Abort();
}

void ChunkedDownloader::DropRuns() {
    for (ChunkRun& run : runs_) {
        if (run.transfer && !run.transfer->ended()) {
            run.transfer->Stop();
            draining_.push_back(std::move(run.transfer));
        }
    }
    runs_.clear();
}

void ChunkedDownloader::DiscardParts() {
    std::set<std::filesystem::path> folders;
    for (DownloadChunk& chunk : package_.chunks) {
        if (chunk.storage.kind == DownloadChunk::StorageKind::Memory) {
            std::string().swap(chunk.storage.data);
            continue;
        }
        if (chunk.storage.fileName.empty()) continue;
        std::filesystem::path path = chunk.storage.fileName;
        ::unlink(path.c_str());
        folders.insert(path.parent_path());
    }
    folders.insert(PartsFolder());
    // Only the parts folders this downloader makes, and only when nothing else is in them.
    for (const std::filesystem::path& folder : folders) {
        const std::string name = folder.filename().string();
        if (name.size() > 6 && name.ends_with(".parts")) ::rmdir(folder.c_str());
    }
}

void ChunkedDownloader::UpdateRecordFlags() {
    package_.isSaving = isBusy();
    if (state_ == State::Completed) {
        package_.saveProgress = 100.0;
    } else if (package_.totalFileSize > 0) {
        package_.saveProgress = std::clamp(
            100.0 * static_cast<double>(package_.ReceivedBytes()) / static_cast<double>(package_.totalFileSize), 0.0,
            100.0);
    } else {
        package_.saveProgress = 0.0;
    }
}

void ChunkedDownloader::PollSoon() { poke_->Fire(); }

void ChunkedDownloader::SetPartSyncForTesting(std::function<int(int fd)> sync) { PartSync() = std::move(sync); }

void ChunkedDownloader::SyncParts(DownloadPackage& snapshot) const {
    // One flush per part file, however many chunks share it; the value is why it failed (empty: it did not).
    std::map<std::string, std::string> flushed;
    for (std::size_t i = 0; i < snapshot.chunks.size(); ++i) {
        DownloadChunk& chunk = snapshot.chunks[i];
        if (chunk.storage.kind != DownloadChunk::StorageKind::File || chunk.storage.fileName.empty()) continue;
        if (chunk.position <= 0) continue;  // counts no byte: nothing to vouch for
        auto [entry, first] = flushed.try_emplace(chunk.storage.fileName);
        if (first) {
            entry->second = FlushPart(chunk.storage.fileName);
            if (!entry->second.empty())
                Debug::LogError(
                    fmt::format("ChunkedDownloader: {}: cannot flush the part {}: {}; the resume record "
                                "counts only bytes known to be on disk",
                                Describe(), chunk.storage.fileName, entry->second));
        }
        const ChunkRun* run = i < runs_.size() ? &runs_[i] : nullptr;
        if (entry->second.empty()) {
            if (run) run->syncedPosition = chunk.position;
        } else {
            chunk.position = run ? std::min(chunk.position, run->syncedPosition) : 0;
        }
    }
}

std::filesystem::path ChunkedDownloader::PartsFolder() const {
    if (package_.fileName.empty()) return {};
    const std::filesystem::path target = package_.fileName;
    const std::filesystem::path base =
        settings_.temporaryDirectory.empty() ? target.parent_path() : settings_.temporaryDirectory;
    return base / fmt::format(".{}.{:08x}.parts", target.filename().string(), Fnv1a(package_.fileName));
}

std::string ChunkedDownloader::Describe() const {
    return package_.address.empty() ? std::string("the download") : Url::ForLog(package_.address);
}

}  // namespace engine
