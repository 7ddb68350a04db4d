/*
 * Keeps one client per content id and turns requests made by id into downloader calls, followed by
 * a status change on the client. Reports come back the other way: the client's events reach
 * handlers bound here, which raise the manager's own events for outside listeners. Init has to
 * come first for an id, since the other operations look the client up in the shared map. Beside
 * this, the shared instance saves the packages of all clients whenever the application or scene
 * changes state.
 */
#include "catalog/QXDownloadManager.h"

#include "backend/DatabaseManager.h"
#include "catalog/QXDownloadClient.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace {
// Handler tags of the subscriptions this manager makes.
constexpr std::uintptr_t kProgressTag = 1;
// A tag and the manager's address together identify a handler, so it can be removed later by the
// same pair without storing a token.
constexpr std::uintptr_t kStateTag = 2;
constexpr std::uintptr_t kCompleteTag = 3;
constexpr std::uintptr_t kFailedTag = 4;
constexpr std::uintptr_t kSceneTag = 5;
}  // namespace

using Status = QXDownloadManager::DownloadStatus;

QXDownloadManager::QXDownloadManager() { OptOutOfFrameCalls(); }

QXDownloadManager::~QXDownloadManager() = default;

const char* QXDownloadManager::StatusName(DownloadStatus status) {
    switch (status) {
        case Status::kIdle: return "kIdle";
        case Status::kDownloading: return "kDownloading";
        case Status::kDownloadingPaused: return "kDownloadingPaused";
        case Status::kComplete: return "kComplete";
        case Status::kCancelled: return "kCancelled";
        case Status::kError: return "kError";
        case Status::kNotInitialized: return "kNotInitialized";
    }
    // Reached by a value outside the enumerators, such as 7 cast to DownloadStatus. With no
    // default case, compilers can warn when a new enumerator lacks a name.
    return "unknown";
}

QXDownloadManager* QXDownloadManager::SharedManager() {
    if (QXDownloadManager* shared = sharedInstance.Get()) return shared;
    // Awake of the new component makes it the shared instance.
    engine::GameObject::Create("QXDownloadManager")->AddComponent<QXDownloadManager>();
    return sharedInstance.Get();
}

void QXDownloadManager::Awake() {
    // A later copy stops here, before it subscribes to scene changes. OnDestroy and
    // UpdateUserDownloadState compare against sharedInstance for the same reason.
    if (!engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object)) return;
    FollowSceneChanges();
}

void QXDownloadManager::FollowSceneChanges() {
    // Removing first keeps the subscription single even if this method runs again.
    engine::SceneManager::activeSceneChanged.RemoveBound(this, kSceneTag);
    engine::SceneManager::activeSceneChanged.AddBound(
        this, kSceneTag, [self = engine::Ref<QXDownloadManager>(this)](engine::Scene, engine::Scene) {
            if (QXDownloadManager* alive = self.Get()) alive->UpdateUserDownloadState();
        });
    listeningToScenes_ = true;
}

void QXDownloadManager::OnDestroy() {
    if (sharedInstance.Get() != this) return;
    // Has to run while the map is still filled and sharedInstance still points here, because the
    // save checks the one and loops over the other.
    UpdateUserDownloadState();
    if (listeningToScenes_) engine::SceneManager::activeSceneChanged.RemoveBound(this, kSceneTag);
    listeningToScenes_ = false;
    // The handlers capture a bare this, and a posted action may still hold a client after the map
    // is cleared. Unbinding first keeps such a client from calling into a destroyed manager.
    for (auto& [id, client] : downloadClients) {
        client->OnProgressUpdated.RemoveBound(this, kProgressTag);
        client->OnInitialStateUpdated.RemoveBound(this, kStateTag);
        client->OnDownloadCompleted.RemoveBound(this, kCompleteTag);
        client->OnDownloadFailed.RemoveBound(this, kFailedTag);
    }
    downloadClients.clear();
}

void QXDownloadManager::OnApplicationFocus(bool) { UpdateUserDownloadState(); }

// Where a system ends paused applications without a quit call, this is the last chance to save.
void QXDownloadManager::OnApplicationPause(bool) { UpdateUserDownloadState(); }

void QXDownloadManager::OnApplicationQuit() { UpdateUserDownloadState(); }

// The pointer is borrowed from the map. It must be looked up again after anything that can erase
// the entry, such as a retry in StartDownload or a listener that calls DeleteContentData.
QXDownloadManager::QXDownloadClient* QXDownloadManager::FindClient(const std::string& id) const {
    auto found = downloadClients.find(id);
    return found == downloadClients.end() ? nullptr : found->second.get();
}

void QXDownloadManager::SubscribeProgressAndState(QXDownloadClient& client) {
    // Init may run repeatedly for one id, so the old handler goes first; otherwise each progress
    // report would be forwarded twice after a second Init. This also restores handlers taken off
    // by unRegisterClientCallBacks.
    client.OnProgressUpdated.RemoveBound(this, kProgressTag);
    client.OnProgressUpdated.AddBound(this, kProgressTag, [this](std::string id, float progress, bool flag) {
        OnClientProgressUpdate(id, progress, flag);
    });
    client.OnInitialStateUpdated.RemoveBound(this, kStateTag);
    client.OnInitialStateUpdated.AddBound(this, kStateTag, [this](std::string id) { OnClientInitialStateUpdate(id); });
}

void QXDownloadManager::Init(const std::string& id, const std::string& url, const std::string& savePath,
                             const std::string& fileName, int chunkSize) {
    if (QXDownloadClient* existing = FindClient(id)) {
        SubscribeProgressAndState(*existing);
        return;
    }
    std::shared_ptr<QXDownloadClient> client = QXDownloadClient::Create(id, url, savePath, fileName, chunkSize);
    // Create has already set the first status and raised its event before any handler is bound, so
    // after Init the state is read with GetStatus.
    SubscribeProgressAndState(*client);
    // Completion and failure are bound once, when the client is made. The handlers take the id by
    // value, so it stays usable after a listener has dropped the client.
    client->OnDownloadCompleted.AddBound(this, kCompleteTag,
                                         [this](std::string doneId) { OnClientDownloadComplete(doneId); });
    client->OnDownloadFailed.AddBound(this, kFailedTag,
                                      [this](std::string failedId) { OnClientDownloadFailed(failedId); });
    downloadClients[id] = std::move(client);
}

void QXDownloadManager::StartDownload(const std::string& id) {
    QXDownloadClient* client = FindClient(id);
    if (!client) return;
    if (client->Status() == Status::kError) {
        // A failed download is tried again from a fresh client, as after a restart: it re-reads the saved
        // package and the file's presence, and nothing of the failed service's state carries over.
        const std::string url = client->url, savePath = client->savePath, fileName = client->fileName;
        const int chunks = client->downloadManager->chunkDownloadSize;
        // The copies above must come first: erasing can destroy the client they are read from, and
        // the old pointer is not used again.
        downloadClients.erase(id);
        Init(id, url, savePath, fileName, chunks);
        client = FindClient(id);
        if (!client) return;
    }
    // A fresh client whose target file exists is kComplete and ends here. A cancelled client also
    // ends here until ResetDownload puts it back to kIdle.
    if (client->Status() != Status::kIdle) return;
    // From here a repeated StartDownload finds kDownloading and returns at the check above, so it
    // does not begin a second transfer.
    client->SetStatus(Status::kDownloading);
    client->downloadManager->DownloadFileAsync(client->url);
}

void QXDownloadManager::Pause(const std::string& id) {
    QXDownloadClient* client = FindClient(id);
    // Only a running download pauses: a client that never started (or has ended) keeps its state, so a
    // later start request still begins it.
    if (!client || client->Status() != Status::kDownloading || client->downloadManager->GetpauseStatus()) return;
    // The downloader can be finished while the status still reads kDownloading, because the client
    // sets kComplete in an action posted for later. The status is brought up to date here instead
    // of pausing a finished file.
    if (client->downloadManager->isCompleted) {
        client->SetStatus(Status::kComplete);
        return;
    }
    client->downloadManager->PauseDownload();
    // Read back from the downloader rather than assumed, so a pause that did not take effect
    // leaves kDownloading.
    client->SetStatus(client->downloadManager->GetpauseStatus() ? Status::kDownloadingPaused : Status::kDownloading);
    // A paused download keeps its package, also through a crash.
    client->SavePackage();
}

void QXDownloadManager::Resume(const std::string& id) {
    QXDownloadClient* client = FindClient(id);
    // Asks the downloader's pause flag, not the stored status.
    if (!client || !client->downloadManager->GetpauseStatus()) return;
    if (client->downloadManager->isCompleted) {
        client->SetStatus(Status::kComplete);
        return;
    }
    client->downloadManager->ResumeDownload();
    client->SetStatus(client->downloadManager->GetpauseStatus() ? Status::kDownloadingPaused : Status::kDownloading);
}

void QXDownloadManager::Stop(const std::string& id) {
    if (QXDownloadClient* client = FindClient(id)) client->Stop();
}

void QXDownloadManager::PauseAll(const std::vector<std::string>& ids) {
    ApplyToUnfinished(ids, [](VorrelDownloader& downloader) { downloader.PauseDownload(); });
}

void QXDownloadManager::ResumeAll(const std::vector<std::string>& ids) {
    ApplyToUnfinished(ids, [](VorrelDownloader& downloader) { downloader.ResumeDownload(); });
}

void QXDownloadManager::ApplyToUnfinished(const std::vector<std::string>& ids,
                                          const std::function<void(VorrelDownloader&)>& action) {
    // Given a, b and c, where b has no client and c is finished, a alone gets the action; c just
    // has its status set to kComplete.
    for (const std::string& id : ids) {
        QXDownloadClient* client = FindClient(id);
        if (!client) continue;
        if (client->downloadManager->isCompleted) {
            client->SetStatus(Status::kComplete);
            continue;
        }
        action(*client->downloadManager);
        client->SetStatus(client->downloadManager->GetpauseStatus() ? Status::kDownloadingPaused
                                                                    : Status::kDownloading);
    }
}

Status QXDownloadManager::GetStatus(const std::string& id) const {
    QXDownloadClient* client = FindClient(id);
    return client ? client->Status() : Status::kNotInitialized;
}

float QXDownloadManager::GetProgress(const std::string& id) const {
    QXDownloadClient* client = FindClient(id);
    // Below the range of real percentages, so a missing client cannot be mistaken for a download
    // at 0.
    return client ? client->downloadManager->Progress : -1.0f;
}

void QXDownloadManager::ResetDownload(const std::string& id) {
    // Changes the status alone: the downloader, its parts and the saved package are not touched.
    if (QXDownloadClient* client = FindClient(id)) client->SetIdle();
}

void QXDownloadManager::DeleteContentData(const std::string& id, bool deleteTable) {
    if (deleteTable) {
        // A failed delete is logged and not reported to the caller. The client stays in the map
        // either way, so removing both the row and the client takes two calls.
        if (auto deleted = DatabaseManager::DeleteManageDownloadChunksData(id); !deleted)
            engine::Debug::LogWarning("QXDownloadManager: could not delete the saved download state of " + id + ": " +
                                      deleted.error());
        return;
    }
    downloadClients.erase(id);
}

void QXDownloadManager::unRegisterClientCallBacks(const std::string& id) {
    QXDownloadClient* client = FindClient(id);
    if (!client) return;
    // A later Init for the same id binds both again.
    client->OnProgressUpdated.RemoveBound(this, kProgressTag);
    client->OnInitialStateUpdated.RemoveBound(this, kStateTag);
}

void QXDownloadManager::UpdateUserDownloadState() {
    if (sharedInstance.Get() != this) return;
    for (auto& [id, client] : downloadClients) client->SavePackage();
}

void QXDownloadManager::OnClientProgressUpdate(const std::string& id, float progress, bool flag) {
    OnUpdatedProgress.Invoke(id, progress, flag);
}

void QXDownloadManager::OnClientInitialStateUpdate(const std::string& id) { OnInitialStateUpdated.Invoke(id); }

void QXDownloadManager::OnClientDownloadComplete(const std::string& id) {
    // Listeners may drop the client (DeleteContentData(id, false)); the posting action keeps it alive
    // until its event has run, and nothing below touches it when it is gone.
    OnDownloadComplete.Invoke(id);
    UpdateUserDownloadState();
    // Looked up again because a listener may have erased or replaced the client. Unbinding stops
    // this client from announcing completion a second time.
    if (QXDownloadClient* client = FindClient(id)) client->OnDownloadCompleted.RemoveBound(this, kCompleteTag);
}

// The failed client stays in the map as kError until StartDownload replaces it, so its handler is
// left bound.
void QXDownloadManager::OnClientDownloadFailed(const std::string& id) { OnDownloadFailed.Invoke(id); }
