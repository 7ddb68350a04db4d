/*
 * Holds reference-counted asset bundles and hands out their assets and scenes, either at once or
 * through operations polled each frame. A load maps the name through the manifest's variants, then
 * opens the file or raises the count of a bundle already held; a bundle not held before also has
 * its dependencies loaded. Asynchronous calls then register an operation, which Update() polls
 * until it answers false. GetLoadedAssetBundle() answers from the maps of held bundles, recorded
 * errors and dependencies that the loads fill. Variants and dependencies can be resolved only
 * after the manifest is installed, so Initialize() comes first.
 */
#include "catalog/marvolt/AssetBundleManager.h"

#include <algorithm>
#include <filesystem>

#include "catalog/marvolt/AssetBundleLoadAllAssetsOperationFull.h"
#include "catalog/marvolt/AssetBundleLoadAssetOperationFull.h"
#include "platform/engine/Debug.h"

namespace marvolt {

namespace {

// Empty parts are kept so that positions hold their meaning: "a::b" gives "a", "" and "b", and an
// empty text gives one empty part.
std::vector<std::string> SplitOnColon(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto colon = text.find(':', start);
        // For the last part colon is npos, and npos - start is still no less than the remaining
        // length, so substr takes the rest.
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return parts;
}

std::string BeforeFirstDot(const std::string& name) { return name.substr(0, name.find('.')); }

// "ui.hd.x" gives "hd.x" here and "ui" from BeforeFirstDot(); a name without a dot has an empty
// variant.
std::string AfterFirstDot(const std::string& name) {
    const auto dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

// ---- reference strings ----

void AssetBundleManager::RefToBundleAndAsset(const std::string& ref, std::optional<std::string>& bundle,
                                             std::optional<std::string>& asset) {
    std::optional<std::string> guid;
    RefToBundleAssetGUID(ref, bundle, asset, guid);
}

// "ui:Icons/Star.png:G" gives "ui", "Assets/Icons/Star.png" and "G". "ui" alone leaves asset and
// guid null, while "ui::G" has an empty path part and gives the asset "Assets/". Parts after the
// third are ignored.
void AssetBundleManager::RefToBundleAssetGUID(const std::string& ref, std::optional<std::string>& bundle,
                                              std::optional<std::string>& asset, std::optional<std::string>& guid) {
    const std::vector<std::string> parts = SplitOnColon(ref);
    bundle = parts.empty() ? std::nullopt : std::optional<std::string>(parts[0]);
    asset = parts.size() < 2 ? std::nullopt : std::optional<std::string>("Assets/" + parts[1]);
    guid = parts.size() < 3 ? std::nullopt : std::optional<std::string>(parts[2]);
}

std::optional<std::string> AssetBundleManager::RefToAsset(const std::string& ref) {
    std::optional<std::string> bundle, asset;
    RefToBundleAndAsset(ref, bundle, asset);
    return asset;
}

std::optional<std::string> AssetBundleManager::RefToGUID(const std::string& ref) {
    std::optional<std::string> bundle, asset, guid;
    RefToBundleAssetGUID(ref, bundle, asset, guid);
    return guid;
}

std::string AssetBundleManager::BundleAndAssetToRef(const std::optional<std::string>& bundle,
                                                    const std::optional<std::string>& path,
                                                    const std::optional<std::string>& guid) {
    std::string relative = path.value_or("");
    constexpr std::string_view kAssets = "Assets/";
    // The search resumes at the erased position because the following text has moved there. Every
    // occurrence goes, so "Assets/Icons/Star.png" becomes "Icons/Star.png", to which
    // RefToBundleAssetGUID() adds the prefix again.
    for (auto at = relative.find(kAssets); at != std::string::npos; at = relative.find(kAssets, at))
        relative.erase(at, kAssets.size());
    // Both colons are written even for null parts: bundle "ui", no path and guid "G" give "ui::G",
    // which keeps the guid in third place.
    return bundle.value_or("") + ":" + relative + ":" + guid.value_or("");
}

std::string AssetBundleManager::GetPlatformFolderForAssetBundles(engine::RuntimePlatform platform) {
    using engine::RuntimePlatform;
    switch (platform) {
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::LinuxPlayer: return "Standalone";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::LinuxEditor: return {};
    }
    return {};
}

std::string AssetBundleManager::GetRelativePath() {
    if (engine::Application::IsEditor()) {
        std::string current = std::filesystem::current_path().string();
        // The rest of a bundle path is joined with '/', so the separators of a Windows path are
        // brought into line.
        std::replace(current.begin(), current.end(), '\\', '/');
        return current;
    }
    return engine::Application::StreamingAssetsPath().string();
}

// ---- life ----

void AssetBundleManager::Awake() {
    // The slot is taken only while it is empty, so a second copy does not displace the first.
    if (!instance_.Get()) instance_ = engine::Ref<AssetBundleManager>(this);
}

void AssetBundleManager::Start() { StartCoroutine(ComeUp()); }

engine::Routine AssetBundleManager::ComeUp() {
    // LoadAssetBundleInternal() appends the bundle name directly, so the base must end in a slash
    // and be set before Initialize() opens the manifest bundle. A base set earlier through
    // SetBaseDownloadingURL() is replaced here.
    m_baseDownloadingUrl = GetRelativePath() + "/AssetBundles//";
    auto manifest = Initialize(GetPlatformFolderForAssetBundles(engine::Application::Platform()));
    co_await AssetBundleLoadOperation::Wait(manifest);
}

void AssetBundleManager::OnDestroy() {
    for (auto& [name, loaded] : m_loadedAssetBundles)
        if (loaded.m_AssetBundle) loaded.m_AssetBundle->Unload(false);
    m_loadedAssetBundles.clear();
    // Only the registered copy clears the slot; destroying a duplicate must leave the shared
    // instance reachable.
    if (instance_.Get() == this) instance_.Reset();
}

void AssetBundleManager::Update() {
    // Operations started during an update wait for the next frame.
    const std::size_t count = m_inProgressOperations.size();
    // The loop indexes up to the old size because an operation's Update() may start another load,
    // which appends to this vector and can reallocate it. Finished entries are gathered separately
    // so that nothing is erased during the loop.
    for (std::size_t i = 0; i < count; ++i)
        if (!m_inProgressOperations[i].second->Update()) m_completedOperations.push_back(m_inProgressOperations[i]);
    for (const auto& [key, operation] : m_completedOperations) {
        auto byName = m_inProgressOperationsByName.find(key);
        // Register() overwrites the name entry when another kind of operation holds the same key,
        // as an asset and a level of equal name do. Comparing pointers keeps the newer operation
        // findable when the older one finishes.
        if (byName != m_inProgressOperationsByName.end() && byName->second == operation)
            m_inProgressOperationsByName.erase(byName);
        std::erase_if(m_inProgressOperations,
                      [&operation = operation](const auto& entry) { return entry.second == operation; });
    }
    m_completedOperations.clear();
}

// ---- bundles ----

void AssetBundleManager::SetAssetBundleManifestObject(const engine::AssetBundleManifest* manifest) {
    if (!manifest) {
        m_assetBundleManifest.reset();
        return;
    }
    // The round trip through JSON gives the manager its own manifest, independent of the lifetime
    // of the object passed in. If parsing fails, the manifest installed before stays in place.
    auto copy = engine::AssetBundleManifest::FromJson(manifest->ToJson());
    if (copy.ok())
        m_assetBundleManifest = std::move(*copy);
    else
        engine::Debug::LogError("AssetBundleManager: the manifest could not be installed: " + copy.error());
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize(
    const std::string& manifestAssetBundleName) {
    if (m_assetBundleManifest) return nullptr;
    // Passing true skips the variant and dependency lookups, which would need the very manifest
    // being loaded.
    LoadAssetBundle(manifestAssetBundleName, true);
    auto operation = std::make_shared<AssetBundleLoadManifestOperation>(manifestAssetBundleName, "AssetBundleManifest");
    Register(manifestAssetBundleName, operation);
    return operation;
}

void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName, bool isLoadingAssetBundleManifest) {
    if (isLoadingAssetBundleManifest) {
        LoadAssetBundleInternal(assetBundleName);
        return;
    }
    const std::string remapped = RemapVariantName(assetBundleName);
    // A repeated load stops at the bundle's own count; its dependencies are requested only when it
    // was not held before.
    if (!LoadAssetBundleInternal(remapped)) LoadDependencies(remapped);
}

// Returns true only if the bundle was already held, in which case its count rises. False covers
// both a file opened just now, whose count starts at 1, and a file that failed to open, so it must
// not be read as an error.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName) {
    if (auto loaded = m_loadedAssetBundles.find(assetBundleName); loaded != m_loadedAssetBundles.end()) {
        ++loaded->second.m_ReferencedCount;
        return true;
    }
    const std::string path = m_baseDownloadingUrl + assetBundleName;
    auto bundle = engine::AssetBundle::LoadFromFile(path);
    if (bundle.ok())
        m_loadedAssetBundles.emplace(assetBundleName, LoadedAssetBundle(*bundle));
    else if (!m_downloadingErrors.count(assetBundleName))
        m_downloadingErrors[assetBundleName] = "Asset Bundle Not Found: " + path;
    return false;
}

void AssetBundleManager::LoadDependencies(const std::string& assetBundleName) {
    if (!m_assetBundleManifest) {
        engine::Debug::LogError("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
        return;
    }
    std::vector<std::string> dependencies = m_assetBundleManifest->GetAllDependencies(assetBundleName);
    if (dependencies.empty()) return;
    for (std::string& dependency : dependencies) dependency = RemapVariantName(dependency);
    // Names are recorded after remapping because GetLoadedAssetBundle() and UnloadAssetBundle()
    // look them up among the loaded bundles, which are keyed by remapped name.
    m_dependencies[assetBundleName] = dependencies;
    // The internal load does not follow a dependency's own dependencies, so the manifest's list
    // has to name them all.
    for (const std::string& dependency : dependencies) LoadAssetBundleInternal(dependency);
}

// Picks the sibling whose variant stands earliest in m_variants. With "ui.sd" and "ui.hd" in the
// manifest and variants {"hd", "sd"}, asking for "ui.sd" ranks "ui.sd" 1 and "ui.hd" 0, so "ui.hd"
// is returned. The name must match a listed bundle in full: plain "ui" comes back unchanged.
std::string AssetBundleManager::RemapVariantName(const std::string& assetBundleName) const {
    if (!m_assetBundleManifest) return assetBundleName;
    const std::vector<std::string> withVariant = m_assetBundleManifest->GetAllAssetBundlesWithVariant();
    if (std::find(withVariant.begin(), withVariant.end(), assetBundleName) == withVariant.end()) return assetBundleName;
    const std::string baseName = BeforeFirstDot(assetBundleName);
    // This is one more than the worst possible rank, so the first active variant found always
    // wins; if none is active, the requested name is returned.
    std::size_t bestRank = m_variants.size();
    const std::string* best = nullptr;
    for (const std::string& candidate : withVariant) {
        if (BeforeFirstDot(candidate) != baseName) continue;
        auto position = std::find(m_variants.begin(), m_variants.end(), AfterFirstDot(candidate));
        if (position == m_variants.end()) continue;
        const auto rank = static_cast<std::size_t>(position - m_variants.begin());
        if (rank < bestRank) {
            bestRank = rank;
            best = &candidate;
        }
    }
    return best ? *best : assetBundleName;
}

// Expects a name that is already remapped. Null with error untouched means the bundle or a
// dependency is not loaded and no failure is recorded for it; null with error set means a load
// failed. The pointer refers to the map entry and dies when the bundle's count reaches 0.
LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error) {
    if (auto failed = m_downloadingErrors.find(assetBundleName); failed != m_downloadingErrors.end()) {
        error = failed->second;
        return nullptr;
    }
    auto loaded = m_loadedAssetBundles.find(assetBundleName);
    if (loaded == m_loadedAssetBundles.end()) return nullptr;
    if (auto dependencies = m_dependencies.find(assetBundleName); dependencies != m_dependencies.end())
        for (const std::string& dependency : dependencies->second) {
            if (auto failed = m_downloadingErrors.find(dependency); failed != m_downloadingErrors.end())
                error = failed->second;
            if (!m_loadedAssetBundles.count(dependency)) return nullptr;
        }
    return &loaded->second;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    UnloadAssetBundleInternal(assetBundleName);
    auto recorded = m_dependencies.find(assetBundleName);
    if (recorded == m_dependencies.end()) return;
    // The list is moved out first because erasing the record would destroy it before the loop
    // below could use it.
    const std::vector<std::string> dependencies = std::move(recorded->second);
    m_dependencies.erase(recorded);
    for (const std::string& dependency : dependencies) UnloadAssetBundleInternal(dependency);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName) {
    auto loaded = m_loadedAssetBundles.find(assetBundleName);
    if (loaded == m_loadedAssetBundles.end()) return;
    // With a count of 2 the first call leaves 1 and returns; the second reaches 0, unloads the
    // bundle and drops the entry. Names that are not loaded are ignored above, so a count never
    // goes below 0.
    if (--loaded->second.m_ReferencedCount > 0) return;
    if (loaded->second.m_AssetBundle) loaded->second.m_AssetBundle->Unload(false);
    m_loadedAssetBundles.erase(loaded);
}

int AssetBundleManager::ReferencedCount(const std::string& assetBundleName) const {
    auto loaded = m_loadedAssetBundles.find(assetBundleName);
    return loaded == m_loadedAssetBundles.end() ? 0 : loaded->second.m_ReferencedCount;
}

// ---- assets and scenes ----

template <class Operation>
std::shared_ptr<Operation> AssetBundleManager::Pending(const std::string& key) const {
    // The cast gives null when the key belongs to another kind of operation, and the caller then
    // starts its own.
    auto found = m_inProgressOperationsByName.find(key);
    return found == m_inProgressOperationsByName.end() ? nullptr : std::dynamic_pointer_cast<Operation>(found->second);
}

// The map serves lookups by key, while the vector decides what Update() polls and in which order.
// An operation has to be in both, and Update() takes it out of both.
void AssetBundleManager::Register(const std::string& key, std::shared_ptr<AssetBundleLoadOperation> operation) {
    m_inProgressOperationsByName[key] = operation;
    m_inProgressOperations.emplace_back(key, std::move(operation));
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(const std::string& bundle,
                                                                                  const std::string& asset,
                                                                                  const AssetTypeFilter& type) {
    if (bundle.empty() || asset.empty()) return nullptr;
    // The key uses the name as requested, while the operation gets the remapped name under which
    // the bundle is stored.
    const std::string key = AssetToKey(bundle, asset);
    // Joining a pending load returns before LoadAssetBundle(), so it adds nothing to the bundle's
    // count.
    if (auto pending = Pending<AssetBundleLoadAssetOperationFull>(key)) return pending;
    LoadAssetBundle(bundle);
    auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(RemapVariantName(bundle), asset, type);
    Register(key, operation);
    return operation;
}

std::shared_ptr<AssetBundleLoadAllAssetsOperation> AssetBundleManager::LoadAllAssetsAsync(const std::string& bundle,
                                                                                          const AssetTypeFilter& type) {
    if (bundle.empty()) return nullptr;
    // The type name is part of this key, as in "ui:Sprite:*", so loads of different types from one
    // bundle run separately.
    const std::string key = AllAssetsToKey(bundle, type.name);
    if (auto pending = Pending<AssetBundleLoadAllAssetsOperationFull>(key)) return pending;
    LoadAssetBundle(bundle);
    auto operation = std::make_shared<AssetBundleLoadAllAssetsOperationFull>(RemapVariantName(bundle), type);
    Register(key, operation);
    return operation;
}

std::shared_ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(const std::string& bundle,
                                                                                  const std::string& level,
                                                                                  bool isAdditive,
                                                                                  bool allowSceneActivation) {
    if (bundle.empty()) return nullptr;
    const std::string key = AssetToKey(bundle, level);
    // A caller that joins a pending scene load gets it with the mode and activation flag of the
    // first call.
    if (auto pending = Pending<AssetBundleLoadLevelOperation>(key)) return pending;
    LoadAssetBundle(bundle);
    auto operation = std::make_shared<AssetBundleLoadLevelOperation>(RemapVariantName(bundle), level, isAdditive,
                                                                     allowSceneActivation);
    Register(key, operation);
    return operation;
}

engine::AssetBundle* AssetBundleManager::LoadedBundleOrLog(const std::string& bundle) {
    // Each synchronous load passes through here and raises the bundle's count, even if the asset
    // is then missing or of the wrong type. The pointer returned is borrowed from the manager's
    // entry.
    LoadAssetBundle(bundle);
    std::string error;
    LoadedAssetBundle* loaded = GetLoadedAssetBundle(RemapVariantName(bundle), error);
    if (!loaded || !loaded->m_AssetBundle) {
        engine::Debug::LogError("The asset bundle wasn't loaded");
        return nullptr;
    }
    return loaded->m_AssetBundle.get();
}

engine::Object* AssetBundleManager::LoadAsset(const std::string& bundle, const std::string& asset,
                                              const AssetTypeFilter& type) {
    engine::AssetBundle* loaded = LoadedBundleOrLog(bundle);
    if (!loaded) return nullptr;
    engine::Object* object = loaded->LoadAssetObject(asset);
    // Filters made by Of() and Any() reject null, so a missing asset and one of the wrong type
    // both give null.
    return type.accepts(object) ? object : nullptr;
}

std::vector<engine::Object*> AssetBundleManager::LoadAllAssets(const std::string& bundle, const AssetTypeFilter& type) {
    std::vector<engine::Object*> out;
    engine::AssetBundle* loaded = LoadedBundleOrLog(bundle);
    if (!loaded) return out;
    for (engine::Object* object : loaded->LoadAllAssets())
        if (type.accepts(object)) out.push_back(object);
    return out;
}

}  // namespace marvolt
