#pragma once
// AddressablesDownLoadManager: opens the content scene of a scene-based title (interactive story, picture
// book, game), downloading it first when this child has not got the current version.
//
// What a caller must know:
// - A component of the loading scene. The first one to wake is sharedInstance and keeps its object across
//   scene loads; a later copy destroys its own object. The launcher calls, on sharedInstance:
//   Initialize(id, key), then DownloadorPlayAddressables(id, key), which opens the scene at once when the
//   stored version of the key is current and the bundle is in this child's downloads, and otherwise
//   downloads (clearing the cached copy first when the server has a newer version). A finished download
//   does not open the scene: the launcher then offers Play, which calls DownloadorPlayAddressables again.
// - A newer server version is stored only once its download has succeeded: the old row stays until then
//   and is replaced in one transaction, so a download that fails never reads as current.
// - Versions: the server's is the first "addressable_version" entry whose key equals the scene key
//   (exact), -1 when unlisted or before remote configuration has loaded; the device's is the key's
//   BundleLoadData row, 0 when none. Downloads are recorded per account e-mail and child profile index.
// - The client table, the callbacks and IsSceneLoadedAdditively are static: they outlive scene changes
//   and are read without a manager instance. ProgressCallback (item id, 0..1) and OnCompleteCallBack
//   (item id) report every client; OnFailedCallBack (item id, reason) reports a download that did not
//   succeed (its table entry and client are dropped, nothing is recorded, the screens carry on).
// - IsSceneLoadedAdditively is true while a content scene is open on top of the current screen; back
//   navigation clears it when it reloads that screen. "Ornament 2" and "DomeOfTheRock_GAME" replace the
//   current scenes instead and leave it false.
// - A second LoadScene within 0.5 s of one that started is ignored (a double tap on Play).
// - Content scenes are loaded with activation held, then activated once the load has succeeded; the
//   loading view of SceneSwitcher is shown for the load and hidden 0.5 s after a successful one. A load
//   that fails is logged, raises OnSceneLoadFailedCallBack (key, reason), releases its handle and hides
//   the loading view at once. When the content scene unloads (the scene's name equals the key) its handle
//   is released.
// - Main thread only.
#include <map>
#include <memory>
#include <string>

#include "catalog/AddressableDownloadClient.h"
#include "catalog/CatalogBundle.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/services/ContentSystem.h"

namespace engine {
class Coroutine;
class Routine;
}  // namespace engine

class AddressablesDownLoadManager : public engine::ScriptBehaviour {
public:
    static constexpr const char* kContentPlayEvent = "Content Play";
    // Content scenes that replace the current scenes rather than open on top of them.
    static constexpr const char* kSingleModeScenes[] = {"Ornament 2", "DomeOfTheRock_GAME"};
    static constexpr float kShouldReturnSeconds = 0.5f;
    static constexpr float kHideLoadingViewSeconds = 0.5f;
    static constexpr int kLoadPriority = 100;

    AddressablesDownLoadManager() { OptOutOfFrameCalls(); }

    // The live shared manager (absent once destroyed).
    static inline engine::Ref<AddressablesDownLoadManager> sharedInstance;
    // The client of each item id with a download set up or running. A destroyed client reads absent.
    static inline std::map<std::string, engine::Ref<AddressableDownloadClient>> DownloadBackGroundClients;
    static inline engine::Event<const std::string&, float> ProgressCallback;
    static inline engine::Event<const std::string&> OnCompleteCallBack;
    static inline engine::Event<const std::string&, const std::string&> OnFailedCallBack;
    // (scene key, why): a content scene did not load.
    static inline engine::Event<const std::string&, const std::string&> OnSceneLoadFailedCallBack;

    static bool IsSceneLoadedAdditively() { return isSceneLoadedAdditively_; }
    static void SetIsSceneLoadedAdditively(bool value) { isSceneLoadedAdditively_ = value; }

    // --- clients ---

    // Makes the table's live client for id current and stops; otherwise creates a client on a new object
    // named "DownloadAddressableClient" (kept across scene loads), enters it under id and chains the
    // progress and completion handlers to it.
    void Initialize(const std::string& id, const std::string& sceneName);
    // Makes the table's client for id current and chains the handlers to it once more (a download begun on
    // an earlier visit reports again; a client chained twice reports twice). Nothing for an unknown id.
    void RegisterCompletionMethods(const std::string& id);
    // When the table holds an entry for id: destroys its client (and the client's object) and removes the
    // entry. Nothing happens for an unknown id.
    static void RemoveAddressableClient(const std::string& id);
    // Removes the entry without destroying the client.
    static void DeleteAddressablesfromDictionary(const std::string& id);

    // --- versions and downloads ---

    // The device's version of key (also stored in localVersion) is at least the server's.
    bool CheckVersion(const std::string& key);
    static int GetServerVersion(const std::string& key);
    // The stored version of key, 0 when there is none; an error when the database cannot answer.
    static engine::Result<int> GetLocalVersion(const std::string& key);
    // The bundle's item id is in the current child's downloads; false (logged) when the lookup fails.
    static bool CheckIfDownloaded(const std::shared_ptr<QX::CatalogBundle>& bundle);

    // Starts, on this manager, the decision for the selected bundle (DataControllerSynopsisScene::
    // catalogBundle): open the scene of key, or download first (see above). Call Initialize(id, key) first.
    std::shared_ptr<engine::Coroutine> DownloadorPlayAddressables(const std::string& id, const std::string& sceneName);

    // --- the content scene ---

    // Starts loading and activating the content scene of key (see above).
    std::shared_ptr<engine::Coroutine> LoadScene(const std::string& key);
    // Stops following the content scene, releases its handle (unloading it if it is still loaded) and
    // clears IsSceneLoadedAdditively. The launcher calls it before replaying a title.
    void UnloadScene();

    // Delayed-call targets.
    void ToggleShouldReturn() { shouldReturn = false; }
    void HideLoadingView();

    // --- handlers chained to the clients ---

    static void OnProgressUpdated(const std::string& id, float fraction);
    // Raises OnCompleteCallBack, drops the table entry and records the download for the current child.
    static void OnDownloadCompleted(const std::string& id);
    // Drops the table entry and raises OnFailedCallBack.
    static void OnDownloadFailed(const std::string& id, const std::string& reason);

    // The two log lines of a download start that failed.
    static void LogFailedStart(const std::string& id, const std::string& sceneName, const std::string& reason);
    // Replaces the client of id by a fresh one (through sharedInstance) and starts the download on it once;
    // a failure of that start is only logged.
    static void RetryOnFreshClient(const std::string& id, const std::string& sceneName);

    // The host object of the last client created.
    engine::Ref<engine::GameObject> DownloadingOBJ;
    // Item id and scene key of the last DownloadorPlayAddressables call; sceneName also names the scene open.
    std::string itemID;
    std::string sceneName;
    // The client set up or re-chained last.
    engine::Ref<AddressableDownloadClient> _downloadBackGroundClient;
    // The content scene loaded last.
    engine::ContentSystem::SceneHandle loadScene;
    // A scene load started less than 0.5 s ago.
    bool shouldReturn = false;
    // The stored bundle version last read or written for sceneName.
    int localVersion = 1;

    // The table emptied, the callbacks dropped and the flag cleared (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DownloadOrPlayRoutine(std::string id, std::string key);
    engine::Routine LoadSceneRoutine(std::string key);
    void OnSceneUnloaded(engine::Scene scene);
    void ChainHandlers(AddressableDownloadClient& client);
    // Starts the table's client for id, through the fresh-client retry when it is gone.
    void StartClient(const std::string& id);
    static void RegisterMethods();
    static void ShowLoadingView(bool visible);

    bool followsSceneUnloads_ = false;

    // A newer server version waiting for its download to succeed, per item id.
    struct PendingVersion {
        std::string key;
        int version = 0;
    };
    static inline std::map<std::string, PendingVersion> pendingVersions_;
    static inline bool isSceneLoadedAdditively_ = false;
};

inline const engine::ResetRegistration registerAddressablesDownLoadManagerReset{
    engine::ResetStage::AppManagers, "AddressablesDownLoadManager", &AddressablesDownLoadManager::ResetForTests};
