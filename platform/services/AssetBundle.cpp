/*
 * Turns an opened archive into a live bundle, tracked in one process-wide registry of loaded
 * bundles and scene owners. Both loaders go through Open, which checks the manifest, enters the
 * bundle in the registry and then registers its scenes. An asset request runs from a name through
 * FileFor to a file and on to LoadFile, which fills the bundle's cache. References inside
 * documents and assets re-enter that path through HandlesReference and ResolveReference, possibly
 * in a dependency. Unload undoes all of this and is final, since nothing sets loaded_ back to
 * true.
 */
#include "platform/services/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/serial/Resources.h"
#include "platform/services/BundleAssetLoaders.h"
#include "platform/services/BundleDocumentLoader.h"
#include "platform/store/JsonText.h"

namespace engine {

namespace {

// Between tests Runtime::Reset destroys every object; the bundles go with them.
class BundleRegistryReset final : public FrameSystem {
public:
    void Reset() override { AssetBundle::UnloadAllAssetBundles(true); }
};

// State shared by all bundles. The loaded map holds strong references, so a bundle lives on after
// its callers drop theirs, until Unload. A scene is listed in sceneOwners only if its bundle
// really registered it; a skipped duplicate stays with its first owner.
struct Registry {
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> loaded;
    std::map<std::string, std::string, std::less<>> sceneOwners;  // scene name -> bundle name
    BundleRegistryReset reset;
};

// Created on first use and never moved, so the address of its reset member, which Open hands to
// Runtime, stays the same.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: the subtraction is unsigned and would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string Upper(std::string text) {
    // Taking unsigned char matters because toupper is undefined for negative values, which a plain
    // char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// What is wrong with an archive as a bundle, in plain words; the manifest when nothing is.
Result<BundleManifest> Inspect(const BundleArchive& archive) {
    // A failed read has two causes, told apart below: the manifest is there but unreadable (the
    // archive's own error is kept), or it is absent.
    Result<std::string> text = archive.Read(BundleManifest::kFileName);
    if (!text.ok())
        return Error(archive.Contains(BundleManifest::kFileName) ? text.error() : "it has no manifest.json");
    Result<BundleManifest> manifest = BundleManifest::Parse(*text);
    if (!manifest.ok()) return Error("manifest.json is invalid: " + manifest.error());
    // Checking each listed path now reports a missing file when the bundle is opened, not later
    // when a scene or asset is first asked for.
    for (const auto& [scene, path] : manifest->scenes)
        if (!archive.Contains(path))
            return Error(
                fmt::format("manifest.json lists scene '{}' at '{}', which is not in the bundle", scene, path));
    for (const auto& [key, path] : manifest->assets)
        if (!archive.Contains(path))
            return Error(fmt::format("manifest.json lists asset '{}' at '{}', which is not in the bundle", key, path));
    return manifest;
}

}  // namespace

// ---------------------------------------------------------------- loading

AssetBundle::AssetBundle(PrivateTag, std::unique_ptr<BundleArchive> archive, BundleManifest manifest)
    : archive_(std::move(archive)), manifest_(std::move(manifest)) {}

AssetBundle::~AssetBundle() = default;

// Takes the archive as a Result so that file and memory loads share the same error wording.
// Nothing is registered until every check has passed, so a refused bundle leaves the registry as
// it was.
Result<std::shared_ptr<AssetBundle>> AssetBundle::Open(Result<std::unique_ptr<BundleArchive>> archive,
                                                       const std::string& shownName) {
    if (!archive.ok()) return Error(fmt::format("AssetBundle: bundle '{}' is corrupt: {}", shownName, archive.error()));
    Result<BundleManifest> manifest = Inspect(**archive);
    if (!manifest.ok())
        return Error(fmt::format("AssetBundle: bundle '{}' is corrupt: {}", shownName, manifest.error()));
    Registry& registry = TheRegistry();
    if (registry.loaded.contains(manifest->name))
        return Error(
            fmt::format("AssetBundle: a bundle named '{}' is already loaded (from '{}')", manifest->name, shownName));
    Runtime::Get().AddSystem(&registry.reset);
    auto bundle = std::make_shared<AssetBundle>(PrivateTag{}, std::move(*archive), std::move(*manifest));
    registry.loaded[bundle->name()] = bundle;
    // Has to wait until make_shared has returned: RegisterScenes calls weak_from_this, which would
    // give an empty pointer inside the constructor.
    bundle->RegisterScenes();
    return bundle;
}

Result<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    return Open(BundleArchive::Open(path), path.filename().string());
}

Result<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromMemory(std::string bytes) {
    return Open(BundleArchive::OpenMemory(std::move(bytes), "bundle in memory"), "bundle in memory");
}

// Does not touch the registry, so it also works for a bundle whose name is currently loaded.
// Entries are read back before the manifest is inspected.
Result<BundleManifest> AssetBundle::Verify(const std::filesystem::path& path) {
    auto archive = BundleArchive::Open(path);
    if (!archive.ok()) return Error(archive.error());
    if (Status s = (*archive)->VerifyEntries(); !s.ok()) return Error(s.error());
    return Inspect(**archive);
}

Result<BundleManifest> AssetBundle::ReadManifest(const std::filesystem::path& path) {
    auto archive = BundleArchive::Open(path);
    if (!archive.ok()) return Error(archive.error());
    return Inspect(**archive);
}

std::shared_ptr<AssetBundle> AssetBundle::GetLoaded(std::string_view name) {
    Registry& registry = TheRegistry();
    auto it = registry.loaded.find(name);
    return it == registry.loaded.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> out;
    for (const auto& [_, bundle] : TheRegistry().loaded) out.push_back(bundle);
    return out;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Iterates over a copied list because Unload erases from the registry's map, which would
    // invalidate an iterator into it. The copy also keeps each bundle alive during its own Unload.
    for (const auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllObjects);
}

// ---------------------------------------------------------------- scenes

void AssetBundle::RegisterScenes() {
    Registry& registry = TheRegistry();
    // The build callbacks hold the bundle weakly; a strong reference would let a scene
    // registration keep it alive.
    std::weak_ptr<AssetBundle> weak = weak_from_this();
    for (const auto& [sceneName, path] : manifest_.scenes) {
        // Asked before SceneManager: a scene from another bundle is registered there too, and
        // would otherwise be reported as the app's own.
        if (auto owner = registry.sceneOwners.find(sceneName); owner != registry.sceneOwners.end()) {
            Debug::LogError(
                fmt::format("AssetBundle: bundle '{}' has scene '{}', which bundle '{}' already provides; "
                            "it is not registered",
                            name(), sceneName, owner->second));
            continue;
        }
        if (SceneManager::HasScene(sceneName)) {
            Debug::LogError(
                fmt::format("AssetBundle: bundle '{}' has scene '{}', which the app already has; "
                            "it is not registered",
                            name(), sceneName));
            continue;
        }
        SceneSource source;
        source.name = sceneName;
        source.path = "bundle://" + name() + "/" + path;
        source.buildIndex = -1;
        // The scene name is copied into the callback, which can run long after this loop.
        source.build = [weak, sceneName = sceneName](Scene scene) -> Status {
            auto bundle = weak.lock();
            if (!bundle) return Error("its bundle is gone");
            return bundle->BuildScene(sceneName, scene);
        };
        SceneManager::RegisterScene(std::move(source));
        registry.sceneOwners[sceneName] = name();
        registeredScenes_.push_back(sceneName);
    }
}

void AssetBundle::UnregisterScenes() {
    Registry& registry = TheRegistry();
    for (const std::string& sceneName : registeredScenes_) {
        auto owner = registry.sceneOwners.find(sceneName);
        // Only withdraws a scene this bundle still owns, so another provider's registration under
        // the same name is left alone.
        if (owner == registry.sceneOwners.end() || owner->second != name()) continue;
        registry.sceneOwners.erase(owner);
        SceneManager::UnregisterScene(sceneName);
    }
    registeredScenes_.clear();
}

// Reads and parses the document anew on each call; scenes are not cached as assets are.
Status AssetBundle::BuildScene(std::string_view sceneName, Scene scene) {
    // Differs from the "bundle is gone" case in the callback: a caller's shared pointer can keep
    // an unloaded bundle alive, but archive_ is null by then and must not be read.
    if (!loaded_) return Error(fmt::format("bundle '{}' was unloaded", name()));
    auto it = manifest_.scenes.find(std::string(sceneName));
    if (it == manifest_.scenes.end()) return Error(fmt::format("bundle '{}' has no scene '{}'", name(), sceneName));
    const std::string source = name() + "/" + it->second;
    Result<std::string> text = archive_->Read(it->second);
    if (!text.ok()) return Error(source + ": " + text.error());
    Result<nlohmann::json> document = JsonText::Parse(*text);
    if (!document.ok()) return Error(source + ": " + document.error());
    BundleDocumentLoader::Resolver resolver{[this](std::string_view p) { return HandlesReference(p); },
                                            [this](std::string_view p) { return ResolveReference(p); }};
    auto loaded = BundleDocumentLoader::LoadIntoScene(*document, scene, source, resolver, sceneName);
    if (!loaded.ok()) return Error(loaded.error());
    return Ok();
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (const auto& [_, path] : manifest_.scenes) out.push_back(path);
    return out;
}

std::vector<std::string> AssetBundle::GetAllSceneNames() const {
    std::vector<std::string> out;
    for (const auto& [sceneName, _] : manifest_.scenes) out.push_back(sceneName);
    return out;
}

// ---------------------------------------------------------------- assets

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& [key, _] : manifest_.assets) out.push_back(key);
    return out;
}

// Tries the manifest key first, then the normalized path as given, then with ".json", then with
// each loader extension in lower and upper case. So "images/cover" can find "images/cover.PNG" but
// not "images/cover.Png", and "images/cover.json" would win over both. An unloaded bundle has no
// archive and finds nothing.
std::string AssetBundle::FileFor(std::string_view requested) const {
    if (!archive_) return {};
    if (auto it = manifest_.assets.find(std::string(requested)); it != manifest_.assets.end()) return it->second;
    const std::string path = BundleArchive::NormalizePath(requested);
    if (path.empty()) return {};
    if (archive_->Contains(path)) return path;
    if (archive_->Contains(path + ".json")) return path + ".json";
    for (const std::string& extension : BundleAssetLoaders::Extensions())
        for (const std::string& ext : {extension, Upper(extension)})
            if (archive_->Contains(path + ext)) return path + ext;
    return {};
}

bool AssetBundle::Contains(std::string_view name) const { return !FileFor(name).empty(); }

Result<Object*> AssetBundle::LoadFile(const std::string& file) {
    // Keyed by file and not by requested name, so a manifest key and a path that lead to the same
    // file share one object.
    if (auto it = cache_.find(file); it != cache_.end()) {
        if (Object* object = it->second.object.Get()) return object;
        cache_.erase(it);  // destroyed behind our back (Runtime::Reset): load it again
    }
    Result<std::string> bytes = archive_->Read(file);
    if (!bytes.ok()) return Error(bytes.error());

    // The loader lookup comes first because clips and controllers also end in ".json"; only a JSON
    // file that no loader claims is a template document.
    if (!BundleAssetLoaders::Find(file) && EndsWith(file, ".json")) {
        Result<nlohmann::json> document = JsonText::Parse(*bytes);
        if (!document.ok()) return Error(name() + "/" + file + ": " + document.error());
        if (document->is_object() && document->contains("scene"))
            return Error(name() + "/" + file + " is a scene document; load it through SceneManager");
        BundleDocumentLoader::Resolver resolver{[this](std::string_view p) { return HandlesReference(p); },
                                                [this](std::string_view p) { return ResolveReference(p); }};
        // The callback caches the root before loading has finished, so templates that refer to
        // each other find the entry instead of loading each other without end.
        auto root = BundleDocumentLoader::LoadTemplate(*document, name() + "/" + file, resolver, [&](GameObject* go) {
            // Visible to the bundle's other templates while this one's references are resolved.
            cache_[file] = Cached{Ref<Object>(go), nullptr, true};
        });
        if (!root.ok()) {
            // Removes the entry the callback may have made, so a later request starts over and
            // does not get a half-built template.
            cache_.erase(file);
            return Error(root.error());
        }
        cache_[file] = Cached{Ref<Object>(*root), nullptr, true};
        return static_cast<Object*>(*root);
    }

    // An asset may name others by path (a controller its clips): this bundle's files answer those first.
    if (!loading_.insert(file).second) return Error(name() + "/" + file + " refers to itself");
    // Placeholder only: the result must outlive the inner block, which limits the resolver to this
    // one load.
    Result<std::unique_ptr<Object>> asset = Error("not loaded");
    {
        // A reference that fails to resolve gives nullptr here, and its error text is dropped.
        // That includes a cycle: if A names B and B names A, the inner load of A is refused
        // through loading_.
        Resources::ScopedResolver ownFiles([this](std::string_view path) -> Object* {
            if (!HandlesReference(path)) return nullptr;
            Result<Object*> resolved = ResolveReference(path);
            return resolved.ok() ? *resolved : nullptr;
        });
        asset = BundleAssetLoaders::Load(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), file,
            name() + "/" + file);
    }
    // Cleared before the error check, so a file that failed to load can be tried again.
    loading_.erase(file);
    if (!asset.ok()) return Error(name() + "/" + file + ": " + asset.error());
    Object* object = asset->get();
    // The cache takes ownership, and the raw pointer returned stays valid only as long as the
    // object does. Templates, in contrast, are cached without an owner.
    cache_[file] = Cached{Ref<Object>(object), std::move(*asset), false};
    return object;
}

Object* AssetBundle::LoadAssetObject(std::string_view requested) {
    auto fail = [&](const std::string& message) -> Object* {
        // Silences repeats by requested name, not by file or message. The load itself is still
        // attempted on each call.
        if (failed_.insert(std::string(requested)).second) Debug::LogError(message);
        return nullptr;
    };
    if (!loaded_) return fail(fmt::format("AssetBundle: bundle '{}' is unloaded; cannot load '{}'", name(), requested));
    const std::string file = FileFor(requested);
    if (file.empty()) return fail(fmt::format("AssetBundle: bundle '{}' has no asset '{}'", name(), requested));
    Result<Object*> loaded = LoadFile(file);
    if (!loaded.ok()) return fail(fmt::format("AssetBundle: cannot load '{}': {}", requested, loaded.error()));
    return *loaded;
}

std::vector<Object*> AssetBundle::LoadAllAssets() {
    std::vector<Object*> out;
    for (const auto& [key, _] : manifest_.assets)
        if (Object* object = LoadAssetObject(key)) out.push_back(object);
    return out;
}

Result<std::string> AssetBundle::ReadFile(std::string_view path) const {
    if (!loaded_ || !archive_) return Error(fmt::format("bundle '{}' is unloaded", name()));
    auto read = archive_->Read(path);
    if (!read.ok()) return Error(name() + ": " + read.error());
    return read;
}

// Answers without loading anything. Only direct dependencies that are loaded at this moment count;
// their own dependencies are not searched.
bool AssetBundle::HandlesReference(std::string_view path) const {
    if (!loaded_) return false;
    if (!FileFor(path).empty()) return true;
    for (const std::string& dependency : manifest_.dependencies)
        if (auto bundle = GetLoaded(dependency); bundle && bundle.get() != this && bundle->Contains(path)) return true;
    return false;
}

// Searches in the same order as HandlesReference. A dependency's file is loaded by the dependency
// itself, so it lands in that bundle's cache and its own references resolve from there.
Result<Object*> AssetBundle::ResolveReference(std::string_view path) {
    if (std::string file = FileFor(path); !file.empty()) return LoadFile(file);
    for (const std::string& dependency : manifest_.dependencies)
        if (auto bundle = GetLoaded(dependency); bundle && bundle.get() != this)
            if (std::string file = bundle->FileFor(path); !file.empty()) return bundle->LoadFile(file);
    return Error("not in the bundle");
}

// ---------------------------------------------------------------- unloading

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    // Set before any teardown, so a nested Unload returns at once and loads requested while
    // objects are being destroyed are refused.
    loaded_ = false;
    auto self = shared_from_this();  // the registry may hold the last reference
    UnregisterScenes();
    Registry& registry = TheRegistry();
    // Compares the pointer as well as the name, so only this bundle's own entry is removed.
    if (auto it = registry.loaded.find(name()); it != registry.loaded.end() && it->second.get() == this)
        registry.loaded.erase(it);

    // Works on a local copy, so destroying objects cannot disturb the map being walked. The
    // explicit clear is there because a moved-from map has unspecified contents.
    auto cache = std::move(cache_);
    cache_.clear();
    for (auto& [_, cached] : cache) {
        // Templates have no owner in the cache, so they must be destroyed explicitly; with false
        // they are left alone. Other assets are owned here and would die with the cache, so
        // keeping them means handing them to Assets.
        if (cached.isTemplate) {
            if (unloadAllLoadedObjects)
                if (Object* object = cached.object.Get()) Object::DestroyImmediate(object);
        } else if (!unloadAllLoadedObjects && cached.owned) {
            Assets::Adopt(std::move(cached.owned));
        }
    }
    cache.clear();  // owned assets go here when unloading everything
    // The manifest stays, so name() still works in the error messages of later calls.
    archive_.reset();
}

}  // namespace engine
