#pragma once
// BundleDocumentLoader: loads a scene or template document that lives in a content bundle, so that its
// "@path" references find the bundle's own files first and the shipped resources (Resources) otherwise.
// Component types come from the same ComponentRegistry as shipped scenes.
//
// How: the document is read once by SceneDocument with a Resources::ScopedResolver in place that hands
// out the bundle's objects, so every reference is set before anything wakes and OnAfterDeserialize runs
// once. What a caller must know:
// - Only reference fields resolve "@path"; a string field that reads "@images/dot" stays that string.
// - References are resolved while fields are set, after the document's own objects exist, so templates of
//   one bundle may refer to each other (the caller's `load` hands out a template once it is built).
// - Only the innermost document being loaded asks its bundle: a dependency's template, read while a
//   dependent's scene is loading, sees its own bundle (and its dependencies) and the shipped resources,
//   never the dependent's files. Shipped templates never see bundle files (Resources sets resolvers aside).
// - A bundle file that `handles` claims but `load` cannot give fails the whole document, with the reason.
//   (Resources also logs its own "not found" line for that path, since the lookup falls through to it.)
// - Errors read like SceneDocument's ("book/scenes/Lion.json: object 'Root': ..."); nothing built survives.
// - Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"
#include "platform/store/Result.h"

namespace engine {

class GameObject;
class Object;

class BundleDocumentLoader {
public:
    struct Resolver {
        // True when "@path" is the bundle's to answer (a file of it or of a loaded dependency). The path
        // comes normalised, as Resources keys it.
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
