#pragma once
// GameObjectExtensionMethod: look-ups over a scene object and its children, and fading what they show.
// All static; main thread only. Every call accepts nullptr and then returns nothing (an empty list, nullptr).
//
// - "Active descendants" are the object itself and everything below it that is active in the hierarchy,
//   depth first; "all descendants" include inactive ones.
// - SetOpacity fades sprite renderers when there is at least one, and UI images only when there is none:
//   never both. Running tweens on each faded component are killed (not completed) first.
// - GetRenderer prefers the skeleton renderer (the mesh-drawn kind) over the sprite renderer.
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {
class Component;
class Renderer;
class Transform;
class Tween;
}  // namespace engine

class GameObjectExtensionMethod {
public:
    // The direct children in sibling order.
    static std::vector<engine::Transform*> GetTopLevelChildren(engine::Transform* parent);

    // Fades the alpha to opacity over duration seconds; returns the first fade started, or nullptr.
    static std::shared_ptr<engine::Tween> SetOpacity(engine::Component* child, float opacity, float duration);

    static engine::Renderer* GetRenderer(engine::GameObject* child);

    // The T on child's object, added when there is none.
    template <class T>
    static T* GetOrAddComponent(engine::Component* child) {
        if (!child) return nullptr;
        if (T* existing = child->gameObject()->GetComponent<T>()) return existing;
        return child->gameObject()->AddComponent<T>();
    }

    // Every T on the object and all its descendants, depth first, without the first one found (the
    // object's own when it has one).
    template <class T>
    static std::vector<T*> GetComponentsInChildrenWithoutParent(engine::GameObject* gameObject) {
        if (!gameObject) return {};
        std::vector<T*> all = gameObject->GetComponentsInChildren<T>(true);
        if (!all.empty()) all.erase(all.begin());
        return all;
    }
};
