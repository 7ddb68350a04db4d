#pragma once
// Instantiate: a deep copy of a game object's subtree, live in a scene.
//
// - Every object is copied (name, active flag, layer, tag) with every component, whose serialized fields
//   are copied through Fields(FieldVisitor&); then OnAfterDeserialize runs on each copy, then the copy is
//   placed and, when active, wakes before Instantiate returns (Awake and OnEnable inside the call).
// - References inside the copied subtree are pointed at the copies; references to anything outside it (other
//   scene objects, templates, assets) stay as they are.
// - The copy's root is named "<name>(Clone)" and goes under `parent`, or else into the active scene.
//   Without a parent it takes the original's world pose. With a parent it keeps the original's local pose,
//   or its world pose when worldPositionStays is true. The position/rotation overloads set the world pose.
// - Components are recreated through the ComponentRegistry by their exact type: an unregistered component
//   is left out of the copy (logged once per type).
// - Copying a template (Resources::Load) is the usual way to make a live object from one.
// - Returns nullptr (and logs) for a null or destroyed original.
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Math.h"

namespace engine {

class Transform;

GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace detail {
// Copies the original component's game object and returns the copy of the component.
Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays);
Component* InstantiateComponent(Component* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent);
}  // namespace detail

// Copies the component's game object (with its subtree) and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    return dynamic_cast<T*>(detail::InstantiateComponent(original, parent, worldPositionStays));
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, const Vector3& position,
                                                        const Quaternion& rotation, Transform* parent = nullptr) {
    return dynamic_cast<T*>(detail::InstantiateComponent(original, position, rotation, parent));
}

}  // namespace engine
