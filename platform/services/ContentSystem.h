#pragma once
// ContentSystem: downloadable content by key. A content catalog (ContentCatalog, read from
// <base URL>/catalog.json) maps keys to bundles; the system downloads bundles into BundleCache, loads
// them with their dependencies, and hands out their scenes and templates.
//
//     ContentSystem::SetBaseUrl(settings.contentUrl);
//     auto size = ContentSystem::GetDownloadSizeAsync("LionBook");
//     co_await size;
//     auto download = ContentSystem::DownloadDependenciesAsync("LionBook");   // poll percentComplete()
//     co_await download;
//     auto book = ContentSystem::LoadSceneAsync("LionBook", LoadSceneMode::Additive);
//     co_await book;
//     ...
//     co_await ContentSystem::UnloadSceneAsync(book);
//
// What a caller must know:
// - Every call returns at once with a handle (ContentOperation); results, failures and `completed` come
//   on the main thread in a later frame, never inside the call. A failure is logged once and its text is
//   the handle's operationException().
// - Calls made before InitializeAsync has finished wait for it (and start it when nobody has). When
//   the catalog cannot be downloaded, the copy saved by the last successful read (in the app data
//   folder) is used, with a warning; with neither, the calls fail.
// - A key stands for a scene or asset inside a bundle, or for whole bundles (see ContentCatalog). Bundles
//   are loaded with their dependencies and counted: each LoadSceneAsync / InstantiateAsync handle holds
//   one reference to every bundle it needed until it is released (Release, UnloadSceneAsync); a bundle
//   no handle holds is unloaded with everything loaded from it.
// - Scenes from bundles have build index -1, resolve component types through the ComponentRegistry,
//   and are registered with SceneManager while their bundle is loaded (see AssetBundle).
// - LoadSceneAsync with activateOnLoad = false succeeds once the bundles are loaded and the scene load is
//   queued and held; result().ActivateAsync() builds it (see SceneInstance for what a held load blocks).
// - A LoadAssetAsync handle holds its bundles like the others: the asset is destroyed with its bundle
//   once the handle is released (and no other handle holds the bundle).
// - Release of a scene handle unloads the scene (if it is loaded) then releases its bundles; of an
//   instance handle destroys the instance. Releasing twice logs a warning.
// - Runtime::Get().Reset() drops everything but the base URL (between tests).
// - Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/ContentCatalog.h"
#include "platform/services/ContentLocation.h"
#include "platform/services/ContentOperation.h"
#include "platform/services/SceneInstance.h"

namespace engine {

class Transform;

class ContentSystem {
public:
    using Handle = std::shared_ptr<ContentOperation>;
    using SceneHandle = std::shared_ptr<ContentOperationOf<SceneInstance>>;
    using InstanceHandle = std::shared_ptr<ContentOperationOf<Ref<GameObject>>>;
    using AssetHandle = std::shared_ptr<ContentOperationOf<Ref<Object>>>;

    static constexpr std::string_view kCatalogFileName = "catalog.json";
    static constexpr int kCatalogTimeoutSeconds = 30;

    // ---- settings ----
    static void SetBaseUrl(std::string url);
    static const std::string& BaseUrl();
    static std::string CatalogUrl();
    // Where the last good catalog is kept: <PersistentDataPath>/content/catalog.json.
    static std::filesystem::path SavedCatalogPath();

    // ---- catalog ----
    static Handle InitializeAsync();
    static bool IsInitialized();
    // The catalog in use, or null before initialisation.
    static const ContentCatalog* Catalog();
    // Downloads the catalog again without taking it; the result names the catalogs that changed (the
    // catalog URL, or nothing).
    static std::shared_ptr<ContentOperationOf<std::vector<std::string>>> CheckForCatalogUpdates();
    // Downloads the catalog again and takes it (and saves it); the result names the bundles that were
    // added, removed or changed. Bundles already loaded stay as they are; later loads use the new
    // versions. `catalogs` is accepted for symmetry with CheckForCatalogUpdates; there is one catalog.
    static std::shared_ptr<ContentOperationOf<std::vector<std::string>>> UpdateCatalogs(
        std::vector<std::string> catalogs = {});

    // ---- locations and downloads ----
    // Empty (and Succeeded) for an unknown key.
    static std::shared_ptr<ContentOperationOf<std::vector<ContentLocation>>> LoadResourceLocationsAsync(
        std::string key);
    // Bytes still to download for the key's bundles (cached versions count 0). Fails for an unknown key.
    static std::shared_ptr<ContentOperationOf<std::int64_t>> GetDownloadSizeAsync(std::string key);
    // Brings every bundle the key needs into the cache (without loading them).
    static Handle DownloadDependenciesAsync(std::string key);
    // Removes the key's bundles from the cache. Bundles that are loaded are kept (a warning); the result
    // is true when nothing of the key is left in the cache.
    static std::shared_ptr<ContentOperationOf<bool>> ClearDependencyCacheAsync(std::string key);

    // ---- content ----
    static SceneHandle LoadSceneAsync(std::string key, LoadSceneMode mode = LoadSceneMode::Single,
                                      bool activateOnLoad = true, int priority = 100);
    // Unloads the scene of a LoadSceneAsync handle (activating a held one first) and releases the handle.
    static SceneHandle UnloadSceneAsync(const SceneHandle& handle);
    // A copy of the template the key names, under parent (or in the active scene).
    static InstanceHandle InstantiateAsync(std::string key, Transform* parent = nullptr,
                                           bool instantiateInWorldSpace = false);
    // The asset the key names (a picture, a sound; a template gives its sleeping root), loaded from its
    // bundle. The handle holds the bundles, and with them the asset, until it is released. Fails for an
    // unknown key or a bundle without that asset.
    static AssetHandle LoadAssetAsync(std::string key);
    // Releases what the handle holds (see above). A handle still running is released when it ends.
    static void Release(const Handle& handle);
    // Releases the InstantiateAsync handle that made this instance; false when none did.
    static bool ReleaseInstance(GameObject* instance);

    // Bundles the system holds, and how many handles hold each (for tests and the debug overlay).
    static int BundleReferenceCount(std::string_view bundleName);

private:
    struct Impl;
};

}  // namespace engine
