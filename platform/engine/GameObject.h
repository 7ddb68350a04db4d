#pragma once
// GameObject: a named node of the scene tree holding components. Every game object has exactly one
// Transform (or a subclass such as RectTransform), always its first component.
//
// - A game object belongs to one scene, or to none (a template: never active in the hierarchy, so its
//   components never wake; Instantiate copies it into a scene).
// - Create returns a pointer valid for this frame; keep a Ref<GameObject> to hold on to it.
// - Component look-ups still see a component destroyed this frame until the frame ends.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace engine {

class Component;
class Transform;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new root object in the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // A new root object in the given scene (a scene being built stays asleep until it is activated).
    static GameObject* CreateInScene(std::string name, Scene scene);
    // A new object in no scene: a template that never wakes.
    static GameObject* CreateTemplate(std::string name);

    Transform* transform() const { return transform_; }
    Scene scene() const { return Scene(sceneHandle_); }
    bool IsTemplate() const { return sceneHandle_ == 0; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Adding a Transform subclass replaces the current transform, keeping parent, children and pose.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // GetComponents, added to the end of out.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        return (out = GetComponent<T>()) != nullptr;
    }

    // All live components, the transform first.
    std::vector<Component*> Components() const;
    std::size_t ComponentCount() const { return components_.size(); }

    // Finds an active object by name, or by path ("Canvas/Panel/Button", "/Root/Child" from a scene root).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // The object's path from its scene root, "Root/Child/Leaf".
    std::string Path() const;

private:
    friend class Runtime;
    friend class Transform;
    friend class Behaviour;
    friend class Component;
    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    // Templates have no hierarchy activity; their own active flags count instead.
    bool ActiveForLookup() const { return IsTemplate() ? activeSelf_ : activeInHierarchy_; }
    // Tree steps for the templates below, which can't use Transform (it includes this header).
    int ChildCount() const;
    GameObject* ChildAt(int index) const;
    GameObject* ParentObject() const;

    // Owns the components; the transform is components_[0].
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    int sceneHandle_ = 0;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

}  // namespace engine

#include "platform/engine/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveForLookup()) return;
    for (auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < ChildCount(); ++i) {
        ChildAt(i)->template CollectInChildren<T>(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->ActiveForLookup()) continue;
        if (auto* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!includeInactive && !go->ActiveForLookup()) continue;
        auto found = go->GetComponents<T>();
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

}  // namespace engine
