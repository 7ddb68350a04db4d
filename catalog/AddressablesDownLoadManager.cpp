/*
 * Decides whether a title is downloaded or opened, and keeps the records that decision rests on.
 * DownloadOrPlayRoutine compares the stored version with the server's and looks the title up among
 * the child's downloads, then either starts the client held for the item id or loads the scene.
 * Clients report to handlers here, which pass the news to subscribers, drop the client's entry
 * and, on success, write the version and the download to the database. LoadSceneRoutine loads the
 * scene inactive, records the play, activates it and follows scene unloads so that UnloadScene can
 * release the handle. Initialize should run for an id before its download is asked for.
 */
#include "catalog/AddressablesDownLoadManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/Bundle_VersionDataGroup.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "backend/ZorlaAnalytics.h"
#include "catalog/BundleType.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace {

constexpr std::uintptr_t kUnloadTag = 0x4144;  // identifies this manager's scene-unloaded entry
constexpr const char* kToggleShouldReturnMethod = "ToggleShouldReturn";
constexpr const char* kHideLoadingViewMethod = "HideLoadingView";

// Uses the enum value as an index, so the names must stand in the order of the BundleType values,
// counted from 0.
std::string TypeName(const QX::CatalogBundle& bundle) {
    return std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle.ClassType())]);
}

// The account key and child profile index downloads are recorded under; nothing without an account record.
struct ChildKey {
    std::string email;
    int profileIndex = 0;
};

// Downloads are listed per e-mail and profile index, so two children on one account have separate
// lists. A missing account is an error the caller must handle, while a missing e-mail is not.
engine::Result<ChildKey> CurrentChild() {
    const std::shared_ptr<PlayerAccountInfo> account = PlayerDataManager::PlayerAccountInfo;
    if (!account) return engine::Error("no account is loaded");
    // An account without an e-mail (a device login) is recorded under the empty text, read and written alike.
    return ChildKey{account->email.value_or(std::string()), PlayerDataManager::CurrentPlayerProfileIndex};
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void AddressablesDownLoadManager::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered = engine::MethodRegistry::Register<AddressablesDownLoadManager>(
                                       kToggleShouldReturnMethod, &AddressablesDownLoadManager::ToggleShouldReturn) &&
                                   engine::MethodRegistry::Register<AddressablesDownLoadManager>(
                                       kHideLoadingViewMethod, &AddressablesDownLoadManager::HideLoadingView);
    (void)registered;
}

void AddressablesDownLoadManager::Awake() {
    RegisterMethods();
    // Only the first manager becomes sharedInstance; the static handlers and the retry reach the
    // manager through it.
    engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object);
}

void AddressablesDownLoadManager::OnDestroy() {
    if (followsSceneUnloads_) {
        engine::SceneManager::sceneUnloaded.RemoveBound(this, kUnloadTag);
        followsSceneUnloads_ = false;
    }
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (sharedInstance.Get() == this) sharedInstance.Reset();
}

// Empties the tables, the subscriber lists and the shared reference. Client objects that still
// exist are not destroyed here, only forgotten.
void AddressablesDownLoadManager::ResetForTests() {
    DownloadBackGroundClients.clear();
    ProgressCallback.Clear();
    OnCompleteCallBack.Clear();
    OnFailedCallBack.Clear();
    OnSceneLoadFailedCallBack.Clear();
    pendingVersions_.clear();
    isSceneLoadedAdditively_ = false;
    sharedInstance.Reset();
}

// ---------------------------------------------------------------- clients

void AddressablesDownLoadManager::Initialize(const std::string& id, const std::string& key) {
    // A live client for the id is reused as it is: its scene key stays and no handlers are added,
    // so its reports do not double. An entry whose client has been destroyed counts as absent and
    // is overwritten below.
    if (auto found = DownloadBackGroundClients.find(id);
        found != DownloadBackGroundClients.end() && found->second.Get()) {
        _downloadBackGroundClient = found->second;
        return;
    }
    engine::GameObject* host = engine::GameObject::Create(AddressableDownloadClient::kObjectName);
    // The download has to outlive scene changes, since the user can leave the page while it runs.
    engine::Object::DontDestroyOnLoad(host);
    auto* client = host->AddComponent<AddressableDownloadClient>();
    DownloadingOBJ = engine::Ref<engine::GameObject>(host);
    _downloadBackGroundClient = engine::Ref<AddressableDownloadClient>(client);
    DownloadBackGroundClients[id] = engine::Ref<AddressableDownloadClient>(client);
    client->Initialize(id, key);
    ChainHandlers(*client);
}

// Adds one more set of handlers to a live client on each call, and a client made by Initialize
// already has its first set. An unknown id or a destroyed client is ignored.
void AddressablesDownLoadManager::RegisterCompletionMethods(const std::string& id) {
    auto found = DownloadBackGroundClients.find(id);
    if (found == DownloadBackGroundClients.end()) return;
    AddressableDownloadClient* client = found->second.Get();
    if (!client) return;
    _downloadBackGroundClient = found->second;
    ChainHandlers(*client);
}

// The handlers are tied to no manager instance, so a client's reports still arrive after the
// manager that made it is gone.
void AddressablesDownLoadManager::ChainHandlers(AddressableDownloadClient& client) {
    client.DownloadingProgress.Add(&AddressablesDownLoadManager::OnProgressUpdated);
    client.CompletionCallBack.Add(&AddressablesDownLoadManager::OnDownloadCompleted);
    client.FailureCallBack.Add(&AddressablesDownLoadManager::OnDownloadFailed);
}

// Destroying a client in mid-download makes its OnDestroy release the handle, and neither
// completion nor failure is reported for it.
void AddressablesDownLoadManager::RemoveAddressableClient(const std::string& id) {
    auto found = DownloadBackGroundClients.find(id);
    if (found == DownloadBackGroundClients.end()) return;
    if (AddressableDownloadClient* client = found->second.Get()) {
        // A client made here owns its object; leaving the empty object would pile them up across loads.
        engine::GameObject* host = client->gameObject();
        if (host && host->name() == AddressableDownloadClient::kObjectName)
            engine::Object::Destroy(host);
        else
            engine::Object::Destroy(client);
    }
    DownloadBackGroundClients.erase(found);
}

// Drops only the table entry. A client that is still running goes on and reports to the same
// handlers.
void AddressablesDownLoadManager::DeleteAddressablesfromDictionary(const std::string& id) {
    DownloadBackGroundClients.erase(id);
}

// Expects a live client under the id. Without one the start is logged as failed and a fresh client
// is tried, using sceneName, which DownloadOrPlayRoutine has set to the key of the latest request.
void AddressablesDownLoadManager::StartClient(const std::string& id) {
    auto found = DownloadBackGroundClients.find(id);
    AddressableDownloadClient* client = found == DownloadBackGroundClients.end() ? nullptr : found->second.Get();
    if (client) {
        client->DownlaodAddressables(id);
        return;
    }
    LogFailedStart(id, sceneName, "no live download client for the item");
    RetryOnFreshClient(id, sceneName);
}

void AddressablesDownLoadManager::LogFailedStart(const std::string& id, const std::string& key,
                                                 const std::string& reason) {
    engine::Debug::LogError("Queued Scene id => " + id + " and scene name =>   " + key + " Exception is " + reason);
    engine::Debug::LogError("Queued Scene " + key + " Exception is " + reason);
}

void AddressablesDownLoadManager::RetryOnFreshClient(const std::string& id, const std::string& key) {
    // The old entry has to go first, or Initialize would find a live client that could not start
    // and keep it.
    RemoveAddressableClient(id);
    AddressablesDownLoadManager* manager = sharedInstance.Get();
    if (!manager) {
        engine::Debug::LogError("AddressablesDownLoadManager: no manager to set up a fresh download client for " + id);
        return;
    }
    manager->Initialize(id, key);
    AddressableDownloadClient* fresh = DownloadBackGroundClients[id].Get();
    if (!fresh) return;
    // Calls StartDownload directly because DownlaodAddressables would come back here on failure.
    // This way a second failure is only logged and the retry cannot loop.
    if (const std::string failure = fresh->StartDownload(id); !failure.empty())
        engine::Debug::LogError("AddressablesDownLoadManager: the download of " + key +
                                " did not start again: " + failure);
}

// ---------------------------------------------------------------- handlers

void AddressablesDownLoadManager::OnProgressUpdated(const std::string& id, float fraction) {
    ProgressCallback(id, fraction);
}

void AddressablesDownLoadManager::OnDownloadCompleted(const std::string& reportedId) {
    const std::string id = reportedId;  // the handlers below may destroy whoever holds the original
    // Subscribers hear of the completion before the version and the download are written below, so
    // a database read made inside a subscriber still gives the earlier state.
    OnCompleteCallBack(id);
    DownloadBackGroundClients.erase(id);

    // The newer version becomes the stored one only now that its download is in.
    if (auto pending = pendingVersions_.find(id); pending != pendingVersions_.end()) {
        const PendingVersion version = std::move(pending->second);
        pendingVersions_.erase(pending);
        if (auto stored = DatabaseManager::ReplaceBundleLoadData(version.key, version.version); !stored) {
            engine::Debug::LogError("AddressablesDownLoadManager: the version of " + version.key +
                                    " cannot be stored: " + stored.error());
        } else if (AddressablesDownLoadManager* manager = sharedInstance.Get();
                   manager && manager->sceneName == version.key) {
            // localVersion belongs to the title last asked for, so it changes only when that is
            // the title just finished. LoadSceneRoutine writes this number back to the database,
            // and an outdated one would undo the replacement above.
            manager->localVersion = version.version;
        }
    }

    auto child = CurrentChild();
    if (!child) {
        engine::Debug::LogWarning("AddressablesDownLoadManager: the download of " + id +
                                  " is not recorded: " + child.error());
        return;
    }
    auto listed = DatabaseManager::GetDownloadedCatalogBundle(child->email, child->profileIndex);
    if (!listed) {
        engine::Debug::LogError("AddressablesDownLoadManager: the downloads of the profile cannot be read: " +
                                listed.error());
        return;
    }
    // A title downloaded again for a newer version is already in the child's list and must not be
    // added twice.
    if (std::find(listed->begin(), listed->end(), id) != listed->end()) return;
    if (auto recorded = DatabaseManager::SetManageDownloadData(child->email, child->profileIndex, id); !recorded)
        engine::Debug::LogError("AddressablesDownLoadManager: the download of " + id +
                                " is not recorded: " + recorded.error());
}

void AddressablesDownLoadManager::OnDownloadFailed(const std::string& reportedId, const std::string& reason) {
    const std::string id = reportedId;
    // The client is gone with its failure; the next attempt sets up a fresh one. The stored version stays
    // the old one, so the next attempt sees the newer server version again.
    DownloadBackGroundClients.erase(id);
    pendingVersions_.erase(id);
    OnFailedCallBack(id, reason);
}

// ---------------------------------------------------------------- versions

int AddressablesDownLoadManager::GetServerVersion(const std::string& key) {
    // Until the title data and its version table are loaded the answer is kUnlisted, the same for
    // every key.
    TitleDataManager* config = TitleDataManager::SharedManager();
    if (!config || !config->BundleVersions()) return Bundle_VersionDataGroup::kUnlisted;
    return Bundle_VersionDataGroup::ServerVersion(*config->BundleVersions(), key);
}

engine::Result<int> AddressablesDownLoadManager::GetLocalVersion(const std::string& key) {
    return DatabaseManager::GetBundleLoadData(key);
}

// Also sets localVersion as a side effect. An unreadable row counts as version 0 here, whereas
// DownloadOrPlayRoutine stops on it. A stored 4 against a server 4 gives true, against 5 false.
bool AddressablesDownLoadManager::CheckVersion(const std::string& key) {
    auto local = GetLocalVersion(key);
    if (!local)
        engine::Debug::LogError("AddressablesDownLoadManager: the stored version of " + key +
                                " cannot be read: " + local.error());
    localVersion = local.value_or(0);
    return localVersion >= GetServerVersion(key);
}

// A missing bundle, a missing account and an unreadable list all give false after a log entry, so
// to the caller they look like a title that was not downloaded.
bool AddressablesDownLoadManager::CheckIfDownloaded(const std::shared_ptr<QX::CatalogBundle>& bundle) {
    if (!bundle) {
        engine::Debug::LogError("AddressablesDownLoadManager: no bundle to look up among the downloads");
        return false;
    }
    auto child = CurrentChild();
    if (!child) {
        engine::Debug::LogError("AddressablesDownLoadManager: " + child.error());
        return false;
    }
    auto listed = DatabaseManager::GetDownloadedCatalogBundle(child->email, child->profileIndex);
    if (!listed) {
        engine::Debug::LogError(listed.error());
        return false;
    }
    return std::find(listed->begin(), listed->end(), bundle->itemId) != listed->end();
}

// ---------------------------------------------------------------- download or play

std::shared_ptr<engine::Coroutine> AddressablesDownLoadManager::DownloadorPlayAddressables(const std::string& id,
                                                                                           const std::string& key) {
    // The returned coroutine ends once a download or a scene load has been started, not when it is
    // finished; the outcome comes through the callbacks.
    return StartCoroutine(DownloadOrPlayRoutine(id, key));
}

// Three outcomes are possible. Stored 3, server 3 and the title listed for this child opens the
// scene; stored 2, server 3 clears the cache and downloads the new version; stored 3, server 3 but
// not listed downloads without a pending version, as the stored number is already right.
engine::Routine AddressablesDownLoadManager::DownloadOrPlayRoutine(std::string id, std::string key) {
    itemID = id;
    sceneName = key;
    int serverVersion = GetServerVersion(key);
    auto local = GetLocalVersion(key);
    // An unreadable version stops the routine before it has taken any handle, so nothing needs
    // releasing here.
    if (!local) {
        engine::Debug::LogError("AddressablesDownLoadManager: the stored version of " + key +
                                " cannot be read: " + local.error());
        co_return;
    }
    localVersion = *local;

    // The lookup decides nothing; it makes sure the content catalog is in before anything is asked of it.
    auto locations = engine::ContentSystem::LoadResourceLocationsAsync(key);
    co_await std::static_pointer_cast<engine::AsyncOperation>(locations);

    const bool downloaded = CheckIfDownloaded(DataControllerSynopsisScene::catalogBundle);
    // Both versions are read again because the wait above may have lasted many frames, and a
    // download or a config load could have changed them meanwhile.
    serverVersion = GetServerVersion(key);
    local = GetLocalVersion(key);
    if (!local) {
        engine::Debug::LogError("AddressablesDownLoadManager: the stored version of " + key +
                                " cannot be read: " + local.error());
        // From the lookup onwards each way out of the routine has to release locations.
        engine::ContentSystem::Release(locations);
        co_return;
    }
    localVersion = *local;

    if (localVersion >= serverVersion && downloaded) {
        // LoadScene runs as a coroutine of its own, so this routine does not wait for the scene
        // and releases the lookup straight after.
        LoadScene(key);
    } else if (localVersion < serverVersion) {
        // A newer version: the cached copy goes, and every child downloads it again. The stored row keeps
        // the old version until the download has succeeded (OnDownloadCompleted replaces it).
        auto clear = engine::ContentSystem::ClearDependencyCacheAsync(key);
        co_await std::static_pointer_cast<engine::AsyncOperation>(clear);
        engine::ContentSystem::Release(clear);
        // Must be in place before the client starts, because OnDownloadCompleted looks here for
        // the version to store.
        pendingVersions_[id] = PendingVersion{key, serverVersion};
        StartClient(id);
    } else {
        StartClient(id);
    }
    engine::ContentSystem::Release(locations);
}

// ---------------------------------------------------------------- the content scene

std::shared_ptr<engine::Coroutine> AddressablesDownLoadManager::LoadScene(const std::string& key) {
    return StartCoroutine(LoadSceneRoutine(key));
}

// Does nothing when there is no navigator or its loading view is gone, so callers need not check.
void AddressablesDownLoadManager::ShowLoadingView(bool visible) {
    SceneSwitcher* navigator = SceneSwitcher::instance.Get();
    if (!navigator) return;
    if (engine::GameObject* view = navigator->loadingContentLoading.Get()) view->SetActive(visible);
}

void AddressablesDownLoadManager::HideLoadingView() { ShowLoadingView(false); }

// Expects localVersion to belong to key already, as it does after DownloadOrPlayRoutine or
// CheckVersion, because that number is stored for the key once the scene has loaded.
engine::Routine AddressablesDownLoadManager::LoadSceneRoutine(std::string key) {
    // Turns away a repeated request, such as a second tap, while the flag is set. The timed call
    // below deals with the flag, not the end of this routine.
    if (shouldReturn) co_return;
    shouldReturn = true;
    // Invoke finds its method by name, so the names must be registered before the first timed
    // call.
    RegisterMethods();
    Invoke(kToggleShouldReturnMethod, kShouldReturnSeconds);

    ShowLoadingView(true);
    // The name must match an entry of the list exactly. Those scenes replace what is open, and
    // other keys are added on top of it.
    const bool single = std::any_of(std::begin(kSingleModeScenes), std::end(kSingleModeScenes),
                                    [&](const char* name) { return key == name; });
    isSceneLoadedAdditively_ = !single;
    // The false argument holds the loaded scene back until ActivateAsync below, which leaves time
    // to subscribe to unloads and store the version first.
    const engine::ContentSystem::SceneHandle handle = engine::ContentSystem::LoadSceneAsync(
        key, single ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive, false, kLoadPriority);
    // The member lets UnloadScene release the handle later. The routine goes on with its own copy,
    // since the member may be cleared or replaced during the wait.
    loadScene = handle;
    co_await std::static_pointer_cast<engine::AsyncOperation>(handle);

    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    // A missing bundle is thrown only to reach the log line below; the event is skipped and the
    // scene still opens.
    try {
        if (!bundle) throw std::runtime_error("no bundle is selected");
        AnalyticsEvent event(kContentPlayEvent);
        event.Add({"Category Name", bundle->customData.categoryName})
            .Add({"Content Type", TypeName(*bundle)})
            .Add({"Content Name", bundle->displayName})
            .Add({"Content Source", std::string("Synopsis Scene")})
            .Add({"Content Start Type", std::string("Downloaded")});
        if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(std::move(event), true);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("AddressablesDownLoadManager: \"Content Play\" not sent: ") + error.what());
    }

    if (handle->status() != engine::ContentOperationStatus::Succeeded || !handle->isDone()) {
        // Nothing opened: the screen under the loading view must come back and hear why.
        const std::string reason =
            handle->operationException().empty() ? std::string("the scene did not load") : handle->operationException();
        engine::Debug::LogError("AddressablesDownLoadManager: the content scene " + key + " did not load: " + reason);
        // The member is cleared only if it still holds this load, so a later one keeps its handle.
        if (loadScene == handle) loadScene = nullptr;
        if (handle->IsValid()) engine::ContentSystem::Release(handle);
        HideLoadingView();
        OnSceneLoadFailedCallBack(key, reason);
        co_return;
    }

    // One subscription serves however many scenes are loaded until UnloadScene or OnDestroy
    // removes it; without the flag each load would add another.
    if (!followsSceneUnloads_) {
        const engine::Ref<AddressablesDownLoadManager> self(this);
        engine::SceneManager::sceneUnloaded.AddBound(this, kUnloadTag, [self](engine::Scene scene) {
            if (AddressablesDownLoadManager* manager = self.Get()) manager->OnSceneUnloaded(scene);
        });
        followsSceneUnloads_ = true;
    }
    if (auto stored = DatabaseManager::SetBundleLoadData(key, localVersion); !stored)
        engine::Debug::LogError("AddressablesDownLoadManager: the version of " + key +
                                " cannot be stored: " + stored.error());
    if (bundle) ZorlaAnalytics::Book_Start(bundle->displayName, TypeName(*bundle));
    handle->result().ActivateAsync();
    // The view is hidden by a timer counted from the activation request, so it covers the switch
    // without this routine waiting for it.
    Invoke(kHideLoadingViewMethod, kHideLoadingViewSeconds);
}

void AddressablesDownLoadManager::OnSceneUnloaded(engine::Scene scene) {
    try {
        const std::string name = scene.name();
        // Compares the unloaded scene's name with the content key, so the handle is released here
        // only when a title's scene is named like its key. Unloads of other scenes are just
        // logged.
        if (name == sceneName) UnloadScene();
        engine::Debug::Log("Unloaded Scene Name is " + name + " Addressable scene name is " + sceneName);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Exception during scene unloading is ") + error.what());
    }
}

void AddressablesDownLoadManager::UnloadScene() {
    if (followsSceneUnloads_) {
        engine::SceneManager::sceneUnloaded.RemoveBound(this, kUnloadTag);
        followsSceneUnloads_ = false;
    }
    try {
        // The member is emptied before the release, so a second call finds no handle and releases
        // nothing, even if the first release threw.
        const engine::ContentSystem::SceneHandle handle = std::exchange(loadScene, nullptr);
        if (handle && handle->IsValid()) engine::ContentSystem::Release(handle);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Exception in Unloading scene is ") + error.what());
    }
    isSceneLoadedAdditively_ = false;
}
