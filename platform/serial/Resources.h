#pragma once
// Resources: shipped templates and assets by path, loaded on first use and cached.
//
// - A path has no extension and is relative to Application::StreamingAssetsPath()/resources:
//   Load<GameObject>("Popups/QuitPopup") reads resources/Popups/QuitPopup.json, a template document
//   ({"template": name, "objects": [one root]}), into template objects (in no scene, never awake). Copy one
//   into a scene with Instantiate.
// - Other asset kinds come from loaders registered by file extension (RegisterLoader({".png", ".jpg"}, fn));
//   a path is tried as "<path>.json" first, then with each registered extension in registration order.
//   Assets that are not game objects are owned by the cache.
// - Load<T> gives the template's root object for T = GameObject, the root's component for a component or
//   interface type, else the asset itself; nullptr when the path or the type does not match.
// - A failing load logs one error and returns nullptr; the failure is remembered, so asking again does not
//   log again (until ClearCache).
// - The cache notices templates destroyed behind its back (Runtime::Reset) and loads them again.
// - A ScopedResolver answers paths ahead of the shipped files while it lives (a content bundle's documents
//   refer to the bundle's own files that way). Resolvers nest: the innermost is asked first; a null answer
//   asks the next one, then the shipped files. A resolver's answer is returned as it is: not cached, not
//   remembered as a failure, not logged, and PathOf knows nothing of it (saving writes such a reference as
//   null). Resolvers are set aside while a shipped template or asset is being read: shipped files refer to
//   shipped files only, so the cache never keeps something a resolver handed out.
// - Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/store/Result.h"

namespace engine {

class Resources {
public:
    // Makes an asset from one file; an error message names what went wrong (the cache adds the path).
    using Loader = std::function<Result<std::unique_ptr<Object>>(const std::filesystem::path& file)>;
    // The object a path stands for, or nullptr when it is not this resolver's to answer. The path comes
    // normalised as the cache keys are ("/Popups//Quit" arrives as "Popups/Quit"); invalid paths never
    // reach a resolver. The object must outlive its use: the resolver's owner keeps it.
    using Resolver = std::function<Object*(std::string_view normalizedPath)>;
    class ScopedResolver;

    template <class T>
    static T* Load(std::string_view path) {
        Object* loaded = LoadObject(path);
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

    // The template root or asset at path, or nullptr (logged once).
    static Object* LoadObject(std::string_view path);

    // Adds (or replaces) the loader for these extensions (".png"; matched case-insensitively).
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader);
    static void ClearLoaders();

    // The path an object was loaded from, for writing "@path": a template root, a component on one, or an
    // asset; empty for anything else.
    static std::string PathOf(const Object* object);

    // Drops cached assets nothing else holds a Ref to. Templates stay until ClearCache.
    static void UnloadUnusedAssets();
    // Destroys every cached template and asset and forgets remembered failures.
    static void ClearCache();
    // ClearCache and ClearLoaders: what tests put back between cases.
    static void ResetForTests() {
        ClearCache();
        ClearLoaders();
    }

    static std::filesystem::path Root();
};

inline const ResetRegistration registerResourcesReset{ResetStage::Engine, "Resources", &Resources::ResetForTests};

// Installs a resolver for its lifetime (see the header comment). Destroying them out of order is allowed:
// each one removes exactly itself.
class Resources::ScopedResolver {
public:
    explicit ScopedResolver(Resolver resolver);
    ~ScopedResolver();
    ScopedResolver(const ScopedResolver&) = delete;
    ScopedResolver& operator=(const ScopedResolver&) = delete;

private:
    std::shared_ptr<const Resolver> resolver_;
};

}  // namespace engine
