/*
 * Copies a subtree in two passes and then makes it live. CopyTree first creates every object and
 * component and notes which copy belongs to which original; CopyFields then moves the values over
 * a FieldTape. Creating everything first lets a reference to a later sibling or child find its
 * copy. Place runs last, since the copy must have its fields and pose before it joins a parent or
 * scene. A Cloner serves a single call, and its map can still be asked for a component's copy
 * afterwards.
 */
#include "platform/serial/Instantiate.h"

#include <optional>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/FieldTape.h"
#include "platform/serial/TypeNames.h"

namespace engine {

namespace {

// A pose in world space; Place converts it to local values when there is a parent.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

void WarnUnregisteredOnce(const Component& c) {
    static std::set<std::type_index> warned;
    // insert reports false for a type already in the set, which lasts for the whole run, so later
    // copies of that type stay quiet.
    if (!warned.insert(std::type_index(typeid(c))).second) return;
    Debug::LogError("Instantiate: '" + serial::ReadableTypeName(typeid(c)) + "' on '" + c.gameObject()->Path() +
                    "' is not a registered component type; copies go without it");
}

// Builds the copy as template objects (asleep, in no scene) so nothing wakes before every field is set.
class Cloner {
public:
    GameObject* Clone(GameObject* original) {
        GameObject* root = CopyTree(original, nullptr);
        root->SetName(original->name() + "(Clone)");
        // All fields are copied before the first callback, so OnAfterDeserialize can follow
        // references into any part of the copy.
        CopyFields();
        // A callback may destroy other components of the copy, hence the check before each call.
        for (auto& [from, to] : pairs_)
            if (to->IsAlive()) to->OnAfterDeserialize();
        return root;
    }

    Component* CopyOf(Component* original) const {
        auto it = map_.find(original);
        // The cast holds because CopyTree maps a component only to a component. Null means the
        // original was left out as unregistered.
        return it == map_.end() ? nullptr : static_cast<Component*>(it->second);
    }

private:
    GameObject* CopyTree(GameObject* original, Transform* parentCopy) {
        GameObject* copy = GameObject::CreateTemplate(original->name());
        if (parentCopy) copy->transform()->SetParent(parentCopy, false);
        if (!original->activeSelf()) copy->SetActive(false);
        if (original->layer() != 0) copy->SetLayer(original->layer());
        if (original->tag() != copy->tag()) copy->SetTag(original->tag());
        // Game objects go into the map as well as components, because a reference field may point
        // at either.
        map_[original] = copy;

        for (Component* c : original->Components()) {
            if (dynamic_cast<Transform*>(c)) {
                const Transform& own = *copy->transform();
                // A new template already has a transform, so one is added only when the original's
                // is of another type.
                if (typeid(*c) != typeid(own)) {
                    std::unique_ptr<Component> replacement = ComponentRegistry::CreateExact(typeid(*c));
                    if (!replacement) {
                        WarnUnregisteredOnce(*c);
                        continue;
                    }
                    copy->AddComponent(std::move(replacement));
                }
                // Asks for the transform again after the possible AddComponent, so the pair names
                // the one now in use.
                map_[c] = copy->transform();
                pairs_.emplace_back(c, copy->transform());
                continue;
            }
            std::unique_ptr<Component> created = ComponentRegistry::CreateExact(typeid(*c));
            if (!created) {
                WarnUnregisteredOnce(*c);
                continue;
            }
            Component* added = copy->AddComponent(std::move(created));
            map_[c] = added;
            pairs_.emplace_back(c, added);
        }
        // Recursion comes after this object's own components, so pairs_ lists a parent's
        // components before those of its children. Destroyed children are skipped.
        for (Transform* child : original->transform()->Children())
            if (child->IsAlive()) CopyTree(child->gameObject(), copy->transform());
        return copy;
    }

    void CopyFields() {
        const FieldTape::Remap remap = [this](Object* target) -> Object* {
            auto it = map_.find(target);
            // A target with no entry in the map lies outside the subtree or was not copied, and is
            // returned as it is.
            return it == map_.end() ? target : it->second;
        };
        for (auto& [from, to] : pairs_) {
            // The enabled flag is set directly from the original, apart from the taped fields.
            if (auto* behaviour = dynamic_cast<Behaviour*>(to)) behaviour->SetEnabled(from->enabled());
            tape_.Record(*from);
            Status played = tape_.Play(*to, remap);
            // A failed playback is logged and the loop goes on, so one bad component doesn't stop
            // the rest.
            if (!played.ok())
                Debug::LogError("Instantiate: '" + serial::ReadableTypeName(typeid(*from)) + "' on '" +
                                from->gameObject()->Path() + "': " + played.error());
        }
    }

    std::unordered_map<const Object*, Object*> map_;
    // Original and copy in creation order; map_ is unordered and could not give the field copies
    // and callbacks a fixed order.
    std::vector<std::pair<Component*, Component*>> pairs_;
    FieldTape tape_;
};

// Tests for null before calling IsAlive through the pointer.
bool CheckOriginal(const Object* original) {
    if (original && original->IsAlive()) return true;
    Debug::LogError("Instantiate: the object to copy is null or destroyed");
    return false;
}

// Places a finished copy: its local pose first, while it is still asleep, then into the tree.
void Place(GameObject* copy, Transform* parent, const std::optional<Pose>& world) {
    Transform* t = copy->transform();
    // No pose means the local position, rotation and scale copied from the original stay.
    if (world) {
        if (parent) {
            // Converts world values to the parent's space. For scale this is a division per axis:
            // world scale 6 under a parent scale of 2 gives local 3. A parent axis of 0 gives 0
            // instead of dividing by zero.
            t->SetLocalPosition(parent->InverseTransformPoint(world->position));
            t->SetLocalRotation(Quaternion::Inverse(parent->rotation()) * world->rotation);
            const Vector3 p = parent->lossyScale();
            auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            t->SetLocalScale(Vector3(div(world->scale.x, p.x), div(world->scale.y, p.y), div(world->scale.z, p.z)));
        } else {
            t->SetLocalPosition(world->position);
            t->SetLocalRotation(world->rotation);
            t->SetLocalScale(world->scale);
        }
    }
    if (parent) {
        // The false keeps the local pose, which was already worked out for this parent.
        t->SetParent(parent, false);
        return;
    }
    Scene scene = SceneManager::GetActiveScene();
    // A copy without a parent needs a scene to live in, so one is created when none is active.
    if (!scene.IsValid()) scene = SceneManager::CreateScene("Untitled");
    SceneManager::MoveGameObjectToScene(copy, scene);
}

// The caller owns the Cloner so that it can still use CopyOf once the copy is placed.
GameObject* CloneAndPlace(GameObject* original, Transform* parent, const std::optional<Pose>& world, Cloner& cloner) {
    GameObject* copy = cloner.Clone(original);
    Place(copy, parent, world);
    return copy;
}

std::optional<Pose> WorldPoseOf(const Transform* t) { return Pose{t->position(), t->rotation(), t->lossyScale()}; }

// An empty result tells Place to keep the copied local pose.
std::optional<Pose> PoseFor(GameObject* original, Transform* parent, bool worldPositionStays) {
    // Without a parent the copy keeps the original's world pose; a root original's local pose is that already.
    if (!parent) return original->transform()->parent() ? WorldPoseOf(original->transform()) : std::nullopt;
    return worldPositionStays ? WorldPoseOf(original->transform()) : std::nullopt;
}

// The given world position and rotation, with the original's local scale (under the parent, if any).
std::optional<Pose> PoseAt(GameObject* original, const Vector3& position, const Quaternion& rotation,
                           Transform* parent) {
    Pose pose{position, rotation, original->transform()->localScale()};
    if (parent) {
        // As a world scale, which Place turns back into this local scale.
        const Vector3 p = parent->lossyScale();
        // With local scale 3 under a parent scale of 2 this gives 6, and Place divides by 2 to get
        // 3 again.
        pose.scale = Vector3(pose.scale.x * p.x, pose.scale.y * p.y, pose.scale.z * p.z);
    }
    return pose;
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!CheckOriginal(original)) return nullptr;
    Cloner cloner;
    // The pose is an argument, so it is read from the original before any copying starts.
    return CloneAndPlace(original, parent, PoseFor(original, parent, worldPositionStays), cloner);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!CheckOriginal(original)) return nullptr;
    Cloner cloner;
    return CloneAndPlace(original, parent, PoseAt(original, position, rotation, parent), cloner);
}

namespace detail {

Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays) {
    if (!CheckOriginal(original)) return nullptr;
    GameObject* go = original->gameObject();
    Cloner cloner;
    CloneAndPlace(go, parent, PoseFor(go, parent, worldPositionStays), cloner);
    // The whole game object was copied, so the wanted component is looked up by its original.
    return cloner.CopyOf(original);
}

Component* InstantiateComponent(Component* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!CheckOriginal(original)) return nullptr;
    GameObject* go = original->gameObject();
    Cloner cloner;
    CloneAndPlace(go, parent, PoseAt(go, position, rotation, parent), cloner);
    return cloner.CopyOf(original);
}

}  // namespace detail

}  // namespace engine
