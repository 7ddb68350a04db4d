#include "platform/services/BundleDocumentLoader.h"

#include <limits>
#include <map>

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/JsonFieldReader.h"
#include "platform/serial/SceneDocument.h"

namespace engine {

using nlohmann::json;

namespace {

bool IsHandledKey(const std::string& key) { return key == "type" || key == "id" || key == "enabled"; }

bool AsId(const json& value, std::int64_t& out) {
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d != static_cast<double>(static_cast<std::int64_t>(d))) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

// Rewrites, inside one field value, every "@path" the resolver handles: `replace` gives the new value.
// Returns true when something was rewritten.
bool RewriteValue(json& value, const BundleDocumentLoader::Resolver& resolver,
                  const std::function<json(const std::string& path)>& replace) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > 1 && text[0] == '@' && resolver.handles(std::string_view(text).substr(1))) {
            value = replace(text.substr(1));
            return true;
        }
        return false;
    }
    bool any = false;
    if (value.is_array() || value.is_object())
        for (json& element : value) any = RewriteValue(element, resolver, replace) || any;
    return any;
}

bool RewriteComponent(json& entry, const BundleDocumentLoader::Resolver& resolver,
                      const std::function<json(const std::string& path)>& replace) {
    if (!entry.is_object()) return false;
    bool any = false;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!IsHandledKey(it.key())) any = RewriteValue(it.value(), resolver, replace) || any;
    return any;
}

// The document with every bundle reference set to null, and the largest id it uses.
json StripBundleReferences(const json& document, const BundleDocumentLoader::Resolver& resolver, std::int64_t& maxId) {
    json copy = document;
    std::function<void(json&)> walk = [&](json& node) {
        if (!node.is_object()) return;
        std::int64_t id = 0;
        if (auto it = node.find("id"); it != node.end() && AsId(*it, id)) maxId = std::max(maxId, id);
        if (auto components = node.find("components"); components != node.end() && components->is_array())
            for (json& entry : *components) {
                if (entry.is_object())
                    if (auto it = entry.find("id"); it != entry.end() && AsId(*it, id)) maxId = std::max(maxId, id);
                RewriteComponent(entry, resolver, [](const std::string&) { return json(nullptr); });
            }
        if (auto children = node.find("children"); children != node.end() && children->is_array())
            for (json& child : *children) walk(child);
    };
    if (auto objects = copy.find("objects"); objects != copy.end() && objects->is_array())
        for (json& node : *objects) walk(node);
    return copy;
}

// The second read: pairs the document's nodes with the objects built from them, rebuilds the id table,
// and sets the fields of every component that refers to the bundle.
class ReferencePatcher {
public:
    ReferencePatcher(std::string source, const BundleDocumentLoader::Resolver& resolver, std::int64_t maxId)
        : source_(std::move(source)), resolver_(resolver), nextId_(maxId) {}

    Status Pair(const json& node, GameObject* go, const std::string& parentPath) {
        const std::string name = node.value("name", std::string("GameObject"));
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::int64_t id = 0;
        if (auto it = node.find("id"); it != node.end() && AsId(*it, id)) ids_[id] = go;

        std::vector<Component*> live = go->Components();
        std::size_t next = 1;  // components after the transform, in the order they were added
        if (auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (const json& entry : *components) {
                const std::string type = entry.value("type", std::string());
                Component* component = nullptr;
                if (type == ComponentRegistry::NameOf(*go->transform())) {
                    component = go->transform();
                } else if (next < live.size()) {
                    component = live[next++];
                }
                if (!component || ComponentRegistry::NameOf(*component) != type)
                    return Error(fmt::format("{}: object '{}': cannot match component '{}' for its bundle references",
                                             source_, path, type));
                if (auto it = entry.find("id"); it != entry.end() && AsId(*it, id)) ids_[id] = component;
                pending_.push_back(Pending{component, &entry, path, type});
            }
        }
        if (auto children = node.find("children"); children != node.end() && children->is_array()) {
            Transform* transform = go->transform();
            if (static_cast<int>(children->size()) != transform->childCount())
                return Error(fmt::format("{}: object '{}': children do not match the document", source_, path));
            for (std::size_t i = 0; i < children->size(); ++i) {
                Status s = Pair((*children)[i], transform->GetChild(static_cast<int>(i))->gameObject(), path);
                if (!s.ok()) return s;
            }
        }
        return Ok();
    }

    Status Patch() {
        std::vector<Component*> patched;
        for (const Pending& p : pending_) {
            json fields = *p.entry;
            std::string failure;
            const bool refers = RewriteComponent(fields, resolver_, [&](const std::string& target) -> json {
                return "#" + std::to_string(IdFor(target, failure));
            });
            if (!refers) continue;
            if (!failure.empty()) return Error(fmt::format("{}: object '{}': {}", source_, p.objectPath, failure));
            if (!p.component->IsAlive()) continue;
            JsonFieldReader reader(fields, p.typeName, &ids_, {"type", "id", "enabled"});
            p.component->Fields(reader);
            if (Status s = reader.Finish(); !s.ok())
                return Error(fmt::format("{}: object '{}': {}", source_, p.objectPath, s.error()));
            patched.push_back(p.component);
        }
        for (Component* component : patched)
            if (component->IsAlive()) component->OnAfterDeserialize();
        return Ok();
    }

private:
    struct Pending {
        Component* component;
        const json* entry;
        std::string objectPath;
        std::string typeName;
    };

    // A synthetic id for a bundle object, past every id the document uses; loads it on first use.
    std::int64_t IdFor(const std::string& target, std::string& failure) {
        if (auto it = synthetic_.find(target); it != synthetic_.end()) return it->second;
        if (nextId_ == std::numeric_limits<std::int64_t>::max()) {
            if (failure.empty()) failure = "the document's ids leave no room for bundle references";
            return 0;
        }
        const std::int64_t id = ++nextId_;
        synthetic_[target] = id;
        Result<Object*> loaded = resolver_.load(target);
        if (!loaded.ok() || !*loaded) {
            if (failure.empty())
                failure = fmt::format("reference '@{}': {}", target, loaded.ok() ? "not found" : loaded.error());
        } else {
            ids_[id] = *loaded;
        }
        return id;
    }

    std::string source_;
    const BundleDocumentLoader::Resolver& resolver_;
    JsonFieldReader::IdTable ids_;
    std::map<std::string, std::int64_t> synthetic_;
    std::int64_t nextId_;
    std::vector<Pending> pending_;
};

void DestroyAll(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots)
        if (root && root->IsAlive()) Object::DestroyImmediate(root);
}

}  // namespace

Result<std::vector<GameObject*>> BundleDocumentLoader::LoadIntoScene(const json& document, Scene scene,
                                                                     std::string_view sourceView,
                                                                     const Resolver& resolver,
                                                                     std::string_view expectedName) {
    const std::string source(sourceView);
    if (!expectedName.empty() && document.is_object())
        if (auto it = document.find("scene"); it != document.end() && it->is_string() && it->get<std::string>() != expectedName)
            return Error(fmt::format("{}: the document names scene '{}' but the bundle lists it as '{}'", source,
                                     it->get<std::string>(), expectedName));
    std::int64_t maxId = 0;
    const json stripped = StripBundleReferences(document, resolver, maxId);
    auto loaded = SceneDocument::LoadIntoScene(stripped, scene, source);
    if (!loaded.ok()) return loaded;

    ReferencePatcher patcher(source, resolver, maxId);
    static const json kNoObjects = json::array();
    auto found = document.find("objects");
    const json& objects = found == document.end() ? kNoObjects : *found;
    Status s = objects.size() == loaded->size() ? Ok() : Error(source + ": the loaded roots do not match the document");
    for (std::size_t i = 0; s.ok() && i < loaded->size(); ++i) s = patcher.Pair(objects[i], (*loaded)[i], "");
    if (s.ok()) s = patcher.Patch();
    if (!s.ok()) {
        DestroyAll(*loaded);
        return Error(s.error());
    }
    return loaded;
}

Result<GameObject*> BundleDocumentLoader::LoadTemplate(const json& document, std::string_view sourceView,
                                                       const Resolver& resolver,
                                                       const std::function<void(GameObject*)>& created) {
    const std::string source(sourceView);
    std::int64_t maxId = 0;
    const json stripped = StripBundleReferences(document, resolver, maxId);
    auto loaded = SceneDocument::LoadTemplate(stripped, source);
    if (!loaded.ok()) return loaded;
    GameObject* root = *loaded;
    Ref<GameObject> guard(root);
    if (created) created(root);

    ReferencePatcher patcher(source, resolver, maxId);
    Status s = patcher.Pair(document.at("objects").at(0), root, "");
    if (s.ok()) s = patcher.Patch();
    if (!s.ok() || !guard) {
        if (guard) Object::DestroyImmediate(guard.Get());
        return Error(s.ok() ? source + ": the template was destroyed while loading" : s.error());
    }
    return root;
}

}  // namespace engine
