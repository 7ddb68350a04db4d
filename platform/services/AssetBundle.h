#pragma once
// AssetBundle: a loaded content bundle (a zip file or a folder with a manifest.json, see BundleManifest),
// its scenes and its assets.
//
//     auto loaded = AssetBundle::LoadFromFile(path);
//     if (!loaded) { Debug::LogError(loaded.error()); return; }
//     std::shared_ptr<AssetBundle> book = *loaded;
//     SceneManager::LoadSceneAsync(book->GetAllSceneNames().front(), LoadSceneMode::Additive);
//     Texture* cover = book->LoadAsset<Texture>("Cover");
//     book->Unload(true);
//
// What a caller must know:
// - Loading checks the archive and the manifest (every file it names must exist) and refuses a bundle
//   whose name is already loaded; the error names the bundle and the problem. Nothing is logged: the
//   caller decides (BundleCache also evicts the file).
// - While loaded, each scene of the manifest is registered with SceneManager under its name, with build
//   index -1 (bundle scenes are not part of the build), and loads like any scene: additively, with
//   activation held, etc. A scene name that is already registered (a shipped scene, another bundle) is
//   not taken over: that scene is skipped with an error line. Unload unregisters the scenes; scenes
//   already loaded stay loaded.
// - Asset names: a manifest asset key ("Cover"), or a path inside the bundle with or without its
//   extension ("images/cover.png", "images/cover", "prefabs/Page"). A ".json" file is a template document
//   (LoadAsset<GameObject> gives its sleeping root, to copy with Instantiate; a component type gives the
//   root's component); other files go through BundleAssetLoaders by extension (pictures, sounds,
//   animation clips ".anim.json" and animator controllers ".controller.json"). Loaded assets are cached
//   and owned by the bundle; a failing name is logged once and gives nullptr. A broken clip or controller
//   does not fail: it is logged once and an empty one stands in (see BundleAssetLoaders).
// - Paths inside an asset (a controller's clips) resolve like the documents' "@path" references.
// - "@path" references inside the bundle's documents resolve to the bundle's own assets first, then to
//   loaded dependencies (the manifest's "dependencies", by name), then to shipped resources.
// - Unload(true) destroys every template and asset loaded from the bundle (Refs to them read absent);
//   Unload(false) leaves them alive (templates stay until Runtime::Reset, assets move to Assets). After
//   Unload the bundle loads nothing more; its name is free again.
// - Runtime::Get().Reset() forgets every loaded bundle (between tests).
// - Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/services/BundleArchive.h"
#include "platform/services/BundleManifest.h"
#include "platform/store/Result.h"

namespace engine {

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
    struct PrivateTag {};

public:
    // A zip file or a folder.
    static Result<std::shared_ptr<AssetBundle>> LoadFromFile(const std::filesystem::path& path);
    // The bytes of a zip file.
    static Result<std::shared_ptr<AssetBundle>> LoadFromMemory(std::string bytes);

    // Checks a bundle file without loading it: the archive opens, every entry reads back (CRCs), the
    // manifest parses and names only files that exist. Returns the manifest.
    static Result<BundleManifest> Verify(const std::filesystem::path& path);
    // The same without reading every entry: the archive opens and the manifest is sound. Cheap.
    static Result<BundleManifest> ReadManifest(const std::filesystem::path& path);

    // The loaded bundle of that name, or null.
    static std::shared_ptr<AssetBundle> GetLoaded(std::string_view name);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    AssetBundle(PrivateTag, std::unique_ptr<BundleArchive> archive, BundleManifest manifest);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return manifest_.name; }
    const std::string& versionHash() const { return manifest_.hash; }
    const BundleManifest& manifest() const { return manifest_; }
    bool isLoaded() const { return loaded_; }
    // True when the bundle holds scenes.
    bool isStreamedSceneAssetBundle() const { return !manifest_.scenes.empty(); }

    // The scene documents' paths inside the bundle, and the scenes' names, sorted by name.
    std::vector<std::string> GetAllScenePaths() const;
    std::vector<std::string> GetAllSceneNames() const;
    // The manifest's asset keys, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    // True when `name` names an asset or file of this bundle (without loading it).
    bool Contains(std::string_view name) const;

    // See the header comment for names and types; nullptr when absent, unloadable or of another type.
    template <class T>
    T* LoadAsset(std::string_view name) {
        return CastAsset<T>(LoadAssetObject(name));
    }
    Object* LoadAssetObject(std::string_view name);
    // Every manifest asset, loaded (those that fail are logged and left out).
    std::vector<Object*> LoadAllAssets();
    template <class T>
    std::vector<T*> LoadAllAssets() {
        std::vector<T*> out;
        for (Object* object : LoadAllAssets())
            if (T* typed = CastAsset<T>(object)) out.push_back(typed);
        return out;
    }

    // A file's raw bytes (story text, data files the bundle carries).
    Result<std::string> ReadFile(std::string_view path) const;

    // Builds a scene of this bundle into `scene` (what its SceneSource runs).
    Status BuildScene(std::string_view sceneName, Scene scene);

    void Unload(bool unloadAllLoadedObjects);

private:
    template <class T>
    static T* CastAsset(Object* loaded) {
        if (!loaded) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return loaded;
        } else if constexpr (std::is_same_v<T, GameObject>) {
            return dynamic_cast<GameObject*>(loaded);
        } else {
            if (auto* direct = dynamic_cast<T*>(loaded)) return direct;
            if (auto* go = dynamic_cast<GameObject*>(loaded)) return go->GetComponent<T>();
            return nullptr;
        }
    }

    static Result<std::shared_ptr<AssetBundle>> Open(Result<std::unique_ptr<BundleArchive>> archive,
                                                     const std::string& shownName);
    // The file a name stands for; empty when none.
    std::string FileFor(std::string_view name) const;
    Result<Object*> LoadFile(const std::string& file);
    bool HandlesReference(std::string_view path) const;
    Result<Object*> ResolveReference(std::string_view path);
    void RegisterScenes();
    void UnregisterScenes();

    struct Cached {
        Ref<Object> object;
        std::unique_ptr<Object> owned;  // assets that are not game objects
        bool isTemplate = false;
    };

    std::unique_ptr<BundleArchive> archive_;
    BundleManifest manifest_;
    std::unordered_map<std::string, Cached> cache_;  // by file path
    std::set<std::string, std::less<>> failed_;      // names logged once
    std::set<std::string, std::less<>> loading_;     // asset files being loaded (one naming itself fails)
    std::vector<std::string> registeredScenes_;
    bool loaded_ = true;
};

}  // namespace engine
