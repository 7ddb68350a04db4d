#pragma once
// Component: a piece of behaviour or data attached to exactly one game object.
//
// Life cycle (the one place it is stated; the runtime follows it):
//   Awake       once, when the object is first active in the hierarchy (inside AddComponent, Instantiate,
//               SetActive or a scene load). Components on inactive objects and templates do not wake.
//   OnEnable    after Awake, and whenever the component becomes enabled on an active object.
//   Start       once, before the component's first Update, only while enabled. In a scene load every Awake
//               and OnEnable of the scene runs first, then sceneLoaded, then the Starts.
//   FixedUpdate at the fixed rate (Time::fixedDeltaTime), Update and LateUpdate once per frame, while the
//               object is active and the component enabled.
//   OnDisable   when disabled or deactivated, and before OnDestroy.
//   OnDestroy   when destroyed, only if the component woke.
//   OnApplicationPause(bool) on minimise/restore, OnApplicationFocus(bool) on focus loss/gain,
//   OnApplicationQuit before the app exits.
// Per-frame work is opt-in: a component that does not override Update/LateUpdate/FixedUpdate costs nothing
// per frame. A component that overrides one of them but needs no frames for a while says so
// (OptOutOfFrameCalls). The base versions are private, so an override cannot call them: only the runtime
// reaches them, which is how it learns that a component has no handler of its own.
// An Update that only reacts to input going down or up (a back key, a click) can say so
// (UpdateOnlyOnInput): it still runs in every frame that runs, but no longer keeps an idle app ticking,
// since queued input always brings a frame.
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Scene;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // A component shares its game object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Behaviours can be switched off; plain components are always enabled.
    virtual bool enabled() const { return true; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // The serialized fields, declared once; drives scene loading, saving, Instantiate and dump.
    virtual void Fields(FieldVisitor& visitor);
    // Called after the fields were set from a document or copied by Instantiate, before Awake.
    virtual void OnAfterDeserialize() {}

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

protected:
    Component() = default;
    // For components that never need per-frame calls, so they are not even looked at once.
    void OptOutOfFrameCalls() { noUpdate_ = noLateUpdate_ = noFixedUpdate_ = true; }
    // For a subclass of a base that opted out and that has an Update of its own (read when it wakes).
    void OptIntoUpdate() { noUpdate_ = false; }
    // See the note at the top: this component's Update does not by itself need frames.
    void UpdateOnlyOnInput() { updateOnInputOnly_ = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // Called when the object leaves the active hierarchy or the component is destroyed: stop routines and
    // other work owned by the component.
    virtual void StopOwnedWork() {}

private:
    // Reached only when a component does not override them (the runtime is the only caller): each marks
    // the component as not needing that per-frame call. Private so that no override can call them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();

    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    friend class Transform;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enableApplied_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool noFixedUpdate_ = false;
    bool updateOnInputOnly_ = false;
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}
}  // namespace engine
