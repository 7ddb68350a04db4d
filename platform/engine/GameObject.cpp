#include "platform/engine/GameObject.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Runtime::Get().NewGameObject(std::move(name), -1); }

GameObject* GameObject::CreateInScene(std::string name, Scene scene) {
    if (!scene.IsValid()) {
        Debug::LogError("GameObject: cannot create '" + name + "' in an invalid scene; using the active scene");
        return Create(std::move(name));
    }
    return Runtime::Get().NewGameObject(std::move(name), scene.handle());
}

GameObject* GameObject::CreateTemplate(std::string name) { return Runtime::Get().NewGameObject(std::move(name), 0); }

void GameObject::SetActive(bool active) {
    if (!IsAlive()) return;
    activeSelf_ = active;
    Runtime::Get().RefreshActivity(this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("GameObject: layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component || !IsAlive()) return nullptr;
    Component* added = component.get();
    added->gameObject_ = this;
    if (auto* replacement = dynamic_cast<Transform*>(added)) {
        if (transform_) {
            // A RectTransform (or other transform kind) takes the place of the plain one.
            replacement->TakeOver(*transform_);
            transform_->liveness_->alive = false;
            components_[0] = std::move(component);
        } else {
            components_.insert(components_.begin(), std::move(component));
        }
        transform_ = replacement;
        return added;
    }
    components_.push_back(std::move(component));
    Runtime::Get().OnComponentAdded(added);
    return added;
}

int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildAt(int index) const {
    return transform_->Children()[static_cast<std::size_t>(index)]->gameObject();
}
GameObject* GameObject::ParentObject() const {
    Transform* parent = transform_->parent();
    return parent ? parent->gameObject() : nullptr;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

namespace {

// Splits "a/b/c" into its parts, skipping empty ones.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    auto& runtime = Runtime::Get();
    if (nameOrPath.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        runtime.ForEachGameObject(
            [&](GameObject* go) {
                if (!found && go->activeInHierarchy() && go->name() == nameOrPath) found = go;
            },
            false);
        return found;
    }
    const bool fromRoot = nameOrPath.front() == '/';
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    GameObject* found = nullptr;
    runtime.ForEachGameObject(
        [&](GameObject* go) {
            if (found || !go->activeInHierarchy() || go->name() != parts.front()) return;
            if (fromRoot && go->transform()->parent()) return;
            Transform* t = go->transform();
            for (std::size_t i = 1; t && i < parts.size(); ++i) {
                Transform* next = nullptr;
                for (Transform* child : t->Children())
                    if (child->gameObject()->name() == parts[i]) {
                        next = child;
                        break;
                    }
                t = next;
            }
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime::Get().ForEachGameObject(
        [&](GameObject* go) {
            if (go->activeInHierarchy() && go->CompareTag(tag)) out.push_back(go);
        },
        false);
    return out;
}

std::string GameObject::Path() const {
    std::string path = name();
    for (Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace engine
