/*
 * Wraps one chunked downloader for one content id and keeps its resume state in the local
 * database. Construction builds the downloader, wires its two events to the private handlers and
 * reads any saved package for the starting progress. A later request then chooses between resuming
 * a failed transfer, restoring the saved package and starting afresh, and the handlers turn what
 * the downloader reports into this class's own events. Saving and deleting the package are
 * separate calls for the owner to make; the completion handler does neither.
 */
#include "catalog/VorrelDownloader.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "backend/DatabaseManager.h"
#include "catalog/StorageConverter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/net/DownloadPackage.h"

namespace {

bool FileExists(const std::string& path) {
    // The error_code overload returns false instead of throwing when the path cannot be examined;
    // a directory at that path also counts as no file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The saved package text of `id`, when there is one that the downloader can take back.
std::optional<std::string> SavedPackage(const std::string& id) {
    auto saved = DatabaseManager::GetDownloadChunksData(id);
    if (!saved) {
        engine::Debug::LogWarning("VorrelDownloader: could not read the saved download state of " + id + ": " +
                                  saved.error());
        return std::nullopt;
    }
    // The result has two layers: the outer one reports a failed read, the inner one is empty when
    // nothing is stored for this id. The second case is normal for a first download, so it is not
    // logged.
    if (!*saved) return std::nullopt;
    if (!StorageConverter::CanReadPackage(**saved) || !engine::DownloadPackage::FromJson(**saved)) {
        engine::Debug::LogWarning("VorrelDownloader: the saved download state of " + id +
                                  " cannot be read; the download starts from the beginning");
        return std::nullopt;
    }
    return std::move(**saved);
}

}  // namespace

// A chunk count of 1 gives sequential order, 4 gives parallel. The body must work from Id and
// Location, since both arguments have been moved from by then.
VorrelDownloader::VorrelDownloader(std::string id, std::string /*fileName*/, std::string fileLocation, int chunkSize)
    : Id(std::move(id)),
      Location(std::move(fileLocation)),
      chunkDownloadSize(chunkSize),
      isParallelDownload(chunkSize > 1) {
    InitializeDownloaderObjectAndUpdateState();
}

VorrelDownloader::~VorrelDownloader() = default;

void VorrelDownloader::InitializeDownloader() {
    engine::ChunkedDownloader::Settings settings;
    settings.chunkCount = chunkDownloadSize;
    settings.order =
        isParallelDownload ? engine::ChunkedDownloader::Order::Parallel : engine::ChunkedDownloader::Order::Sequential;
    settings.storage = engine::DownloadChunk::StorageKind::File;
    settings.temporaryDirectory = engine::Application::PersistentDataPath();
    downloader = std::make_unique<engine::ChunkedDownloader>(settings);
    // Both handlers capture this, so the object must stay at one address while its downloader
    // lives; owning the downloader and forbidding copies keeps that true.
    downloader->progressChanged +=
        [this](const engine::ChunkedDownloader::Progress& p) { OnDownloadProgressChanged(p); };
    downloader->finished += [this](const engine::ChunkedDownloader::Outcome& o) { OnDownloadFileCompleted(o); };
}

void VorrelDownloader::InitializeDownloaderObjectAndUpdateState() {
    InitializeDownloader();
    if (std::optional<std::string> saved = SavedPackage(Id)) {
        if (auto package = engine::DownloadPackage::FromJson(*saved))
            Progress = static_cast<float>(package->saveProgress);
    }
    isCompleted = FileExists(Location);
    OnInitialStateUpdated.Invoke();
}

void VorrelDownloader::DownloadFileAsync(const std::string& url) {
    if (!downloader) return;
    // Tested before the database: a failed downloader is resumed as it stands, without reading the
    // saved package or using url.
    if (downloader->state() == engine::ChunkedDownloader::State::Failed) {
        (void)downloader->Resume();
        return;
    }
    if (std::optional<std::string> saved = SavedPackage(Id)) {
        // Both steps must succeed; if restoring works but resuming does not, control still falls
        // through to a new start with url.
        if (downloader->FromPackageJson(*saved) && downloader->Resume()) return;
        engine::Debug::LogWarning("VorrelDownloader: the download of " + Id +
                                  " could not continue from its saved state; it starts from the beginning");
    }
    (void)downloader->Start(url, Location);
}

void VorrelDownloader::Destroy() {
    if (!downloader) return;
    const engine::DownloadPackage& package = downloader->package();
    // With progress 0 or a complete file nothing is written, and a package stored earlier stays as
    // it was.
    if (package.saveProgress <= 0.0 || package.isSaveComplete) return;
    if (auto saved = DatabaseManager::SetManageDownloadChunksData(Id, downloader->PackageJson()); !saved)
        engine::Debug::LogWarning("VorrelDownloader: could not save the download state of " + Id + ": " +
                                  saved.error());
}

void VorrelDownloader::DeleteDownloadMetaFile() { (void)DatabaseManager::DeleteManageDownloadChunksData(Id); }

void VorrelDownloader::CancelDownload() {
    if (downloader) downloader->Cancel();
}

void VorrelDownloader::PauseDownload() {
    if (downloader) downloader->Pause();
}

void VorrelDownloader::ResumeDownload() {
    if (downloader) (void)downloader->Resume();
}

bool VorrelDownloader::GetpauseStatus() const { return downloader && downloader->isPaused(); }

bool VorrelDownloader::GetDownloadFailureStatus() const {
    return downloader && (downloader->state() == engine::ChunkedDownloader::State::Cancelled ||
                          downloader->state() == engine::ChunkedDownloader::State::Failed);
}

void VorrelDownloader::OnDownloadProgressChanged(const engine::ChunkedDownloader::Progress& progress) {
    CallWhenProgressChange.Invoke();
    // Stored as a percentage: a fraction of 0.25 becomes 25.
    Progress = static_cast<float>(progress.fraction * 100.0);
}

void VorrelDownloader::OnDownloadFileCompleted(const engine::ChunkedDownloader::Outcome& outcome) {
    switch (outcome.state) {
        case engine::ChunkedDownloader::State::Completed: CallOnDownloadComplete.Invoke(); break;
        case engine::ChunkedDownloader::State::Failed:
            engine::Debug::LogWarning("VorrelDownloader: the download of " + Id + " failed: " + outcome.error);
            CallOnDownloadFailed.Invoke();
            break;
        default: break;  // cancelled: nothing to report
    }
}
