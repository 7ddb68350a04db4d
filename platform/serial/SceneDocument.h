#pragma once
// SceneDocument: scenes and templates as JSON documents.
//
//   { "scene": "HomeScene", "buildIndex": 7,
//     "objects": [ { "id": 1, "name": "Canvas", "active": true, "layer": 5, "tag": "Untagged",
//         "components": [ { "type": "Transform", "localPosition": [0, 0, 0] },
//                         { "type": "HomeSceneController", "id": 7, "rowPrefab": "@Prefabs/CatalogRow",
//                           "sidebar": "#12" } ],
//         "children": [ ... ] } ] }
//
// A template document is the same with "template": name in place of "scene"/"buildIndex" and exactly one
// root object.
//
// Loading:
// - Every object key but "name" is optional (active true, layer 0, tag "Untagged"). A component entry needs
//   "type" (a ComponentRegistry name); "id" and "enabled" (behaviours only) are optional; every other key is
//   a field. So no component may have a field named "type", "id" or "enabled".
// - A "Transform" entry configures the object's transform; a Transform subclass ("RectTransform") replaces
//   it. At most one per object.
// - Ids are integers, unique in the document, shared by objects and components; "#<id>" may point forward.
// - Everything is built first as objects in no scene, then fields are set, then OnAfterDeserialize runs on
//   every component in document order; only then do the roots move into the scene (a scene being built by
//   the scene manager stays asleep until it activates; an already loaded scene wakes them right away).
// - Objects nest at most kMaxObjectDepth levels (root objects count as 1), far more than any real scene;
//   building, waking and destroying walk the hierarchy recursively, so a deeper document (a downloaded
//   bundle can hold anything) is refused like any other broken one. Files are read through JsonText,
//   which caps the JSON nesting itself.
// - Any error (unknown key, type or field, wrong value, dangling reference, malformed JSON) destroys what
//   was built and returns a message naming the document and the object, e.g.
//     assets/scenes/Home.json: object 'Canvas/Panel': unknown field 'spped' on 'Mover'
// Saving:
// - Every object gets an id, and every component that something in the saved set refers to. References to
//   objects outside the saved set are written as null; to templates and assets loaded through Resources
//   as "@path". Keys come out in alphabetical order (nlohmann::json objects are sorted).
// Main thread only; never throws.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Scene.h"
#include "platform/store/Result.h"

namespace engine {

class GameObject;

class SceneDocument {
public:
    static constexpr int kMaxObjectDepth = 200;

    // Builds the document's root objects into scene and returns them. source names the document in
    // messages.
    static Result<std::vector<GameObject*>> LoadIntoScene(const nlohmann::json& document, Scene scene,
                                                          std::string_view source = "scene document");
    static Result<std::vector<GameObject*>> LoadIntoScene(const std::filesystem::path& file, Scene scene);

    // Builds a template document into template objects (no scene, never awake) and returns the root.
    // `created` runs once the objects exist and before their fields are set, so a cache can hand the root
    // out to documents this one refers to (templates referring to each other).
    static Result<GameObject*> LoadTemplate(const nlohmann::json& document, std::string_view source,
                                            const std::function<void(GameObject* root)>& created = {});
    static Result<GameObject*> LoadTemplate(const std::filesystem::path& file,
                                            const std::function<void(GameObject* root)>& created = {});

    // Reads and parses a JSON file; the error names the file (shortened to "assets/..." when it lies under
    // Application::DataPath()).
    static Result<nlohmann::json> ReadFile(const std::filesystem::path& file);
    static std::string DisplayPath(const std::filesystem::path& file);

    // Registers a scene named after the file's stem ("Home.json" -> "Home"); loading it reads the file
    // then. The document's "scene" name, when present, must match.
    static Status RegisterSceneFile(const std::filesystem::path& file, int buildIndex);
    // Reads <dir>/build.json, an ordered array of scene names (position = build index), and registers
    // <dir>/<Name>.json for each. Registers what it can and returns the first problem.
    static Status RegisterShippedScenes(const std::filesystem::path& dir);

    static nlohmann::json SaveScene(Scene scene);
    // A subtree as a template document: {"template": name, "objects": [root]}.
    static nlohmann::json SaveObject(GameObject* root);
};

// The same calls as plain functions, as the app's start-up and tools use them.
inline Status RegisterShippedScenes(const std::filesystem::path& dir) {
    return SceneDocument::RegisterShippedScenes(dir);
}
inline Status RegisterSceneFile(const std::filesystem::path& file, int buildIndex) {
    return SceneDocument::RegisterSceneFile(file, buildIndex);
}
inline nlohmann::json SaveScene(Scene scene) { return SceneDocument::SaveScene(scene); }
inline nlohmann::json SaveObject(GameObject* root) { return SceneDocument::SaveObject(root); }

}  // namespace engine
