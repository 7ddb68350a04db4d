/*
 * Walks the loaded scenes and the persistent scene and turns their objects, components and fields
 * into one JSON tree. DumpObjectTree calls DumpScene for each of them, which calls DumpObject for
 * each live root, and that recurses through the children. Component fields go through
 * JsonFieldWriter with EncodeRef, so references come out as readable paths and not as ids.
 */
#include "platform/serial/ObjectDump.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/JsonFieldWriter.h"
#include "platform/serial/Resources.h"
#include "platform/serial/TypeNames.h"

namespace engine {

using nlohmann::json;

namespace {

std::string TypeNameOf(const Component& c) {
    const std::string& registered = ComponentRegistry::NameOf(c);
    return registered.empty() ? serial::ReadableTypeName(typeid(c)) : registered;
}

std::string ObjectPathWithScene(const GameObject* go) {
    // Templates are in no scene, so scene() is not asked for them and their path stands alone,
    // such as "Panel/Button".
    const std::string& scene = go->IsTemplate() ? std::string() : go->scene().name();
    return scene.empty() ? go->Path() : scene + "/" + go->Path();
}

json EncodeRef(Object* target) {
    // The resource path is tried first, so a template root is written as "@path" and not by its
    // object path. PathOf also answers for a component on such a root, with the path of the root.
    if (std::string path = Resources::PathOf(target); !path.empty()) return "@" + path;
    if (auto* go = dynamic_cast<GameObject*>(target)) return ObjectPathWithScene(go);
    if (auto* c = dynamic_cast<Component*>(target)) return ObjectPathWithScene(c->gameObject()) + ":" + TypeNameOf(*c);
    return serial::DescribeObject(target);
}

json DumpObject(GameObject* go) {
    json node = json::object();
    node["name"] = go->name();
    node["activeSelf"] = go->activeSelf();
    node["activeInHierarchy"] = go->activeInHierarchy();
    json components = json::array();
    for (Component* c : go->Components()) {
        json entry = json::object();
        entry["type"] = TypeNameOf(*c);
        entry["enabled"] = c->enabled();
        json fields = json::object();
        JsonFieldWriter writer(fields, EncodeRef);
        c->Fields(writer);
        // The writer fills `fields` in place, so it may be moved only after Fields has returned.
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    json children = json::array();
    for (Transform* child : go->transform()->Children()) children.push_back(DumpObject(child->gameObject()));
    node["children"] = std::move(children);
    return node;
}

json DumpScene(Scene scene, bool persistent) {
    json node = json::object();
    node["name"] = scene.name();
    node["buildIndex"] = scene.buildIndex();
    node["active"] = scene == SceneManager::GetActiveScene();
    node["persistent"] = persistent;
    json objects = json::array();
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->IsAlive()) objects.push_back(DumpObject(root));
    node["objects"] = std::move(objects);
    return node;
}

}  // namespace

json ObjectDump::DumpObjectTree() {
    json dump = json::object();
    dump["activeScene"] = SceneManager::GetActiveScene().name();
    json scenes = json::array();
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene scene = SceneManager::GetSceneAt(i);
        if (scene.isLoaded()) scenes.push_back(DumpScene(scene, false));
    }
    Scene persistent(Runtime::Get().persistentScene);
    // Added last, and only when the runtime has such a scene.
    if (persistent.IsValid()) scenes.push_back(DumpScene(persistent, true));
    dump["scenes"] = std::move(scenes);
    return dump;
}

}  // namespace engine
