/*
 * Translates between game objects and slash-separated paths. Resolve splits the path, finds the
 * loaded scene, then narrows a set of matching objects one level at a time, leaving out those
 * about to be destroyed. The other two methods go the opposite way, from an object to text, and
 * give an empty string for a null object.
 */
#include "app/ObjectPath.h"

#include <vector>

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace app {

namespace {

using engine::Error;
using engine::GameObject;

// Empty parts are kept so that the caller can refuse them: "A//B" gives "A", "", "B". The parts
// are views into path and are valid only as long as its text.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = path.find('/', start);
        parts.push_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

engine::Result<GameObject*> ObjectPath::Resolve(std::string_view path) {
    const auto parts = Split(path);
    for (auto part : parts)
        if (part.empty()) return Error(fmt::format("'{}' is not an object path (an empty name)", path));
    if (parts.size() < 2) return Error(fmt::format("'{}' names no object: write SceneName/RootObject/...", path));

    engine::Scene scene = engine::SceneManager::GetSceneByName(parts[0]);
    if (!scene.IsValid() || !scene.isLoaded()) return Error(fmt::format("no loaded scene '{}'", parts[0]));

    // Walk down level by level: siblings may share a name, and any of them may hold the rest of the path.
    std::vector<GameObject*> level;
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == parts[1] && !root->IsDestroyPending()) level.push_back(root);
    if (level.empty()) return Error(fmt::format("scene '{}' has no root object '{}'", parts[0], parts[1]));
    std::string walked = fmt::format("{}/{}", parts[0], parts[1]);
    for (std::size_t i = 2; i < parts.size(); ++i) {
        std::vector<GameObject*> next;
        // Every match of the level above is searched: with two siblings named Row where only the
        // second holds Icon, "Row/Icon" is still found.
        for (GameObject* go : level)
            for (engine::Transform* child : go->transform()->Children())
                if (child->gameObject()->name() == parts[i] && !child->gameObject()->IsDestroyPending())
                    next.push_back(child->gameObject());
        if (next.empty()) return Error(fmt::format("no object '{}' under '{}'", parts[i], walked));
        level = std::move(next);
        walked = fmt::format("{}/{}", walked, parts[i]);
    }
    for (GameObject* go : level)
        if (go->activeInHierarchy()) return go;
    // None is active, so the first match is returned; level can't be empty here, as each step
    // above returns an error when nothing matches.
    return level.front();
}

std::string ObjectPath::Of(const GameObject* object) {
    if (!object) return {};
    const std::string& sceneName = object->scene().IsValid() ? object->scene().name() : std::string();
    return sceneName.empty() ? object->Path() : fmt::format("{}/{}", sceneName, object->Path());
}

std::string ObjectPath::InactiveBecause(const GameObject* object) {
    if (!object || object->activeInHierarchy()) return {};
    // Starts at the object itself and climbs, so the nearest switched-off object is the one named.
    for (const engine::Transform* t = object->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return Of(t->gameObject());
    return {};
}

}  // namespace app
