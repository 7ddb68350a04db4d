#pragma once
// BundleDocumentLoader: loads a scene or template document that lives in a content bundle, so that its
// "@path" references find the bundle's own files first and the shipped resources (Resources) otherwise.
// Component types come from the same ComponentRegistry as shipped scenes.
//
// How: SceneDocument resolves "@path" only through Resources, which knows nothing of bundles. So the
// document is loaded once with every reference the bundle can answer set to null, then each component
// that had one reads its fields again with those references pointed at the bundle's objects, and its
// OnAfterDeserialize runs again. What a caller must know:
// - Objects must still be asleep when the second read happens: scenes are loaded only into a scene the
//   scene manager is building (a SceneSource build), templates never wake. Awake therefore sees the
//   final references; OnAfterDeserialize runs twice on a component that refers to bundle files (it must
//   be idempotent, as the engine's own are).
// - NOTE: a string field whose text happens to be "@<a bundle file>" reads as a reference too.
// - References are resolved lazily, after the document's own objects exist, so templates of one bundle
//   may refer to each other (the caller's resolver hands out a template once it is built).
// - Errors read like SceneDocument's ("book/scenes/Lion.json: object 'Root': ..."); nothing built survives.
// - Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Result.h"
#include "platform/engine/Scene.h"

namespace engine {

class GameObject;
class Object;

class BundleDocumentLoader {
public:
    struct Resolver {
        // True when "@path" is the bundle's to answer (a file of it or of a loaded dependency).
        std::function<bool(std::string_view path)> handles;
        // The object for a path `handles` accepted; an error says why it could not be loaded.
        std::function<Result<Object*>(std::string_view path)> load;
    };

    // expectedName, when not empty, must match the document's "scene" name.
    static Result<std::vector<GameObject*>> LoadIntoScene(const nlohmann::json& document, Scene scene,
                                                          std::string_view source, const Resolver& resolver,
                                                          std::string_view expectedName = {});
    // `created` runs with the root once it exists, before any reference is resolved (for caches).
    static Result<GameObject*> LoadTemplate(const nlohmann::json& document, std::string_view source,
                                            const Resolver& resolver,
                                            const std::function<void(GameObject* root)>& created = {});
};

}  // namespace engine
