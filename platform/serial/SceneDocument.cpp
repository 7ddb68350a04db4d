/*
 * Turns JSON documents into game objects and game objects back into JSON. Loading has two phases
 * in DocumentBuilder: CreateAll makes the whole tree as templates and fills an id table, then
 * Configure reads the fields, so a reference may point at an object that stands later in the
 * document. Scene roots move into their scene only when both have succeeded; on an error Abort
 * destroys what was made. Saving mirrors this in DocumentWriter: object ids first, then component
 * fields, then assembly. Error messages begin with the file or source name.
 */
#include "platform/serial/SceneDocument.h"

#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/JsonFieldReader.h"
#include "platform/serial/JsonFieldWriter.h"
#include "platform/serial/Resources.h"
#include "platform/store/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

// Takes whole numbers in either notation: 3 and 3.0 both give 3, while 2.5 truncates to 2, no
// longer compares equal and is refused. `out` keeps its value when the result is false.
bool ReadInteger(const json& value, std::int64_t& out) {
    if (value.is_number_integer()) {
        // nlohmann counts unsigned values as integers too. The largest int64 is about 9.22e18, so
        // this cap keeps out values that would turn negative in the conversion below.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > 9'000'000'000'000'000'000ull) return false;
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

// Builds a document's objects as templates, then configures them. On any error the caller calls Abort.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::string source) : source_(std::move(source)) {}

    // Stops at the first error. What was made by then stays in roots_ until the caller runs Abort.
    Status CreateAll(const json& objects) {
        if (!objects.is_array()) return Error(fmt::format("{}: \"objects\" must be an array", source_));
        for (const json& node : objects) {
            Status s = CreateObject(node, nullptr, "", 1);
            if (!s.ok()) return s;
        }
        return Ok();
    }

    // Needs a finished CreateAll, because ids_ must hold the ids of the whole document before the
    // first field is read. A component on the first object can then refer to "#9" even if object 9
    // stands last.
    Status Configure() {
        for (auto& p : pending_) {
            if (!p.component->IsAlive()) continue;
            // These three keys belong to the document format and not to the component.
            // CreateComponent has already dealt with them, so the reader is given their names.
            JsonFieldReader reader(*p.node, p.typeName, &ids_, {"type", "id", "enabled"});
            p.component->Fields(reader);
            // Field errors are collected by the reader and come out here; without this call a bad
            // field would go unreported.
            Status s = reader.Finish();
            if (!s.ok()) return ObjectError(p.objectPath, s.error());
            // Without an "enabled" key the component keeps the state it has after its fields were
            // read.
            if (p.enabled) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(p.component)) behaviour->SetEnabled(*p.enabled);
            }
        }
        // A loop of its own, so that OnAfterDeserialize runs after the field pass is complete and
        // can rely on components that stand later in the document.
        for (auto& p : pending_)
            if (p.component->IsAlive()) p.component->OnAfterDeserialize();
        return Ok();
    }

    // Destroying the roots is enough, because CreateObject puts each new object either under a
    // parent or into roots_. A root that is already gone gives null from its Ref and is skipped.
    void Abort() {
        for (auto& root : roots_)
            if (GameObject* go = root.Get()) Object::DestroyImmediate(go);
        roots_.clear();
    }

    // Roots that died during loading are left out, so the result can be shorter than the "objects"
    // array.
    std::vector<GameObject*> Roots() const {
        std::vector<GameObject*> out;
        for (auto& root : roots_)
            if (GameObject* go = root.Get()) out.push_back(go);
        return out;
    }

private:
    // A component waiting for Configure. `node` points into the caller's document, which must stay
    // alive and unchanged until Configure has returned.
    struct Pending {
        Component* component;
        const json* node;
        std::string objectPath;
        std::string typeName;
        std::optional<bool> enabled;
    };

    Status ObjectError(const std::string& path, const std::string& message) const {
        return Error(fmt::format("{}: object '{}': {}", source_, path, message));
    }

    // Objects and components share one id space: an object and a component that both have id 3
    // fail with "duplicate id 3". The key is optional, but without it nothing in the document can
    // refer to the object by "#id".
    Status ClaimId(const json& node, Object* object, const std::string& path) {
        auto it = node.find("id");
        if (it == node.end()) return Ok();
        std::int64_t id = 0;
        if (!ReadInteger(*it, id)) return ObjectError(path, "\"id\" must be an integer, got " + it->dump());
        if (!ids_.emplace(id, object).second) return ObjectError(path, fmt::format("duplicate id {}", id));
        return Ok();
    }

    // `depth` counts the root objects as 1.
    Status CreateObject(const json& node, Transform* parent, const std::string& parentPath, int depth) {
        // Checked before anything is made for this level, so the recursion ends here however deep
        // the JSON goes. For a parent path of "Canvas/Panel/Row" the message names "Canvas".
        if (depth > SceneDocument::kMaxObjectDepth) {
            // The path would be hundreds of names long: the root's name says where.
            const std::string root = parentPath.substr(0, parentPath.find('/'));
            return Error(fmt::format("{}: objects nested deeper than {} levels under '{}'", source_,
                                     SceneDocument::kMaxObjectDepth, root));
        }
        if (!node.is_object())
            return Error(fmt::format("{}: under '{}': an object must be a JSON object, got {}", source_, parentPath,
                                     node.dump()));
        // An object without a name takes this default, which then shows up in the paths of error
        // messages as well, such as "Canvas/GameObject".
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string())
                return Error(fmt::format("{}: under '{}': \"name\" must be a string", source_, parentPath));
            name = it->get<std::string>();
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // Other keys are errors, so a misspelt "component" is reported instead of quietly losing
        // the components.
        static const std::set<std::string, std::less<>> kObjectKeys = {"id",  "name",       "active",  "layer",
                                                                       "tag", "components", "children"};
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kObjectKeys.contains(it.key())) return ObjectError(path, "unknown key '" + it.key() + "'");

        // From here on an object exists. It is attached to its parent or recorded in roots_ before
        // the next check can return, or Abort could not reach it.
        GameObject* go = GameObject::CreateTemplate(name);
        if (parent)
            go->transform()->SetParent(parent, false);
        else
            roots_.emplace_back(go);

        if (Status s = ClaimId(node, go, path); !s.ok()) return s;
        if (auto it = node.find("active"); it != node.end()) {
            if (!it->is_boolean()) return ObjectError(path, "\"active\" must be true or false");
            // Only false has an effect; "active": true is the same as leaving the key out.
            if (!it->get<bool>()) go->SetActive(false);
        }
        if (auto it = node.find("layer"); it != node.end()) {
            std::int64_t layer = 0;
            // The range is checked while the value is still 64 bits wide, so the cast to int below
            // cannot change it.
            if (!ReadInteger(*it, layer) || layer < 0 || layer > 31)
                return ObjectError(path, "\"layer\" must be an integer in 0..31, got " + it->dump());
            go->SetLayer(static_cast<int>(layer));
        }
        if (auto it = node.find("tag"); it != node.end()) {
            if (!it->is_string()) return ObjectError(path, "\"tag\" must be a string");
            go->SetTag(it->get<std::string>());
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) return ObjectError(path, "\"components\" must be an array");
            // Shared by all entries of this object: CreateComponent sets it at the first transform
            // and refuses a second one.
            bool sawTransform = false;
            for (const json& entry : *it) {
                Status s = CreateComponent(entry, go, path, sawTransform);
                if (!s.ok()) return s;
            }
        }
        // Children come after the components, because a component entry may bring another type of
        // transform. go->transform() is asked only once that has happened.
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) return ObjectError(path, "\"children\" must be an array");
            for (const json& child : *it) {
                Status s = CreateObject(child, go->transform(), path, depth + 1);
                if (!s.ok()) return s;
            }
        }
        return Ok();
    }

    // Makes one component and queues it for Configure; its fields are not read here. The type and
    // "enabled" checks run while `created` still owns the component, so an error among them frees
    // it and leaves the object as it was.
    Status CreateComponent(const json& entry, GameObject* go, const std::string& path, bool& sawTransform) {
        if (!entry.is_object()) return ObjectError(path, "a component must be a JSON object, got " + entry.dump());
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string())
            return ObjectError(path, "a component needs a \"type\" string");
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        std::unique_ptr<Component> created = ComponentRegistry::Create(typeName);
        if (!created) return ObjectError(path, "unknown component type '" + typeName + "'");

        std::optional<bool> enabled;
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (!it->is_boolean()) return ObjectError(path, "\"enabled\" of '" + typeName + "' must be true or false");
            enabled = it->get<bool>();
            // Only a Behaviour can be switched off. "enabled": true is accepted on other types
            // too, and Configure then passes over it.
            if (!*enabled && !dynamic_cast<Behaviour*>(created.get()))
                return ObjectError(path, "'" + typeName + "' cannot be disabled");
        }

        Component* component = nullptr;
        if (dynamic_cast<Transform*>(created.get())) {
            if (sawTransform) return ObjectError(path, "more than one transform ('" + typeName + "')");
            sawTransform = true;
            const Component& made = *created;
            const Transform& own = *go->transform();
            // typeid compares the exact dynamic types. If the entry names the very type the object
            // already has, the new instance is freed on return and the existing transform is
            // configured instead. Another transform type goes through AddComponent.
            if (typeid(made) == typeid(own))
                component = go->transform();  // the object's own transform takes the fields
            else
                component = go->AddComponent(std::move(created));
        } else {
            component = go->AddComponent(std::move(created));
        }
        if (!component) return ObjectError(path, "could not add '" + typeName + "'");
        if (Status s = ClaimId(entry, component, path); !s.ok()) return s;
        // Stores the address of the entry, not a copy. The queue keeps document order, parents
        // before children, and Configure reads the fields in that order.
        pending_.push_back(Pending{component, &entry, path, typeName, enabled});
        return Ok();
    }

    std::string source_;
    std::vector<Ref<GameObject>> roots_;
    std::vector<Pending> pending_;
    // Filled during CreateAll and lent to each field reader in Configure to resolve "#id"
    // references.
    JsonFieldReader::IdTable ids_;
};

// Each kind of document passes its own list of keys, so "template" in a scene document is an
// error, and so is "scene" in a template.
Status CheckTopLevel(const json& document, const std::string& source, std::initializer_list<std::string_view> allowed) {
    if (!document.is_object()) return Error(source + ": a document must be a JSON object");
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool known = false;
        for (std::string_view key : allowed) known = known || key == it.key();
        if (!known) return Error(source + ": unknown key '" + it.key() + "'");
    }
    return Ok();
}

// A missing "objects" counts as an empty list: a scene accepts that, while LoadTemplate wants
// exactly one root. The result refers to the document or to the static array and never to a
// temporary, since Pending keeps addresses inside it. A value of the wrong type is returned as it
// is for the caller to reject.
const json& ObjectsOf(const json& document) {
    static const json empty = json::array();
    auto it = document.find("objects");
    return it == document.end() ? empty : *it;
}

// Builds the objects as templates and moves the roots over last, so a document that fails to load
// puts nothing into `scene`. An empty expectedName switches the name comparison off.
Result<std::vector<GameObject*>> LoadSceneDocument(const json& document, Scene scene, const std::string& source,
                                                   std::string_view expectedName) {
    if (Status s = CheckTopLevel(document, source, {"scene", "buildIndex", "objects"}); !s.ok())
        return Error(s.error());
    if (auto it = document.find("scene"); it != document.end()) {
        if (!it->is_string()) return Error(source + ": \"scene\" must be a string");
        if (!expectedName.empty() && it->get<std::string>() != expectedName)
            return Error(fmt::format("{}: the document names scene '{}' but is registered as '{}'", source,
                                     it->get<std::string>(), expectedName));
    }
    // Only the type is checked; loading does not use the number. 7.0 is refused here, although
    // ReadInteger would take it as 7.
    if (auto it = document.find("buildIndex"); it != document.end() && !it->is_number_integer())
        return Error(source + ": \"buildIndex\" must be an integer");
    if (!scene.IsValid()) return Error(source + ": the target scene is not valid");

    DocumentBuilder builder(source);
    Status s = builder.CreateAll(ObjectsOf(document));
    if (s.ok()) s = builder.Configure();
    if (!s.ok()) {
        builder.Abort();
        return Error(s.error());
    }
    std::vector<GameObject*> roots = builder.Roots();
    for (GameObject* root : roots) SceneManager::MoveGameObjectToScene(root, scene);
    return roots;
}

// ---------------------------------------------------------------- saving

class DocumentWriter {
public:
    // The order of the passes matters. All objects need ids before any field is written, or a
    // reference to a later object would not be seen as internal. Fields come before assembly
    // because writing them hands out component ids. The members are not reset, so each document
    // needs a new writer.
    json WriteRoots(const std::vector<GameObject*>& roots) {
        for (GameObject* root : roots) AssignIds(root);
        for (GameObject* root : roots) WriteComponents(root);
        json objects = json::array();
        // A cursor into written_ that runs on across all roots.
        std::size_t next = 0;
        for (GameObject* root : roots) objects.push_back(Assemble(root, next));
        return objects;
    }

private:
    // Numbers parents before children, from 1: a root with two childless children gets 1 and they
    // get 2 and 3. Components draw from the same counter later, when something refers to them.
    void AssignIds(GameObject* go) {
        ids_[go] = nextId_++;
        inSet_.insert(go);
        for (Transform* child : go->transform()->Children()) AssignIds(child->gameObject());
    }

    // Targets inside the saved set become "#id" even if they also have a resource path. Others
    // become "@path" when Resources knows them, else null, so a reference to an unrelated live
    // object is not kept.
    json EncodeRef(Object* target) {
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (inSet_.contains(go)) return "#" + std::to_string(ids_[go]);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            if (c->gameObject() && inSet_.contains(c->gameObject())) {
                // emplace adds an entry only when there is none. After three objects numbered 1 to
                // 3, the first component referred to gets 4; a second reference to it finds that
                // entry and the counter stays.
                auto [it, added] = ids_.emplace(c, nextId_);
                if (added) ++nextId_;
                return "#" + std::to_string(it->second);
            }
        }
        std::string path = Resources::PathOf(target);
        if (!path.empty()) return "@" + path;
        return nullptr;
    }

    // Must visit objects in the same order as Assemble, which matches the entries of written_ by
    // position.
    void WriteComponents(GameObject* go) {
        for (Component* c : go->Components()) {
            const std::string& type = ComponentRegistry::NameOf(*c);
            // Without a registered name there is no "type" that ComponentRegistry::Create could
            // find on loading.
            if (type.empty()) {
                Debug::LogWarning(
                    fmt::format("SceneDocument: a component of '{}' has no registered type; it is left "
                                "out of the saved document",
                                go->Path()));
                continue;
            }
            json fields = json::object();
            JsonFieldWriter writer(fields, [this](Object* target) { return EncodeRef(target); });
            c->Fields(writer);
            fields["type"] = type;
            if (!c->enabled()) fields["enabled"] = false;
            written_.emplace_back(c, std::move(fields));
        }
        for (Transform* child : go->transform()->Children()) WriteComponents(child->gameObject());
    }

    // Takes this object's run of entries from written_ and then recurses. With two components on a
    // root and one on its child, the root takes entries 0 and 1 and stops at 2, whose owner
    // differs; the child then takes 2.
    json Assemble(GameObject* go, std::size_t& next) {
        json node = json::object();
        node["id"] = ids_[go];
        node["name"] = go->name();
        node["active"] = go->activeSelf();
        node["layer"] = go->layer();
        node["tag"] = go->tag();
        json components = json::array();
        while (next < written_.size() && written_[next].first->gameObject() == go) {
            auto& [component, fields] = written_[next++];
            // The id is added only now, because a component written early may get one from a
            // reference in a later component. One that nothing refers to has no "id".
            if (auto it = ids_.find(component); it != ids_.end()) fields["id"] = it->second;
            components.push_back(std::move(fields));
        }
        node["components"] = std::move(components);
        json children = json::array();
        for (Transform* child : go->transform()->Children()) children.push_back(Assemble(child->gameObject(), next));
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    }

    std::unordered_map<const Object*, std::int64_t> ids_;
    // Tells internal targets from external ones; ids_ alone supplies the number.
    std::unordered_set<const GameObject*> inSet_;
    std::int64_t nextId_ = 1;
    std::vector<std::pair<Component*, json>> written_;
};

}  // namespace

// Shortens a path for messages. With a data path of /game, /game/resources/A.json becomes
// resources/A.json, while /other/A.json, whose relative form begins with "..", is shown as it was
// given. The comparison works on the text of the paths and does not resolve links.
std::string SceneDocument::DisplayPath(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path base = Application::DataPath();
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    if (ec || base.empty()) return file.string();
    std::filesystem::path relative = absolute.lexically_normal().lexically_relative(base.lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.generic_string();
}

Result<json> SceneDocument::ReadFile(const std::filesystem::path& file) {
    const std::string shown = DisplayPath(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error(shown + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gets past this check, since copying nothing sets a fail flag on `text` and not
    // on `in`. The parser then decides about the empty text.
    if (in.bad()) return Error(shown + ": cannot read the file");
    Result<json> document = JsonText::Parse(text.view());
    if (!document.ok()) {
        // "JSON parse error at line 3, ..." -> "malformed JSON: parse error at line 3, ..."
        std::string message = document.error();
        if (message.rfind("JSON ", 0) == 0) message.erase(0, 5);
        return Error(shown + ": malformed JSON: " + message);
    }
    return document;
}

Result<std::vector<GameObject*>> SceneDocument::LoadIntoScene(const json& document, Scene scene,
                                                              std::string_view source) {
    return LoadSceneDocument(document, scene, std::string(source), {});
}

Result<std::vector<GameObject*>> SceneDocument::LoadIntoScene(const std::filesystem::path& file, Scene scene) {
    Result<json> document = ReadFile(file);
    if (!document.ok()) return Error(document.error());
    return LoadSceneDocument(*document, scene, DisplayPath(file), {});
}

// `created` receives the root after the tree is built but before its fields are read, which lets
// Resources cache it for documents that refer back to this one. If loading fails after that, Abort
// destroys the root, so the receiver must drop it.
Result<GameObject*> SceneDocument::LoadTemplate(const json& document, std::string_view sourceView,
                                                const std::function<void(GameObject*)>& created) {
    const std::string source(sourceView);
    if (Status s = CheckTopLevel(document, source, {"template", "objects"}); !s.ok()) return Error(s.error());
    if (auto it = document.find("template"); it != document.end() && !it->is_string())
        return Error(source + ": \"template\" must be a string");
    const json& objects = ObjectsOf(document);
    if (!objects.is_array() || objects.size() != 1)
        return Error(source + ": a template document needs exactly one root object in \"objects\"");
    DocumentBuilder builder(source);
    Status s = builder.CreateAll(objects);
    if (s.ok() && created) {
        auto roots = builder.Roots();
        if (!roots.empty()) created(roots.front());
    }
    if (s.ok()) s = builder.Configure();
    // Asked again, because the callback or the field pass may have destroyed the root since
    // CreateAll.
    auto roots = builder.Roots();
    if (s.ok() && roots.size() != 1) s = Error(source + ": the template's root object was destroyed while loading");
    if (!s.ok()) {
        builder.Abort();
        return Error(s.error());
    }
    return roots.front();
}

Result<GameObject*> SceneDocument::LoadTemplate(const std::filesystem::path& file,
                                                const std::function<void(GameObject*)>& created) {
    Result<json> document = ReadFile(file);
    if (!document.ok()) return Error(document.error());
    return LoadTemplate(*document, DisplayPath(file), created);
}

// Only the file's existence is checked now; its contents are read when the scene is built. The
// scene takes the file name without extension, and a "scene" key in the document must match it.
Status SceneDocument::RegisterSceneFile(const std::filesystem::path& file, int buildIndex) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Error(DisplayPath(file) + ": no such scene file");
    const std::string name = file.stem().string();
    SceneSource source;
    source.name = name;
    source.path = file.string();
    source.buildIndex = buildIndex;
    // The captures are copies because the function outlives this call. Each run reads the file
    // again, so errors in it show up when the scene is built.
    source.build = [file, name](Scene scene) -> Status {
        Result<json> document = ReadFile(file);
        if (!document.ok()) return Error(document.error());
        auto loaded = LoadSceneDocument(*document, scene, DisplayPath(file), name);
        if (!loaded.ok()) return Error(loaded.error());
        return Ok();
    };
    SceneManager::RegisterScene(std::move(source));
    return Ok();
}

// One bad entry does not stop the rest: each failure is logged, and the first one is returned
// after the whole list has been handled.
Status SceneDocument::RegisterShippedScenes(const std::filesystem::path& dir) {
    const std::filesystem::path listFile = dir / "build.json";
    Result<json> list = ReadFile(listFile);
    if (!list.ok()) return Error(list.error());
    if (!list->is_array()) return Error(DisplayPath(listFile) + ": must be an array of scene names");
    Status first;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        Status s;
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            s = Error(fmt::format("{}: entry {} is not a scene name", DisplayPath(listFile), i));
        } else if (!seen.insert(entry.get<std::string>()).second) {
            s = Error(fmt::format("{}: scene '{}' is listed twice", DisplayPath(listFile), entry.get<std::string>()));
        } else {
            // The build index is the position in the list, and a failed entry still uses up its
            // number: in ["Intro", "", "Home"], Home gets 2.
            s = RegisterSceneFile(dir / (entry.get<std::string>() + ".json"), static_cast<int>(i));
        }
        if (!s.ok()) {
            Debug::LogError("SceneDocument: " + s.error());
            if (first.ok()) first = s;
        }
    }
    return first;
}

json SceneDocument::SaveScene(Scene scene) {
    json document = json::object();
    document["scene"] = scene.name();
    document["buildIndex"] = scene.buildIndex();
    DocumentWriter writer;
    document["objects"] = writer.WriteRoots(scene.GetRootGameObjects());
    return document;
}

// A null or dead root gives an empty "objects" array, which LoadTemplate does not accept.
// References that lead out of the root's own tree become "@path" or null.
json SceneDocument::SaveObject(GameObject* root) {
    json document = json::object();
    document["template"] = root ? root->name() : std::string();
    DocumentWriter writer;
    document["objects"] = root && root->IsAlive() ? writer.WriteRoots({root}) : json::array();
    return document;
}

}  // namespace engine
