#pragma once
// AssetBundles::AssetBundleManager: the story menu's loader of story-scene bundles. One loader per process:
// all state is static. A component of this type on the kept-alive object "AssetBundleManager" (Initialize
// makes it) moves finished downloads into the loaded set and updates pending operations every frame;
// without it nothing progresses.
//
//     AssetBundleManager::SetSourceAssetBundleURL(root);      // root + "Standalone/" on this desktop
//     co_await AssetBundleLoadOperation::Wait(AssetBundleManager::Initialize());
//     if (!AssetBundleManager::AssetBundleManifestObject()) ...fall back to "manifest.bytes"...
//     auto story = AssetBundleManager::LoadLevelAsync("standalone_moon_lantern", "StandaloneMoonLantern", true, true);
//     co_await AssetBundleLoadOperation::Wait(story);
//
// What a caller must know:
// - A bundle's URL is BaseDownloadingURL() + its name. The manifest bundle is fetched plainly (its bytes
//   are saved to <PersistentDataPath>/"manifest.bytes" once it loads); every other bundle through
//   engine::BundleCache at the manifest's hash of that bundle, so a new hash downloads again and a cached
//   one costs no request.
// - Normal bundles need the manifest; before it, they are refused with one error line.
// - A failed download is recorded ("Failed downloading bundle ..."), and operations waiting on that bundle
//   are done (after logging it) and end. The record lasts until the next download of the same bundle
//   starts, so a retry after a network blip can open the story.
// - currentStoryWWWs, when set, receives every bundle download started from then on (a story's progress
//   list); downloads in it are not released when they finish. It is never cleared by the loader.
// - The reference count does not delay unloading: one UnloadAssetBundle unloads at once, with every
//   object loaded from the bundle (and its recorded dependencies).
// - The manifest the loader holds is its own copy: SetAssetBundleManifestObject copies what it is given.
// - ResetForTests() forgets all of it (tests; Runtime::Reset destroys the component, not this state).
// - Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalog/AssetBundles/AssetBundleDownload.h"
#include "catalog/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "catalog/AssetBundles/AssetBundleLoadLevelOperation.h"
#include "catalog/AssetBundles/AssetBundleLoadManifestOperation.h"
#include "catalog/AssetBundles/AssetBundleLoadOperation.h"
#include "catalog/AssetBundles/LoadedAssetBundle.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/services/AssetBundleManifest.h"

namespace AssetBundles {

// A story's bundle downloads, for its progress display.
using DownloadList = std::vector<std::shared_ptr<AssetBundleDownload>>;

class AssetBundleManager final : public engine::ScriptBehaviour {
public:
    enum class LogMode { All = 0, JustErrors = 1 };
    enum class LogType { Info = 0, Warning = 1, Error = 2 };

    // ---- properties ----
    static LogMode logMode() { return m_LogMode; }
    static void SetLogMode(LogMode mode) { m_LogMode = mode; }
    static const std::string& BaseDownloadingURL() { return m_BaseDownloadingURL; }
    static void SetBaseDownloadingURL(std::string url) { m_BaseDownloadingURL = std::move(url); }
    static const std::vector<std::string>& ActiveVariants() { return m_ActiveVariants; }
    static void SetActiveVariants(std::vector<std::string> variants) { m_ActiveVariants = std::move(variants); }
    // Null while no manifest is installed.
    static const engine::AssetBundleManifest* AssetBundleManifestObject() { return m_AssetBundleManifest.get(); }
    // Installs a copy of `manifest`; null removes it.
    static void SetAssetBundleManifestObject(const engine::AssetBundleManifest* manifest);

    // The story's download list (Story::downloadingBundles); see the header comment.
    static inline std::shared_ptr<DownloadList> currentStoryWWWs;

    // ---- source ----
    // Base URL = absolutePath + platform folder + "/".
    static void SetSourceAssetBundleURL(const std::string& absolutePath);
    static void SetSourceAssetBundleDirectory(const std::string& relativePath);
    // Reads the shipped text <StreamingAssetsPath>/resources/AssetBundleServerURL.txt.
    static void SetDevelopmentAssetBundleServer();
    static std::string GetStreamingAssetsPath();

    // ---- loading ----
    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize();
    static std::shared_ptr<AssetBundleLoadManifestOperation> Initialize(const std::string& manifestAssetBundleName);
    static void LoadAssetBundle(const std::string& assetBundleName, bool isLoadingAssetBundleManifest = false);
    static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                                         const std::string& assetName);
    // Null when loadLevel is false (the bundles download, no scene loads).
    static std::shared_ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(const std::string& assetBundleName,
                                                                         const std::string& levelName, bool loadLevel,
                                                                         bool isAdditive);
    // `error` receives the recorded download error of the name (or is cleared). Null unless the bundle and
    // every recorded dependency are loaded.
    static LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error);
    // The bundle and every dependency at their manifest hashes are in the bundle cache. Needs the manifest.
    static bool IsBundleInCache(const std::string& assetBundleName);
    static void UnloadAssetBundle(const std::string& assetBundleName);
    static std::string RemapVariantName(const std::string& assetBundleName);

    static void Log(LogType logType, const std::string& text);

    // ---- read-only views (screens, tests) ----
    static bool IsDownloading(const std::string& assetBundleName) {
        return m_DownloadingWWWs.count(assetBundleName) > 0;
    }
    static const std::map<std::string, std::string>& DownloadingErrors() { return m_DownloadingErrors; }
    static std::size_t InProgressOperationCount() { return m_InProgressOperations.size(); }
    static int ReferencedCount(const std::string& assetBundleName);

    static void ResetForTests();

    AssetBundleManager() = default;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool LoadAssetBundleInternal(const std::string& assetBundleName, bool isLoadingAssetBundleManifest);
    static void LoadDependencies(const std::string& assetBundleName);
    static void UnloadAssetBundleInternal(const std::string& assetBundleName);
    static void UnloadDependencies(const std::string& assetBundleName);
    static void SaveManifestBytes(const AssetBundleDownload& download);
    static void EnsureDriver();
    void Tick();

    static inline LogMode m_LogMode = LogMode::JustErrors;
    static inline std::string m_BaseDownloadingURL;
    static inline std::vector<std::string> m_ActiveVariants;
    static inline std::unique_ptr<engine::AssetBundleManifest> m_AssetBundleManifest;
    static inline std::map<std::string, LoadedAssetBundle> m_LoadedAssetBundles;
    static inline std::map<std::string, std::shared_ptr<AssetBundleDownload>> m_DownloadingWWWs;
    static inline std::map<std::string, std::string> m_DownloadingErrors;
    static inline std::vector<std::shared_ptr<AssetBundleLoadOperation>> m_InProgressOperations;
    static inline std::map<std::string, std::vector<std::string>> m_Dependencies;
    // The one component that does the per-frame work; another copy (a second "AssetBundleManager"
    // object) stays idle, so nothing is updated twice in a frame.
    static inline engine::Ref<AssetBundleManager> driver_;
};

inline const engine::ResetRegistration registerAssetBundleManagerReset{
    engine::ResetStage::AppManagers, "AssetBundleManager", &AssetBundleManager::ResetForTests};

}  // namespace AssetBundles
