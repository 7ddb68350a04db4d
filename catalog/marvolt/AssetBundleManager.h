#pragma once
// marvolt::AssetBundleManager: a manager of content bundles shipped with the app (read-only files folder,
// subfolder "AssetBundles"). It never downloads: bundle files load synchronously, with a load count per
// bundle, dependencies and variants through the manifest, and pending loads de-duplicated by a text key.
// Nothing in the app uses it; a scene that wants it carries the component. Not the story loader
// (AssetBundles::AssetBundleManager), which downloads.
//
// What a caller must know:
// - The first copy to wake is Instance(); at its first frame it sets the base folder to
//   GetRelativePath() + "/AssetBundles//" and loads the platform's manifest bundle ("Standalone" here).
// - Asset references read bundle ":" path-without-"Assets/" ":" guid, e.g. "ui:Icons/Star.png:G". The
//   helpers are pure; a missing part reads as std::nullopt.
// - Every load of a bundle counts; UnloadAssetBundle lowers the count and unloads at 0 (objects already
//   loaded from it stay), then does the same for its recorded dependencies.
// - A missing file is recorded once ("Asset Bundle Not Found: <path>"); operations that need the bundle
//   then end, and IsDone() logs that message at error level.
// - Destroying the component unloads every bundle it holds (loaded objects stay) and clears Instance.
// - Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/marvolt/AssetBundleLoadAllAssetsOperation.h"
#include "catalog/marvolt/AssetBundleLoadAssetOperation.h"
#include "catalog/marvolt/AssetBundleLoadLevelOperation.h"
#include "catalog/marvolt/AssetBundleLoadManifestOperation.h"
#include "catalog/marvolt/AssetBundleLoadOperation.h"
#include "catalog/marvolt/AssetTypeFilter.h"
#include "catalog/marvolt/IGlobalSingleton.h"
#include "catalog/marvolt/LoadedAssetBundle.h"
#include "platform/engine/Application.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/AssetBundleManifest.h"

namespace marvolt {

class AssetBundleManager final : public engine::ScriptBehaviour, public IGlobalSingleton {
public:
    // ---- reference strings and keys (pure) ----
    static void RefToBundleAndAsset(const std::string& ref, std::optional<std::string>& bundle,
                                    std::optional<std::string>& asset);
    static void RefToBundleAssetGUID(const std::string& ref, std::optional<std::string>& bundle,
                                     std::optional<std::string>& asset, std::optional<std::string>& guid);
    static std::optional<std::string> RefToAsset(const std::string& ref);
    static std::optional<std::string> RefToGUID(const std::string& ref);
    static std::string BundleAndAssetToRef(const std::optional<std::string>& bundle,
                                           const std::optional<std::string>& path,
                                           const std::optional<std::string>& guid);
    static std::string AssetToKey(const std::string& bundle, const std::string& asset) { return bundle + ":" + asset; }
    static std::string AllAssetsToKey(const std::string& bundle, const std::string& typeName) {
        return bundle + ":" + typeName + ":*";
    }
    // Empty for a platform without a folder.
    static std::string GetPlatformFolderForAssetBundles(engine::RuntimePlatform platform);
    static std::string GetRelativePath();

    // ---- the shared instance ----
    static AssetBundleManager* Instance() { return instance_.Get(); }
    static void SetInstance(AssetBundleManager* manager) { instance_ = engine::Ref<AssetBundleManager>(manager); }
    bool HasInstance() const override { return instance_.Get() != nullptr; }

    const std::string& BaseDownloadingURL() const { return m_baseDownloadingUrl; }
    void SetBaseDownloadingURL(std::string url) { m_baseDownloadingUrl = std::move(url); }
    const std::vector<std::string>& Variants() const { return m_variants; }
    void SetVariants(std::vector<std::string> variants) { m_variants = std::move(variants); }
    // Installs a copy; null removes the manifest.
    void SetAssetBundleManifestObject(const engine::AssetBundleManifest* manifest);
    bool IsInitialized() const { return m_assetBundleManifest != nullptr; }

    // ---- bundles ----
    // Null when a manifest is already loaded.
    std::shared_ptr<AssetBundleLoadManifestOperation> Initialize(const std::string& manifestAssetBundleName);
    void LoadAssetBundle(const std::string& assetBundleName, bool isLoadingAssetBundleManifest = false);
    std::string RemapVariantName(const std::string& assetBundleName) const;
    void LoadDependencies(const std::string& assetBundleName);
    LoadedAssetBundle* GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error);
    void UnloadAssetBundle(const std::string& assetBundleName);
    int ReferencedCount(const std::string& assetBundleName) const;

    // ---- assets and scenes ----
    std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& bundle, const std::string& asset,
                                                                  const AssetTypeFilter& type = AssetTypeFilter::Any());
    engine::Object* LoadAsset(const std::string& bundle, const std::string& asset,
                              const AssetTypeFilter& type = AssetTypeFilter::Any());
    // A component type gives that component of the asset's root object.
    template <class T>
    T* LoadAsset(const std::string& bundle, const std::string& asset) {
        engine::AssetBundle* loaded = LoadedBundleOrLog(bundle);
        return loaded ? loaded->LoadAsset<T>(asset) : nullptr;
    }
    std::shared_ptr<AssetBundleLoadAllAssetsOperation> LoadAllAssetsAsync(const std::string& bundle,
                                                                          const AssetTypeFilter& type);
    std::vector<engine::Object*> LoadAllAssets(const std::string& bundle, const AssetTypeFilter& type);
    std::shared_ptr<AssetBundleLoadLevelOperation> LoadLevelAsync(const std::string& bundle, const std::string& level,
                                                                  bool isAdditive, bool allowSceneActivation);

    std::size_t PendingOperationCount() const { return m_inProgressOperations.size(); }

    AssetBundleManager() = default;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ComeUp();
    bool LoadAssetBundleInternal(const std::string& assetBundleName);
    void UnloadAssetBundleInternal(const std::string& assetBundleName);
    engine::AssetBundle* LoadedBundleOrLog(const std::string& bundle);
    template <class Operation>
    std::shared_ptr<Operation> Pending(const std::string& key) const;
    void Register(const std::string& key, std::shared_ptr<AssetBundleLoadOperation> operation);

    std::map<std::string, std::vector<std::string>> m_dependencies;
    std::map<std::string, std::string> m_downloadingErrors;
    std::map<std::string, std::shared_ptr<AssetBundleLoadOperation>> m_inProgressOperationsByName;
    std::map<std::string, LoadedAssetBundle> m_loadedAssetBundles;
    std::vector<std::pair<std::string, std::shared_ptr<AssetBundleLoadOperation>>> m_inProgressOperations;
    std::vector<std::pair<std::string, std::shared_ptr<AssetBundleLoadOperation>>> m_completedOperations;
    std::unique_ptr<engine::AssetBundleManifest> m_assetBundleManifest;
    std::string m_baseDownloadingUrl;
    std::vector<std::string> m_variants;

    static inline engine::Ref<AssetBundleManager> instance_;
};

}  // namespace marvolt
