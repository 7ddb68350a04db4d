/*
 * Decides which downloads may run, hands them to one of two back ends and reacts to what the back
 * ends report. Awake fixes the back end, and most methods branch on that flag. Requests enter
 * through StartDownloadingContent, which either takes a slot in ActiveList or appends the id to
 * DownloadingQueue. Stopping, completing and failing all release the slot first and then call
 * ResumeQueuedDownloads, which fills free slots from the front of the queue. Reports come back
 * through tagged event subscriptions whose handlers hold a Ref and check that the manager is still
 * alive. Initialize has to come before a start, because it creates or prepares the client the
 * start looks up.
 */
#include "catalog/QueuedDownloadManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DownloadBackGroundClient.h"
#include "catalog/DownloadItemId.h"
#include "framework/InternetChecker.h"
#include "framework/PopUpManagerScript.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"

namespace {

using Status = QXDownloadManager::DownloadStatus;

// Handler tags of the subscriptions this manager makes.
constexpr std::uintptr_t kProgressTag = 11;
// The progress, complete and failed tags serve both back ends. Each event keeps its own handlers,
// so reusing a value across events causes no clash, but a removal must pass the same owner and tag
// as the matching addition.
constexpr std::uintptr_t kCompleteTag = 12;
constexpr std::uintptr_t kStateTag = 13;
constexpr std::uintptr_t kFailedTag = 14;

std::out_of_range NoClient(const std::string& id) { return std::out_of_range("No download client for " + id); }

}  // namespace

// Resets only the statics; the queue, the active list and the client map belong to the instance
// and are untouched.
void QueuedDownloadManager::ResetForTests() {
    sharedInstance = {};
    OnCompleteCallBack.Clear();
    ProgressCallback.Clear();
    AllDownlaodedUrl.clear();
}

// Reads the remote record afresh on each call, whereas the member DownloadCoroutineManagerStatus
// keeps what Awake found. The instance methods branch on the member, so a later change of the
// record does not switch a running manager.
bool QueuedDownloadManager::GetDownloadCoroutineManagerStatus() {
    TitleDataManager* titleData = TitleDataManager::SharedManager();
    if (!titleData || !titleData->ShiftDownloadModule()) return true;
    auto status = titleData->ShiftDownloadModule()->ParseStatus();
    return status ? *status : true;
}

void QueuedDownloadManager::Awake() {
    // A duplicate leaves here before it reads the configuration or subscribes, so only the kept
    // instance hears the back end.
    if (!engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object)) return;
    ReadConfiguration();
    // The configuration must be read first, since this flag comes from it. Completion, state and
    // failure are subscribed once here for the manager's life; progress is left to Initialize
    // because Release removes it again. The simple client needs nothing here, as its events belong
    // to the per-item clients.
    if (!DownloadCoroutineManagerStatus) {
        QXDownloadManager* chunked = QXDownloadManager::SharedManager();
        auto self = engine::Ref<QueuedDownloadManager>(this);
        chunked->OnDownloadComplete.RemoveBound(this, kCompleteTag);
        // The event passes the id by value, so the reference given to OnDownloadCompleted stays
        // valid even when that method destroys a client or erases map entries.
        chunked->OnDownloadComplete.AddBound(this, kCompleteTag, [self](std::string id) {
            if (QueuedDownloadManager* alive = self.Get()) alive->OnDownloadCompleted(id);
        });
        chunked->OnInitialStateUpdated.RemoveBound(this, kStateTag);
        chunked->OnInitialStateUpdated.AddBound(this, kStateTag, [self](std::string id) {
            if (QueuedDownloadManager* alive = self.Get()) alive->OnInitialStateUpdated(id);
        });
        chunked->OnDownloadFailed.RemoveBound(this, kFailedTag);
        chunked->OnDownloadFailed.AddBound(this, kFailedTag, [self](std::string id) {
            if (QueuedDownloadManager* alive = self.Get()) alive->OnDownloadFailed(id);
        });
    }
}

void QueuedDownloadManager::OnDestroy() {
    // Looks at the existing instance and accepts that there may be none, because the chunked
    // manager can be gone before this object during teardown.
    if (QXDownloadManager* chunked = QXDownloadManager::sharedInstance.Get()) {
        chunked->OnDownloadComplete.RemoveBound(this, kCompleteTag);
        chunked->OnInitialStateUpdated.RemoveBound(this, kStateTag);
        chunked->OnUpdatedProgress.RemoveBound(this, kProgressTag);
        chunked->OnDownloadFailed.RemoveBound(this, kFailedTag);
    }
    // Clients live on their own game objects and can outlast this manager, so its handlers are
    // taken off each one that is still alive.
    for (auto& [id, client] : DownloadBackGroundClients) {
        if (DownloadBackGroundClient* alive = client.Get()) {
            alive->DownloadingProgress.RemoveBound(this, kProgressTag);
            alive->CompletionCallBack.RemoveBound(this, kCompleteTag);
            alive->DownloadFailed.RemoveBound(this, kFailedTag);
        }
    }
}

// Stores the fallback values first, so each early exit or parse failure leaves a usable
// configuration. Status and limit are parsed independently: with an unreadable status and a limit
// of 3, the result is the simple client with three slots.
void QueuedDownloadManager::ReadConfiguration() {
    DownloadCoroutineManagerStatus = true;
    limitingDownloadingCount = kFallbackDownloadLimit;
    TitleDataManager* titleData = TitleDataManager::SharedManager();
    if (!titleData || !titleData->ShiftDownloadModule()) {
        engine::Debug::LogWarning(
            "QueuedDownloadManager: no ShiftDownloadModule in the remote configuration; using "
            "the simple download client and a limit of " +
            std::to_string(kFallbackDownloadLimit));
        return;
    }
    const ShiftDownloadModule& module = *titleData->ShiftDownloadModule();
    if (auto status = module.ParseStatus())
        DownloadCoroutineManagerStatus = *status;
    else
        engine::Debug::LogWarning("QueuedDownloadManager: ShiftDownloadModule status cannot be read (" +
                                  status.error() + "); using the simple download client");
    if (auto limit = module.ParseDownloadLimit())
        limitingDownloadingCount = *limit;
    else
        engine::Debug::LogWarning("QueuedDownloadManager: ShiftDownloadModule downloadLimit cannot be read (" +
                                  limit.error() + "); using a limit of " + std::to_string(kFallbackDownloadLimit));
}

// Gives nullptr both for an id that was never registered and for an entry whose client has since
// been destroyed, so callers need one check for the two cases.
DownloadBackGroundClient* QueuedDownloadManager::FindClient(const std::string& id) const {
    auto found = DownloadBackGroundClients.find(id);
    return found == DownloadBackGroundClients.end() ? nullptr : found->second.Get();
}

bool QueuedDownloadManager::IsActive(const std::string& id) const {
    return std::find(ActiveList.begin(), ActiveList.end(), id) != ActiveList.end();
}

// Removes every occurrence and does nothing for an id that is not active, so callers may release a
// slot without checking first.
void QueuedDownloadManager::RemoveActive(const std::string& id) {
    ActiveList.erase(std::remove(ActiveList.begin(), ActiveList.end(), id), ActiveList.end());
}

// Removing before adding keeps a single handler however many items are initialized. With five
// episodes registered, a progress report still arrives once, and the id it carries tells which
// item it concerns.
void QueuedDownloadManager::SubscribeChunkedProgress() {
    QXDownloadManager* chunked = QXDownloadManager::SharedManager();
    chunked->OnUpdatedProgress.RemoveBound(this, kProgressTag);
    chunked->OnUpdatedProgress.AddBound(
        this, kProgressTag, [self = engine::Ref<QueuedDownloadManager>(this)](std::string id, float p, bool f) {
            if (QueuedDownloadManager* alive = self.Get()) alive->OnProgressUpdated(id, p, f);
        });
}

// Prepares an item without starting it or taking a slot. It may be called again for the same id:
// the id is listed once, a live client is reused, and its subscriptions are replaced rather than
// doubled.
void QueuedDownloadManager::Initialize(const std::string& id, const std::string& url, const std::string& path,
                                       const std::string& filename, int chunkSize) {
    // The id names the item's file and its saved progress: one that could leave the app data folder is
    // never registered.
    if (!DownloadItemId::CheckSafe(id, "QueuedDownloadManager")) return;
    // These two hold only the values of the latest registration; the back end receives its own
    // per-item values through Init.
    downloadURL = url;
    downloadPath = path;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);

    if (!DownloadCoroutineManagerStatus) {
        QXDownloadManager::SharedManager()->Init(id, url, path, filename, chunkSize);
        SubscribeChunkedProgress();
        return;
    }
    DownloadBackGroundClient* client = FindClient(id);
    // Also true when the map still has the id but its client was destroyed; the assignment below
    // then overwrites the stale entry.
    if (!client) {
        engine::GameObject* host = engine::GameObject::Create("DownloadClient");
        DownloadingOBJ = engine::Ref<engine::GameObject>(host);
        client = host->AddComponent<DownloadBackGroundClient>();
        DownloadBackGroundClients[id] = engine::Ref<DownloadBackGroundClient>(client);
    }
    _downloadBackGroundClient = engine::Ref<DownloadBackGroundClient>(client);
    // Runs for a reused client too, so a repeated registration passes on the current url and path.
    client->Init(id, url, path);
    // Once per client, however often the item is registered.
    auto self = engine::Ref<QueuedDownloadManager>(this);
    client->DownloadingProgress.RemoveBound(this, kProgressTag);
    client->DownloadingProgress.AddBound(this, kProgressTag, [self](std::string itemId, float p, bool f) {
        if (QueuedDownloadManager* alive = self.Get()) alive->OnProgressUpdated(itemId, p, f);
    });
    client->CompletionCallBack.RemoveBound(this, kCompleteTag);
    client->CompletionCallBack.AddBound(this, kCompleteTag, [self](std::string itemId) {
        if (QueuedDownloadManager* alive = self.Get()) alive->OnDownloadCompleted(itemId);
    });
    client->DownloadFailed.RemoveBound(this, kFailedTag);
    client->DownloadFailed.AddBound(this, kFailedTag, [self](std::string itemId) {
        if (QueuedDownloadManager* alive = self.Get()) alive->OnDownloadFailed(itemId);
    });
}

void QueuedDownloadManager::StartDownloadingContent(const std::string& itemID) {
    if (!DownloadItemId::CheckSafe(itemID, "QueuedDownloadManager")) return;
    // Raised before the limit is checked, so subscribers hear of each accepted request, whether
    // the item starts now, waits, or was already active.
    OnQueuedAction.Invoke(itemID);
    // The item is added first and counted afterwards, so one that already holds a slot is not
    // counted twice. With a limit of 2 and A and B active, a request for C makes three, so C is
    // taken out again and queued; a repeated request for A leaves the count at two and goes on to
    // the back end.
    if (!IsActive(itemID)) ActiveList.push_back(itemID);
    if (static_cast<int>(ActiveList.size()) > limitingDownloadingCount) {
        RemoveActive(itemID);
        engine::Debug::Log("Download Cannot be Started Because there are " + std::to_string(ActiveList.size()) +
                           " Downloads in progress");
        engine::Debug::Log("Active Downloads have to be less than " + std::to_string(limitingDownloadingCount));
        // A waiting item keeps its original place when it is asked for again; a second entry would
        // make it start twice.
        if (IFExistsInQueue(itemID)) {
            engine::Debug::Log("Download " + itemID + " already in the Queue");
        } else {
            engine::Debug::Log("Download " + itemID + " added in the Queue");
            DownloadingQueue.push_back(itemID);
        }
        return;
    }
    if (!DownloadCoroutineManagerStatus) {
        QXDownloadManager* chunked = QXDownloadManager::SharedManager();
        // The chunked manager needs a fresh start or a resume depending on where the item stands.
        // In the remaining states, such as an item already downloading, the request changes
        // nothing.
        switch (chunked->GetStatus(itemID)) {
            case Status::kIdle:
            case Status::kCancelled:
            case Status::kError: chunked->StartDownload(itemID); break;
            case Status::kDownloadingPaused: chunked->Resume(itemID); break;
            default: break;
        }
        return;
    }
    if (DownloadBackGroundClient* client = FindClient(itemID)) {
        InternetChecker::RegisterForInternetConnectivityCallbacks();
        client->StartDownloadingContent(itemID);
    }
}

// Frees the slot before the queue is advanced; in the other order the list would still look full.
// With a limit of 1, A running and B waiting, stopping A empties ActiveList and B starts at once.
// A is not put back in the queue, so it needs a new request to continue.
void QueuedDownloadManager::StopDownloading(const std::string& id) {
    RemoveActive(id);
    if (!DownloadCoroutineManagerStatus) {
        QXDownloadManager::SharedManager()->Pause(id);
    } else if (DownloadBackGroundClient* client = FindClient(id)) {
        client->StopDownloading(id);
    }
    ResumeQueuedDownloads(DownloadingQueue);
}

// Works as a toggle. The url and path arguments are ignored, because the back end already has them
// from Initialize.
void QueuedDownloadManager::ButtonClickForDonwloading(const std::string& id, const std::string&, const std::string&) {
    if (DownloadCoroutineManagerStatus) {
        try {
            // GetDownloadClient throws for an id without a client; the handler below turns that
            // into a log line, so a tap on an unregistered item does not let an exception escape.
            if (GetDownloadClient(id).isPlaying)
                StopDownloading(id);
            else
                StartDownloadingContent(id);
        } catch (const std::exception& error) {
            engine::Debug::LogError(error.what());
        }
        return;
    }
    // A chunked item in a state not listed here ignores the tap.
    switch (GetStatus(id)) {
        case Status::kIdle:
        case Status::kDownloadingPaused:
        case Status::kCancelled:
        case Status::kError: StartDownloadingContent(id); break;
        case Status::kDownloading: StopDownloading(id); break;
        default: break;
    }
}

void QueuedDownloadManager::ResumeDownloadingContent(const std::string& itemID, const std::string&,
                                                     const std::string&) {
    // With the simple client a resume is an ordinary start request, so it obeys the limit and may
    // end up waiting in the queue.
    if (DownloadCoroutineManagerStatus)
        StartDownloadingContent(itemID);
    else
        QXDownloadManager::SharedManager()->Resume(itemID);
}

void QueuedDownloadManager::ResumeDownloading(const std::string& id) { QXDownloadManager::SharedManager()->Resume(id); }

// Fills free slots in first-in, first-out order. With a limit of 2, one active item and C and D
// waiting, C is started and D stays, because the count has reached 2. An empty queue returns
// before connectivity callbacks are registered.
void QueuedDownloadManager::ResumeQueuedDownloads(std::deque<std::string>& queue) {
    if (queue.empty()) return;
    InternetChecker::RegisterForInternetConnectivityCallbacks();
    // Both conditions are read again on each turn, so the loop stays correct if starting an item
    // leads back into this manager and changes the list or the queue.
    while (static_cast<int>(ActiveList.size()) < limitingDownloadingCount && !queue.empty()) {
        // Must be a copy, since pop_front destroys the element a reference would point to. Popping
        // before the start also keeps a nested call from picking the same item.
        const std::string id = queue.front();
        queue.pop_front();
        if (!IsActive(id)) ActiveList.push_back(id);
        if (!DownloadCoroutineManagerStatus) {
            QXDownloadManager* chunked = QXDownloadManager::SharedManager();
            const Status status = chunked->GetStatus(id);
            // A failed item is tried again, as a start request would.
            if (status == Status::kIdle || status == Status::kError)
                chunked->StartDownload(id);
            else if (status == Status::kDownloadingPaused)
                chunked->Resume(id);
        } else if (DownloadBackGroundClient* client = FindClient(id)) {
            client->StartDownloadingContent(id);
        }
        // Tells subscribers that a waiting item was taken from the queue without a tap, so they
        // can redraw it.
        SpriteUpdate.Invoke(id);
    }
}

// Common exit for progress from both back ends; the failure path also uses it, with the flag set
// to false.
void QueuedDownloadManager::OnProgressUpdated(const std::string& id, float progress, bool status) {
    if (!ProgressCallback.Empty()) ProgressCallback.Invoke(id, progress, status);
}

// Records the item, tells subscribers, frees the slot, cleans up the back end and then advances
// the queue. Database errors are only logged, so a failed record does not block the later steps.
void QueuedDownloadManager::OnDownloadCompleted(const std::string& id) {
    // The file is in place whatever the network says now: dropping the completion would hold the item's
    // slot and the queue until a screen noticed. Every step runs, offline too.
    if (InternetChecker::InternetReachability() == 0)
        engine::Debug::Log("QueuedDownloadManager: " + id + " completed while offline; recording it now");

    // The account and profile as they are now, at completion.
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    // Without an account or an email the record is kept under an empty email together with the
    // profile index.
    const std::string email = account && account->email ? *account->email : std::string();
    const int profile = PlayerDataManager::CurrentPlayerProfileIndex;
    auto downloaded = DatabaseManager::GetDownloadedCatalogBundle(email, profile);
    // If the list cannot be read, no row is written, because there is no way to tell whether the
    // item is already in it.
    if (!downloaded) {
        engine::Debug::LogWarning("QueuedDownloadManager: could not read the downloaded list: " + downloaded.error());
    } else if (std::find(downloaded->begin(), downloaded->end(), id) == downloaded->end()) {
        if (auto added = DatabaseManager::SetManageDownloadData(email, profile, id); !added)
            engine::Debug::LogWarning("QueuedDownloadManager: could not record the download of " + id + ": " +
                                      added.error());
    }
    // Runs while the item still holds its slot. With a limit of 1, a subscriber that requests B as
    // A completes sees B queued; A's slot is then released and the last step starts B.
    OnCompleteCallBack.Invoke(id);
    RemoveActive(id);
    if (!DownloadCoroutineManagerStatus) {
        QXDownloadManager::SharedManager()->DeleteContentData(id, false);
    } else if (DownloadBackGroundClient* client = FindClient(id)) {
        // The key named after the id is dropped and the change saved, so no stored state of the
        // finished item remains under it.
        engine::Preferences::DeleteKey(id);
        (void)engine::Preferences::Save();
        // Unsubscribing comes before the client is destroyed, so nothing it raises while shutting
        // down gets back here. Erasing the entry makes FindClient return nullptr, and a later
        // Initialize creates a new client.
        client->DownloadingProgress.RemoveBound(this, kProgressTag);
        client->CompletionCallBack.RemoveBound(this, kCompleteTag);
        client->DownloadFailed.RemoveBound(this, kFailedTag);
        client->DestroyClient();
        DownloadBackGroundClients.erase(id);
    }
    // Comes before the queue is advanced, because ResumeQueuedDownloads registers again when items
    // are waiting. In the other order this call would follow that new registration.
    InternetChecker::UnRegisterForInternetConnectivityCallbacks();
    ResumeQueuedDownloads(DownloadingQueue);
}

void QueuedDownloadManager::OnDownloadFailed(const std::string& id) {
    // Told to the screens through the flag their contract already knows (they ignore false reports), so
    // no subscriber takes it for progress; the item gives its slot to the oldest waiting one.
    float shown = 0.0f;
    // The last percentage is read first. The simple client's value is capped at kShownProgressCap,
    // and a negative value from the chunked manager is raised to 0.
    if (DownloadCoroutineManagerStatus) {
        if (DownloadBackGroundClient* client = FindClient(id))
            shown = std::min(client->GetCurrentProgress(), DownloadBackGroundClient::kShownProgressCap);
    } else if (QXDownloadManager* chunked = QXDownloadManager::sharedInstance.Get()) {
        shown = std::max(0.0f, chunked->GetProgress(id));
    }
    engine::Debug::LogWarning("QueuedDownloadManager: the download of " + id + " failed; its slot is free");
    // The slot is released before the report, so a subscriber that retries from its callback finds
    // room instead of being counted against its own failed attempt.
    RemoveActive(id);
    OnProgressUpdated(id, shown, false);
    ResumeQueuedDownloads(DownloadingQueue);
}

void QueuedDownloadManager::OnInitialStateUpdated(const std::string& id) {
    engine::Debug::Log("The Initial state is " + id);
}

// Answers from the chunked manager alone; kNotInitialized is returned when that manager does not
// exist.
QXDownloadManager::DownloadStatus QueuedDownloadManager::GetStatus(const std::string& id) const {
    QXDownloadManager* chunked = QXDownloadManager::sharedInstance.Get();
    return chunked ? chunked->GetStatus(id) : Status::kNotInitialized;
}

bool QueuedDownloadManager::IsPlaying(const std::string& id) const {
    // With the simple client, an id without a live client counts as not playing and does not
    // throw.
    if (DownloadCoroutineManagerStatus) {
        DownloadBackGroundClient* client = FindClient(id);
        return client && client->isPlaying;
    }
    return GetStatus(id) != Status::kDownloadingPaused;
}

// Returns -1 when the chunked manager does not exist, which callers must tell apart from a real
// percentage.
float QueuedDownloadManager::GetCurrentProgress(const std::string& id) const {
    if (DownloadCoroutineManagerStatus) return GetDownloadClient(id).GetCurrentProgress();
    QXDownloadManager* chunked = QXDownloadManager::sharedInstance.Get();
    return chunked ? chunked->GetProgress(id) : -1.0f;
}

// Tracked by the simple client only, so the chunked back end always gives false.
bool QueuedDownloadManager::HasStartedDownload(const std::string& id) const {
    if (!DownloadCoroutineManagerStatus) return false;
    try {
        return GetDownloadClient(id).hasStartedDownload;
    } catch (const std::exception& error) {
        engine::Debug::LogError(error.what());
        return false;
    }
}

bool QueuedDownloadManager::IFExistsInQueue(const std::string& id) const {
    return std::find(DownloadingQueue.begin(), DownloadingQueue.end(), id) != DownloadingQueue.end();
}

bool QueuedDownloadManager::IsDownloadClientExists(const std::string& id) const { return FindClient(id) != nullptr; }

// Returns a reference and so cannot signal absence with nullptr; callers that cannot be sure of
// the client should ask IsDownloadClientExists first or catch the exception.
DownloadBackGroundClient& QueuedDownloadManager::GetDownloadClient(const std::string& id) const {
    DownloadBackGroundClient* client = FindClient(id);
    if (!client) throw NoClient(id);
    return *client;
}

// The file is checked first, so an existing file wins even while a client is registered.
// Downloading here means that a client exists, not that data is moving. The error_code overload
// makes a path that cannot be examined count as absent instead of throwing.
DownloadStatusState QueuedDownloadManager::GetDownloadingStatus(const std::string& itemID,
                                                                const std::string& FileLocation) const {
    std::error_code ec;
    if (!FileLocation.empty() && std::filesystem::exists(FileLocation, ec)) return DownloadStatusState::Downloaded;
    return FindClient(itemID) ? DownloadStatusState::Downloading : DownloadStatusState::Default;
}

// Ends a screen's use of the chunked manager. Completion and failure subscriptions from Awake
// stay, so running items still finish and the queue still advances; the next Initialize restores
// the progress relay.
void QueuedDownloadManager::Release() {
    if (DownloadCoroutineManagerStatus) return;
    QXDownloadManager* chunked = QXDownloadManager::SharedManager();
    for (const std::string& id : ids) chunked->unRegisterClientCallBacks(id);
    ids.clear();
    chunked->OnUpdatedProgress.RemoveBound(this, kProgressTag);
}

void QueuedDownloadManager::DeleteAssets(const std::string& id) {
    if (!DownloadCoroutineManagerStatus)
        QXDownloadManager::SharedManager()->DeleteContentData(id, true);
    else
        DownloadBackGroundClients.erase(id);
}

// Has no effect with the simple client.
void QueuedDownloadManager::ResetStatus(const std::string& id) {
    if (!DownloadCoroutineManagerStatus) QXDownloadManager::SharedManager()->ResetDownload(id);
}

void QueuedDownloadManager::OnComplete(const std::string& id) { DownloadBackGroundClients.erase(id); }

void QueuedDownloadManager::SpawnInternetPopUp() {
    // Searches by tag rather than by noInternetPopUp, so a popup created elsewhere also prevents a
    // second one.
    if (engine::GameObject::FindWithTag(kNoInternetPopUpTag)) return;
    // Through the popup factory's layer when the scene has one; a bare scene copies the template here.
    if (PopUpManagerScript::Instance()) {
        noInternetPopUp =
            engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::NoInternetPopUp, gameObject()));
        return;
    }
    engine::GameObject* popupTemplate = engine::Resources::Load<engine::GameObject>(kNoInternetPopUpTemplate);
    if (!popupTemplate) {
        engine::Debug::LogError(std::string("No no-internet popup: the template ") + kNoInternetPopUpTemplate +
                                " is missing");
        return;
    }
    // The copy is placed under this object's transform and remembered, so that
    // DeleteNointernetPopUp can find it.
    noInternetPopUp = engine::Ref<engine::GameObject>(engine::Instantiate(popupTemplate, transform()));
}

void QueuedDownloadManager::DeleteNointernetPopUp() {
    // The Ref yields nothing if no popup was made or it is already gone, so calling this without a
    // popup is harmless.
    if (engine::GameObject* popup = noInternetPopUp.Get()) engine::Object::Destroy(popup);
}
