/*
 * Runs one file transfer at a time and keeps its figures and outcome flags behind a mutex.
 * DownloadFileAsync ends the previous client, builds a new one, hooks up its events and starts it;
 * the hooked handlers only post work to the main thread. There OnProgressChanged refreshes the
 * figures and OnDownloadCompleted settles the outcome, and the getters and text builders read what
 * those two left. The mutex is not recursive, so a method that takes it must not be called while
 * it is held, and listeners are called without it.
 */
#include "catalog/DownloadManagerForBackground.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "catalog/QueuedDownloadManager.h"
#include "platform/engine/Debug.h"
#include "platform/net/MainThreadDispatcher.h"

namespace {

// Binary units: a size of 1572864 bytes reads as 1536 kilobytes or 1.5 megabytes.
constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
constexpr double kGiga = 1073741824.0;

// The last segment of the URL's path (query and fragment dropped).
std::string LastPathSegment(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto scheme = path.find("://");
    if (scheme != std::string::npos) {
        // The search starts behind "://" to skip the host. An address with nothing after its host
        // gives an empty name instead of the host's.
        const auto slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    // An address ending in a slash also gives an empty name.
    const auto last = path.find_last_of('/');
    return last == std::string::npos ? path : path.substr(last + 1);
}

// A size in the largest unit it exceeds, whole numbers: "512KB", "3MB", "700B"; units carry `suffix`.
std::string SizeText(double bytes, const char* suffix) {
    // The limits are exclusive: 1024 bytes still read "1024B", while 3145728 bytes read "3MB".
    if (bytes > kGiga) return fmt::format("{:.0f}GB{}", bytes / kGiga, suffix);
    if (bytes > kMega) return fmt::format("{:.0f}MB{}", bytes / kMega, suffix);
    if (bytes > kKilo) return fmt::format("{:.0f}KB{}", bytes / kKilo, suffix);
    return fmt::format("{:.0f}B{}", bytes, suffix);
}

}  // namespace

// Covers a component whose OnDestroy did not run; after OnDestroy there is no client left and
// StopClient returns at once.
DownloadManagerForBackground::~DownloadManagerForBackground() { StopClient(); }

void DownloadManagerForBackground::OnDestroy() {
    StopClient();
    // Reports already waiting in the dispatcher hold only a weak token; with the last strong one
    // gone they find nothing to lock and drop out.
    alive_.reset();
}

void DownloadManagerForBackground::StopClient() {
    // Joining here means no handler of the transfer thread can run on a component that is gone.
    std::unique_ptr<tolvy::Utils::DownloadClient> client;
    {
        // The lock covers only taking the client out. Ending the transfer below can take a while,
        // and readers of the figures need not wait for it.
        std::lock_guard lock(mutex_);
        client = std::move(client_);
    }
    if (!client) return;
    // Handlers are removed before the cancel, so whatever the client reports while it is being
    // stopped is not posted.
    client->ProgressChanged.Clear();
    client->DownloadCompleted.Clear();
    client->NoInternet.Clear();
    client->CancelDownloadImmediately();
    client.reset();
}

void DownloadManagerForBackground::SetItemID(std::string id) {
    std::lock_guard lock(mutex_);
    itemID = std::move(id);
}

std::string DownloadManagerForBackground::GetItemID() const {
    std::lock_guard lock(mutex_);
    return itemID;
}

void DownloadManagerForBackground::DownloadFileAsync(const std::string& url, const std::string& FileLocation,
                                                     tolvy::Utils::DownloadMode Mode, const std::string& FileName,
                                                     bool DownloadAnyway) {
    // GetItemID and StopClient both take the mutex, so they must run before this method locks it
    // for the setup below.
    const std::string id = GetItemID();
    auto& urls = QueuedDownloadManager::AllDownlaodedUrl;
    // The id is listed when the transfer is requested, not when it succeeds, and a repeated
    // request for the same id adds no second entry.
    if (std::find(urls.begin(), urls.end(), id) == urls.end()) urls.push_back(id);

    StopClient();  // one transfer per component
    std::lock_guard lock(mutex_);
    DownloadFileName = LastPathSegment(url);
    // With an empty FileName, folder "/data" and an address ending in "/b.mp4?x=1", the target is
    // "/data/b.mp4".
    const std::string target = FileLocation + "/" + (FileName.empty() ? DownloadFileName : FileName);
    client_ = std::make_unique<tolvy::Utils::DownloadClient>(url, target, Mode, DownloadAnyway);
    // The transfer thread only posts: the figures and the callbacks change on the main thread, in order,
    // and a component destroyed meanwhile (its token gone) hears nothing more.
    std::weak_ptr<int> alive = alive_;
    // All handlers are attached before StartDownloadAsync, so an early report is not missed. The
    // event is copied into the posted call, because that call runs after the handler has returned.
    client_->ProgressChanged.Add([this, alive](const tolvy::Utils::OnProgressChangedEvent& event) {
        engine::MainThreadDispatcher::Post([this, alive, event] {
            if (alive.lock()) OnProgressChanged(event);
        });
    });
    client_->DownloadCompleted.Add([this, alive](const tolvy::Utils::OnDownloadCompletedEvent& event) {
        engine::MainThreadDispatcher::Post([this, alive, event] {
            if (alive.lock()) OnDownloadCompleted(event);
        });
    });
    client_->NoInternet.Add([this] { NoInternetFetchMethod(); });
    DownloadSpeed = 0;
    DataDownloaded = 0;
    FileSize = 0;
    // Zero point for the average speed in OnProgressChanged; it has to restart together with the
    // figures.
    stopwatchStart_ = std::chrono::steady_clock::now();
    Progress = 0;
    // The flags of an earlier transfer say nothing of this one.
    IsDownloadComplete = false;
    IsDownloadFailed = false;
    // The client starts only once the figures and the clock are reset, so its reports build on the
    // new transfer's values.
    client_->StartDownloadAsync();
    IsDownloadCancelled = false;
}

void DownloadManagerForBackground::CancleDownload() {
    std::lock_guard lock(mutex_);
    // This only asks the client to stop. The cancelled flag and text change when the client's
    // completion event comes back marked as cancelled. Without a client the call does nothing.
    if (client_) client_->CancelAsync();
}

void DownloadManagerForBackground::CancelDownloadImmediately() {
    std::lock_guard lock(mutex_);
    if (client_) client_->CancelDownloadImmediately();
}

void DownloadManagerForBackground::SwitchPause() {
    std::lock_guard lock(mutex_);
    if (client_) client_->SwitchPause();
}

void DownloadManagerForBackground::NoInternetFetchMethod() {
    engine::Ref<DownloadManagerForBackground> self(this);
    // The reference is resolved when the posted call runs, so a component destroyed in between is
    // skipped.
    engine::MainThreadDispatcher::Post([self] {
        if (DownloadManagerForBackground* manager = self.Get()) manager->NoInternetInvoked.Invoke();
    });
}

void DownloadManagerForBackground::OnProgressChanged(const tolvy::Utils::OnProgressChangedEvent& event) {
    // Raised before the lock is taken, because a listener may call a getter, which locks the same
    // mutex. What it reads then are still the figures of the previous report.
    CallWhenProgressChange.Invoke(GetItemID());
    std::lock_guard lock(mutex_);
    // A report that arrives after completion must not move the figures back, so they are pinned to
    // their final values.
    if (IsDownloadComplete) {
        DownloadSpeed = 0;
        RemainingTime = 0;
        DataDownloaded = FileSize;
        Progress = 100;
        return;
    }
    DataDownloaded = static_cast<float>(event.BytesReceived);
    FileSize = static_cast<float>(event.TotalBytesToReceive);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopwatchStart_).count();
    // The average since the start. It divides this session's bytes, because the clock covers only
    // this session: 3000000 bytes in 2 seconds give 1500000 per second, and 6000000 bytes still to
    // come give 4 seconds remaining. Both tests guard against dividing by zero.
    DownloadSpeed = seconds > 0 ? std::floor(static_cast<double>(event.TotalBytesThisSession) / seconds) : 0;
    RemainingTime = DownloadSpeed > 0 ? (FileSize - DataDownloaded) / DownloadSpeed : 0;
    Progress = static_cast<float>(event.Progress);
    Paused = event.Paused;
    // NOTE: 100% is not done: the transfer still has to close the file and check its length, and only
    // its completion says it did (OnDownloadCompleted).
    LogMessages = Paused ? "Download Paused" : "Downloading " + DownloadFileName;
}

void DownloadManagerForBackground::OnDownloadCompleted(const tolvy::Utils::OnDownloadCompletedEvent& event) {
    // An error is tested first and wins over the cancelled mark. An aborted thread is not logged
    // as an error but still counts as a failed download.
    if (event.error) {
        if (!event.threadAborted) engine::Debug::LogError("DownloadManagerForBackground: " + *event.error);
        std::lock_guard lock(mutex_);
        LogMessages = *event.error;
        IsDownloadFailed = true;
        return;
    }
    if (event.Cancelled) {
        std::lock_guard lock(mutex_);
        LogMessages = "Download was cancelled by user";
        IsDownloadCancelled = true;
        return;
    }
    // Raised without the lock so listeners may use the getters; the text and the completion flag
    // are set only after the listeners have returned.
    CallOnDownloadComplete.Invoke();
    std::lock_guard lock(mutex_);
    LogMessages = "Download Complete";
    IsDownloadComplete = true;
}

void DownloadManagerForBackground::SetFigures(float downloadSpeed, float dataDownloaded, float fileSize,
                                              float remainingTime) {
    // The progress percentage and the outcome flags stay as they were.
    std::lock_guard lock(mutex_);
    DownloadSpeed = downloadSpeed;
    DataDownloaded = dataDownloaded;
    FileSize = fileSize;
    RemainingTime = remainingTime;
}

// Generates a getter that evaluates its expression under the lock and returns the result by value,
// so a caller never holds a reference into guarded state.
#define LOCKED_GETTER(type, name, expression)         \
    type DownloadManagerForBackground::name() const { \
        std::lock_guard lock(mutex_);                 \
        return expression;                            \
    }

LOCKED_GETTER(float, GetCurrentProgress, Progress)
LOCKED_GETTER(std::string, GetLogMessages, LogMessages)
LOCKED_GETTER(std::string, GetDownloadFileName, DownloadFileName)
LOCKED_GETTER(bool, GetDownloadCompletionsStatus, IsDownloadComplete)
LOCKED_GETTER(bool, GetCancellationStatus, IsDownloadCancelled)
LOCKED_GETTER(bool, GetDownloadFailureStatus, IsDownloadFailed)
LOCKED_GETTER(bool, GetpauseStatus, Paused)
LOCKED_GETTER(double, GetFileSizeInBytes, FileSize)
LOCKED_GETTER(double, GetFileSizeInKiloBytes, FileSize / kKilo)
LOCKED_GETTER(double, GetFileSizeInMegaBytes, FileSize / kMega)
LOCKED_GETTER(double, GetFileSizeInGigaBytes, FileSize / kGiga)
LOCKED_GETTER(double, GetFileDownloadedInBytes, DataDownloaded)
LOCKED_GETTER(double, GetFileDownloadedInKiloBytes, DataDownloaded / kKilo)
LOCKED_GETTER(double, GetFileDownloadedInMegaBytes, DataDownloaded / kMega)
LOCKED_GETTER(double, GetFileDownloadedInGigaBytes, DataDownloaded / kGiga)
LOCKED_GETTER(double, GetDownloadSpeedInBytesPerSecond, DownloadSpeed)
LOCKED_GETTER(double, GetDownloadSpeedInKiloBytesPerSecond, DownloadSpeed / kKilo)
LOCKED_GETTER(double, GetDownloadSpeedInMegaBytesPerSecond, DownloadSpeed / kMega)
LOCKED_GETTER(double, GetEstimatedTimeInSceconds, RemainingTime)
LOCKED_GETTER(double, GetEstimatedTimeInMunites, RemainingTime / 60.0)
LOCKED_GETTER(double, GetEstimatedTimeInHours, RemainingTime / 3600.0)
LOCKED_GETTER(double, GetEstimatedTimeInDays, RemainingTime / 86400.0)

#undef LOCKED_GETTER

std::string DownloadManagerForBackground::GetDownloadSpeedStringFormated() const {
    std::lock_guard lock(mutex_);
    const double speed = DownloadSpeed;
    // One decimal, with exclusive limits: 1536 bytes per second read "1.5KB/s".
    if (speed > kMega) return fmt::format("{:.1f}MB/s", speed / kMega);
    if (speed > kKilo) return fmt::format("{:.1f}KB/s", speed / kKilo);
    return fmt::format("{:.1f}B/s", speed);
}

std::string DownloadManagerForBackground::GetFormatedDownloadProgress() {
    std::lock_guard lock(mutex_);
    // The total is kept in a member, which is why this method is not const. The slash comes from
    // the suffix of the first text: 3145728 of 12582912 bytes read "3MB/12MB".
    FileS = SizeText(FileSize, "");
    return SizeText(DataDownloaded, "/") + FileS;
}

std::string DownloadManagerForBackground::GetRemainingTimeFormatedString(RemainingTimeFormat Format) const {
    float remaining = 0;
    {
        // Only the copy needs the lock; the formatting works on the local value.
        std::lock_guard lock(mutex_);
        remaining = RemainingTime;
    }
    // An infinite or NaN time becomes 0, since converting it to an integer would be undefined.
    // Fractions of a second are cut off.
    const std::int64_t s = std::isfinite(remaining) ? static_cast<std::int64_t>(remaining) : 0;
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds: "1 Days 2Hours 3Minutes
    // 4Seconds Left" in Format1, "1:02 Days Left" in Format2 and "1 Days Left" in Format3.
    const std::int64_t days = s / 86400;
    const std::int64_t hours = (s / 3600) % 24;
    const std::int64_t minutes = (s / 60) % 60;
    const std::int64_t seconds = s % 60;
    switch (Format) {
        case RemainingTimeFormat::Format1:
            if (s > 86400)
                return fmt::format("{} Days {}Hours {}Minutes {}Seconds Left", days, hours, minutes, seconds);
            if (s > 3600) return fmt::format("{}Hours {}Minutes {}Seconds Left", hours, minutes, seconds);
            if (s > 60) return fmt::format("{}Minutes {}Seconds Left", minutes, seconds);
            return fmt::format("{}Seconds Left", seconds);
        case RemainingTimeFormat::Format2:
            if (s > 86400) return fmt::format("{}:{:02} Days Left", days, hours);
            if (s > 3600) return fmt::format("{}:{:02} hours Left", hours, minutes);
            if (s > 60) return fmt::format("{}:{:02} minutes Left", minutes, seconds);
            return fmt::format("{}Seconds Left", seconds);
        case RemainingTimeFormat::Format3:
            if (s > 86400) return fmt::format("{} Days Left", days);
            if (s > 3600) return fmt::format("{}Hours Left", hours);
            if (s > 60) return fmt::format("{}Minutes Left", minutes);
            return fmt::format("{}Seconds Left", seconds);
    }
    // Reached only by a value outside the enumeration.
    return {};
}
