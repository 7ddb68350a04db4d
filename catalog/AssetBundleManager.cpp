/*
 * Loads asset bundles together with their dependencies and completes the operations waiting for
 * them. A request enters a download in m_DownloadingWWWs; Tick, run once per frame by a single
 * driver component, moves each finished one to m_LoadedAssetBundles or records its failure in
 * m_DownloadingErrors, then updates the queued operations. The tables are keyed by bundle name
 * after variant remapping. The order of calls matters: set the source URL, call Initialize, and
 * have a manifest installed before asking for ordinary bundles, which are refused without one.
 */
#include "catalog/AssetBundleManager.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "catalog/AssetBundles/AssetBundleLoadAssetOperationFull.h"
#include "catalog/AssetBundles/Utility.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/AssetBundleManifest.h"
#include "platform/services/BundleCache.h"
#include "platform/store/AtomicFile.h"

namespace AssetBundles {

namespace {

constexpr const char* kNoManifestError =
    "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";

// A name without a dot comes back whole, because find gives npos and substr takes that as "to the
// end". "ui.hd.x" gives "ui" here and "hd.x" from AfterFirstDot.
std::string BeforeFirstDot(const std::string& name) { return name.substr(0, name.find('.')); }

std::string AfterFirstDot(const std::string& name) {
    const auto dot = name.find('.');
    // The npos case needs its own answer: npos + 1 wraps to 0, and substr would return the whole
    // name as the variant.
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace becomes empty, which SetDevelopmentAssetBundleServer treats
    // like a missing URL.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// ---- properties ----

void AssetBundleManager::SetAssetBundleManifestObject(const engine::AssetBundleManifest* manifest) {
    if (!manifest) {
        m_AssetBundleManifest.reset();
        return;
    }
    // Copied by way of JSON, so the manager owns its manifest and does not rely on the caller's
    // pointer after this call. If the copy fails, the manifest installed earlier stays in use.
    auto copy = engine::AssetBundleManifest::FromJson(manifest->ToJson());
    if (!copy.ok()) {
        Log(LogType::Error, "The manifest could not be installed: " + copy.error());
        return;
    }
    m_AssetBundleManifest = std::move(*copy);
}

// 0 means not loaded, which includes a bundle that is still downloading.
int AssetBundleManager::ReferencedCount(const std::string& assetBundleName) {
    auto found = m_LoadedAssetBundles.find(assetBundleName);
    return found == m_LoadedAssetBundles.end() ? 0 : found->second.m_ReferencedCount;
}

// ---- source ----

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& absolutePath) {
    // Bundle names are appended to the base URL as they are, hence the closing slash. absolutePath
    // must bring its own: "root/" with platform "X" gives "root/X/", while "root" would give
    // "rootX/".
    m_BaseDownloadingURL = absolutePath + Utility::GetPlatformName() + "/";
}

void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& relativePath) {
    // Neither a separator nor a platform folder is added here, so relativePath has to start and
    // end with a slash, as in "/Bundles/".
    m_BaseDownloadingURL = GetStreamingAssetsPath() + relativePath;
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
    const auto file = engine::Application::StreamingAssetsPath() / "resources" / "AssetBundleServerURL.txt";
    auto text = engine::ReadWholeFile(file);
    // An unreadable file and a blank one both end as an empty URL; the base URL set before is then
    // kept.
    const std::string url = text.ok() ? Trim(*text) : std::string();
    if (url.empty()) {
        Log(LogType::Error, "Development Server URL could not be found.");
        return;
    }
    SetSourceAssetBundleURL(url);
}

std::string AssetBundleManager::GetStreamingAssetsPath() {
    if (engine::Application::IsEditor()) {
        std::string current = std::filesystem::current_path().string();
        // The path becomes the front of a download URL, so Windows separators are turned into
        // slashes.
        std::replace(current.begin(), current.end(), '\\', '/');
        return current;
    }
    const std::string shipped = engine::Application::StreamingAssetsPath().string();
    if (engine::Application::IsMobilePlatform()) return shipped;
    return "file://" + shipped;
}

// ---- loading ----

void AssetBundleManager::EnsureDriver() {
    // Calling Initialize again reuses the live driver. The host has to outlast scene changes,
    // since without its Tick no download or operation would ever finish.
    if (driver_.Get()) return;
    engine::GameObject* host = engine::GameObject::Create("AssetBundleManager");
    host->AddComponent<AssetBundleManager>();
    engine::Object::DontDestroyOnLoad(host);
}

std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize() {
    return Initialize(Utility::GetPlatformName());
}

// The download URL is built during this call, so the source must already be set. The returned
// operation is also queued, and Tick advances it.
std::shared_ptr<AssetBundleLoadManifestOperation> AssetBundleManager::Initialize(
    const std::string& manifestAssetBundleName) {
    EnsureDriver();
    LoadAssetBundle(manifestAssetBundleName, true);
    auto operation = std::make_shared<AssetBundleLoadManifestOperation>(manifestAssetBundleName, "AssetBundleManifest");
    m_InProgressOperations.push_back(operation);
    return operation;
}

void AssetBundleManager::LoadAssetBundle(const std::string& assetBundleName, bool isLoadingAssetBundleManifest) {
    Log(LogType::Info,
        "Loading Asset Bundle " + std::string(isLoadingAssetBundleManifest ? "Manifest: " : ": ") + assetBundleName);
    // The manifest bundle is exempt because it is the one that supplies the manifest; for the same
    // reason its dependencies are not looked up below.
    if (!isLoadingAssetBundleManifest && !m_AssetBundleManifest) {
        Log(LogType::Error, kNoManifestError);
        return;
    }
    const bool alreadyProcessed = LoadAssetBundleInternal(assetBundleName, isLoadingAssetBundleManifest);
    if (!alreadyProcessed && !isLoadingAssetBundleManifest) LoadDependencies(assetBundleName);
}

// True means that no download was started: the bundle is loaded, and its count rises by one, or it
// is already on its way. False tells LoadAssetBundle to request the dependencies as well.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& assetBundleName,
                                                 bool isLoadingAssetBundleManifest) {
    if (auto loaded = m_LoadedAssetBundles.find(assetBundleName); loaded != m_LoadedAssetBundles.end()) {
        ++loaded->second.m_ReferencedCount;
        return true;
    }
    if (m_DownloadingWWWs.count(assetBundleName)) return true;

    const std::string url = m_BaseDownloadingURL + assetBundleName;
    std::shared_ptr<AssetBundleDownload> download;
    if (isLoadingAssetBundleManifest) {
        // Hashes come from the manifest, so there is none to pass while the manifest itself is
        // being fetched.
        download = AssetBundleDownload::Plain(assetBundleName, url);
    } else {
        const std::string hash =
            m_AssetBundleManifest ? m_AssetBundleManifest->GetAssetBundleHash(assetBundleName) : "";
        download = AssetBundleDownload::Cached(assetBundleName, url, hash);
    }
    // A new attempt replaces the outcome of the last one, so operations started from now on wait for it.
    m_DownloadingErrors.erase(assetBundleName);
    // Has to come before the next statement, which moves the pointer out of download and would
    // leave a null entry in the story's list.
    if (currentStoryWWWs) currentStoryWWWs->push_back(download);
    m_DownloadingWWWs[assetBundleName] = std::move(download);
    return false;
}

void AssetBundleManager::LoadDependencies(const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) {
        Log(LogType::Error, kNoManifestError);
        return;
    }
    if (auto recorded = m_Dependencies.find(assetBundleName); recorded != m_Dependencies.end()) {
        // Loaded before: fetch again only what failed, so a retry of the story can complete.
        for (const std::string& dependency : recorded->second)
            if (!m_LoadedAssetBundles.count(dependency) && !m_DownloadingWWWs.count(dependency))
                LoadAssetBundleInternal(dependency, false);
        return;
    }
    std::vector<std::string> dependencies = m_AssetBundleManifest->GetAllDependencies(assetBundleName);
    // Remapped before being recorded, so the list holds the same names as the loaded and error
    // tables. GetLoadedAssetBundle and UnloadDependencies look them up there and would miss a name
    // without its chosen variant.
    for (std::string& dependency : dependencies) dependency = RemapVariantName(dependency);
    m_Dependencies[assetBundleName] = dependencies;
    for (const std::string& dependency : dependencies) LoadAssetBundleInternal(dependency, false);
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(const std::string& assetBundleName,
                                                                                  const std::string& assetName) {
    Log(LogType::Info, "Loading " + assetName + " from " + assetBundleName + " bundle");
    const std::string remapped = RemapVariantName(assetBundleName);
    LoadAssetBundle(remapped, false);
    // The operation is given the remapped name, because that is the key under which the bundle
    // will be found.
    auto operation = std::make_shared<AssetBundleLoadAssetOperationFull>(
        remapped, assetName, AssetBundleLoadAssetOperationFull::AssetType::Object);
    m_InProgressOperations.push_back(operation);
    return operation;
}

std::shared_ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(const std::string& assetBundleName,
                                                                                  const std::string& levelName,
                                                                                  bool loadLevel, bool isAdditive) {
    Log(LogType::Info, "Loading " + levelName + " from " + assetBundleName + " bundle");
    const std::string remapped = RemapVariantName(assetBundleName);
    LoadAssetBundle(remapped, false);
    // With loadLevel false the call only fetches the bundle and its dependencies. No operation is
    // queued, and the caller gets null.
    if (!loadLevel) return nullptr;
    auto operation = std::make_shared<AssetBundleLoadLevelOperation>(remapped, levelName, isAdditive);
    m_InProgressOperations.push_back(operation);
    return operation;
}

// Null with an empty error means not loaded so far; null with an error means that the bundle or a
// dependency failed. The pointer refers to the entry in m_LoadedAssetBundles, so it must not be
// kept past an unload of that bundle.
LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName, std::string& error) {
    auto recordedError = m_DownloadingErrors.find(assetBundleName);
    error = recordedError == m_DownloadingErrors.end() ? std::string() : recordedError->second;

    auto loaded = m_LoadedAssetBundles.find(assetBundleName);
    if (loaded == m_LoadedAssetBundles.end()) return nullptr;
    if (auto dependencies = m_Dependencies.find(assetBundleName); dependencies != m_Dependencies.end()) {
        for (const std::string& dependency : dependencies->second) {
            // A dependency that failed fails the bundle too.
            if (auto failed = m_DownloadingErrors.find(dependency);
                failed != m_DownloadingErrors.end() && error.empty())
                error = failed->second;
            if (!m_LoadedAssetBundles.count(dependency)) return nullptr;
        }
    }
    return &loaded->second;
}

bool AssetBundleManager::IsBundleInCache(const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) {
        Log(LogType::Error, kNoManifestError);
        return false;
    }
    // One dependency outside the cache is enough for false, since opening the bundle would still
    // need a download. URL and hash are paired as in LoadAssetBundleInternal, so the question
    // concerns the same cache entry.
    for (const std::string& dependency : m_AssetBundleManifest->GetAllDependencies(assetBundleName))
        if (!engine::BundleCache::IsVersionCached(m_BaseDownloadingURL + dependency,
                                                  m_AssetBundleManifest->GetAssetBundleHash(dependency)))
            return false;
    const std::string hash = m_AssetBundleManifest->GetAssetBundleHash(assetBundleName);
    // Without a hash there is no version to ask the cache about, so the answer is false.
    return !hash.empty() && engine::BundleCache::IsVersionCached(m_BaseDownloadingURL + assetBundleName, hash);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    // The bundle goes before its dependencies: the internal unload checks completeness against the
    // recorded dependency list, which UnloadDependencies erases.
    UnloadAssetBundleInternal(assetBundleName);
    UnloadDependencies(assetBundleName);
}

void AssetBundleManager::UnloadDependencies(const std::string& assetBundleName) {
    auto recorded = m_Dependencies.find(assetBundleName);
    if (recorded == m_Dependencies.end()) return;
    // Moved out first, because erasing the record would destroy the list that the loop below
    // walks.
    const std::vector<std::string> dependencies = std::move(recorded->second);
    m_Dependencies.erase(recorded);
    for (const std::string& dependency : dependencies) UnloadAssetBundleInternal(dependency);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& assetBundleName) {
    auto loaded = m_LoadedAssetBundles.find(assetBundleName);
    if (loaded == m_LoadedAssetBundles.end()) return;
    std::string error;
    // Taken while the entry still exists. It only decides whether the success line is logged at
    // the end.
    const bool complete = GetLoadedAssetBundle(assetBundleName, error) != nullptr;
    Log(LogType::Info, fmt::format("{} has reference count {}", assetBundleName, loaded->second.m_ReferencedCount));
    // Unloaded also when a dependency is missing: dropping only the entry would leave the bundle's scenes
    // registered and its name taken until the process ends.
    if (loaded->second.m_AssetBundle) loaded->second.m_AssetBundle->Unload(true);
    m_LoadedAssetBundles.erase(loaded);
    if (complete) Log(LogType::Info, assetBundleName + " has been unloaded successfully");
}

// Picks, among the manifest's variants with the same base name, the one whose variant comes
// earliest in m_ActiveVariants. With active {"hd", "sd"}, "ui.sd" ranks 1 and "ui.hd" ranks 0, so
// "ui.hd" wins. A variant in the requested name plays no part: asking for "ui.sd" gives "ui.hd"
// too. Without a manifest or a matching base name the name is returned unchanged.
std::string AssetBundleManager::RemapVariantName(const std::string& assetBundleName) {
    if (!m_AssetBundleManifest) return assetBundleName;
    const std::vector<std::string> bundlesWithVariant = m_AssetBundleManifest->GetAllAssetBundlesWithVariant();
    const std::string baseName = BeforeFirstDot(assetBundleName);

    // One below the starting bestFit, so an inactive variant can still be chosen, yet loses to
    // every active one. With active {"hd"} and bundles "ui.sd" and "ui.ld", both get this rank;
    // the strict comparison keeps the first, "ui.sd", and the warning below is logged.
    constexpr int kNotActive = INT_MAX - 1;
    int bestFit = INT_MAX;
    int bestFitIndex = -1;
    for (std::size_t i = 0; i < bundlesWithVariant.size(); ++i) {
        if (BeforeFirstDot(bundlesWithVariant[i]) != baseName) continue;
        const std::string variant = AfterFirstDot(bundlesWithVariant[i]);
        auto position = std::find(m_ActiveVariants.begin(), m_ActiveVariants.end(), variant);
        const int rank =
            position == m_ActiveVariants.end() ? kNotActive : static_cast<int>(position - m_ActiveVariants.begin());
        if (rank < bestFit) {
            bestFit = rank;
            bestFitIndex = static_cast<int>(i);
        }
    }
    // bestFit has this value only after a bundle was picked, so bestFitIndex is not -1 here and
    // the cast is valid.
    if (bestFit == kNotActive)
        Log(LogType::Warning, "Ambigious asset bundle variant chosen because there was no matching active variant: " +
                                  bundlesWithVariant[static_cast<std::size_t>(bestFitIndex)]);
    return bestFitIndex == -1 ? assetBundleName : bundlesWithVariant[static_cast<std::size_t>(bestFitIndex)];
}

void AssetBundleManager::Log(LogType logType, const std::string& text) {
    // Errors are written in every log mode. Warnings share the plain log with information lines
    // and appear only in LogMode::All.
    if (logType == LogType::Error)
        engine::Debug::LogError("[AssetBundleManager] " + text);
    else if (m_LogMode == LogMode::All)
        engine::Debug::Log("[AssetBundleManager] " + text);
}

void AssetBundleManager::ResetForTests() {
    // Downloads still in the table are released before it is cleared.
    for (auto& [name, download] : m_DownloadingWWWs) download->Release();
    m_LogMode = LogMode::JustErrors;
    m_BaseDownloadingURL.clear();
    m_ActiveVariants.clear();
    m_AssetBundleManifest.reset();
    m_LoadedAssetBundles.clear();
    m_DownloadingWWWs.clear();
    m_DownloadingErrors.clear();
    m_InProgressOperations.clear();
    m_Dependencies.clear();
    currentStoryWWWs.reset();
    // Only the reference is dropped, not the component. One that is still alive takes the role
    // again in its next Update.
    driver_.Reset();
}

// ---- the per-frame driver ----

void AssetBundleManager::Awake() {
    if (!driver_.Get()) driver_ = engine::Ref<AssetBundleManager>(this);
}

void AssetBundleManager::OnDestroy() {
    if (driver_.Get() == this) driver_.Reset();
}

void AssetBundleManager::Update() {
    // A surviving copy takes over once the driver is gone. With several copies only the driver
    // ticks; otherwise operations would be advanced more than once per frame.
    if (!driver_.Get()) driver_ = engine::Ref<AssetBundleManager>(this);
    if (driver_.Get() == this) Tick();
}

// Downloads are settled before operations are updated, so an operation can find its bundle in the
// same frame in which the download ended.
void AssetBundleManager::Tick() {
    std::vector<std::string> finished;
    std::vector<std::shared_ptr<AssetBundleDownload>> manifestsToSave;
    for (auto& [name, download] : m_DownloadingWWWs) {
        if (!download->isDone()) continue;
        // Failed downloads are listed as well: leaving the name in m_DownloadingWWWs would make
        // later requests count it as under way and block a retry. The names are collected because
        // erasing inside this loop would invalidate its iterator.
        finished.push_back(name);
        if (const std::string error = download->error(); !error.empty()) {
            m_DownloadingErrors[name] =
                fmt::format("Failed downloading bundle {} from {}: {}", name, download->url(), error);
            engine::Debug::Log(error + " - " + name);
            continue;
        }
        std::shared_ptr<engine::AssetBundle> bundle = download->assetBundle();
        if (!bundle) {
            m_DownloadingErrors[name] = fmt::format("{} is not a valid asset bundle.", name);
            continue;
        }
        m_LoadedAssetBundles.insert_or_assign(name, LoadedAssetBundle(std::move(bundle)));
        if (download->isManifestDownload()) manifestsToSave.push_back(download);
    }
    // Saving reads the downloaded bytes, so it runs before the loop below releases the downloads.
    for (const auto& download : manifestsToSave) SaveManifestBytes(*download);
    for (const std::string& name : finished) {
        auto found = m_DownloadingWWWs.find(name);
        if (found == m_DownloadingWWWs.end()) continue;
        // A story's list keeps its downloads for the progress display; otherwise they go now.
        if (!currentStoryWWWs) found->second->Release();
        m_DownloadingWWWs.erase(found);
    }

    for (std::size_t i = 0; i < m_InProgressOperations.size();) {
        // The shared pointer copy keeps the operation alive during Update even if the list
        // changes, and indexing copes with an operation being appended meanwhile.
        std::shared_ptr<AssetBundleLoadOperation> operation = m_InProgressOperations[i];
        if (operation->Update())
            ++i;
        else
            m_InProgressOperations.erase(m_InProgressOperations.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AssetBundleManager::SaveManifestBytes(const AssetBundleDownload& download) {
    const auto file = engine::Application::PersistentDataPath() / "manifest.bytes";
    // A failed write is only logged. The manifest bundle is already entered as loaded, so the
    // current session does not depend on this file being written.
    if (auto written = engine::WriteFileAtomically(file, download.bytes()); !written.ok())
        Log(LogType::Error, "Could not save manifest.bytes: " + written.error());
}

}  // namespace AssetBundles
