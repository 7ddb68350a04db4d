/*
 * Rearranges a list of objects in one of two ways, by handing out new parents or by handing out
 * remembered positions. Awake collects the objects, captures the starting state for the chosen way
 * and may shuffle at once. The remembered lists run parallel to objectsTransform, entry i
 * belonging to object i, so after changing that list the matching SetOriginal method has to be
 * called again. The restore methods read what was captured and do not change it.
 */
#include "page/PositionModifier.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/GameObjectExtensionMethod.h"
#include "framework/GenericExtMethod.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

void PositionModifier::Awake() {
    if (!ManuallyAddedObjects) {
        // Entries already in the list are dropped, so the list holds just the current children.
        objectsTransform.clear();
        for (engine::Transform* child : GameObjectExtensionMethod::GetTopLevelChildren(transform()))
            objectsTransform.emplace_back(child);
    }
    // Capturing must come before shuffling, or the shuffled state would be remembered as the
    // original. Only the chosen way is captured here; the lists of the other way stay as they
    // were.
    if (ShuffleByChangeParent) {
        SetOriginalParent();
        if (ShuffleOnStart) ShuffleParent();
    } else {
        SetOriginalPosition();
        if (ShuffleOnStart) ShufflePosition();
    }
}

void PositionModifier::SetOriginalParent() {
    // Clearing first lets this be called again to take the current parents as the new originals.
    originalParentOrder.clear();
    for (const auto& object : objectsTransform) {
        engine::Transform* target = object.Get();
        // A missing object still gets an entry, an empty one, so that the later entries keep
        // matching their objects by index.
        originalParentOrder.emplace_back(target ? target->parent() : nullptr);
    }
}

void PositionModifier::ShuffleParent() {
    // Both checks finish before the first move, so the group is never left half shuffled by a
    // missing parent. Parents beyond the first n are neither checked nor used.
    const std::size_t n = objectsTransform.size();
    if (ParentsTransform.size() < n) {
        engine::Debug::LogWarning(fmt::format(
            "PositionModifier on {}: ShuffleParent needs a parent for each of its {} objects but has {}; nothing moves",
            gameObject()->Path(), n, ParentsTransform.size()));
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (!ParentsTransform[i]) {
            engine::Debug::LogWarning(
                fmt::format("PositionModifier on {}: ShuffleParent's parent {} is missing; nothing moves",
                            gameObject()->Path(), i));
            return;
        }
    // The bag holds the parent indices not yet given out, and removing each drawn one keeps two
    // objects from sharing a list entry. With n = 3 the bag starts as {0, 1, 2}; slot 1 gives
    // parent 1 and leaves {0, 2}; slot 1 again gives parent 2, and the last object gets parent 0.
    std::vector<std::size_t> bag;
    for (std::size_t a = 0; a < n; ++a) bag.push_back(a);
    for (std::size_t i = 0; i < n; ++i) {
        const auto slot = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bag.size())));
        const std::size_t a = bag[slot];
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(slot));
        engine::Transform* object = objectsTransform[i].Get();
        engine::Transform* parent = ParentsTransform[a].Get();
        // The index has already left the bag, so a missing object uses up a parent that then
        // receives nothing in this shuffle.
        if (!object || !parent) continue;
        object->SetParent(parent, true);
        // This has to follow SetParent, which recomputes the local position to keep the object in
        // place.
        if (AutoResetLocalPosition) object->SetLocalPosition(engine::Vector3::Zero());
        if (AutoResetLocalRotation) object->SetRotation(engine::Quaternion::Identity());
        engine::Debug::Log(fmt::format("PositionModifier on {}: {} goes under parent {}", gameObject()->Path(),
                                       object->gameObject()->name(), a));
    }
}

void PositionModifier::SetOriginalPosition() {
    originalPositionOrder.clear();
    for (const auto& object : objectsTransform) {
        engine::Transform* target = object.Get();
        originalPositionOrder.push_back(target ? target->position() : engine::Vector3::Zero());
    }
    // Shuffling works on this copy, so originalPositionOrder stays intact for the restore. Calling
    // SetOriginalPosition again restarts both lists from where the objects are now.
    modifiedPositionOrder = originalPositionOrder;
}

// The objects stay in list order and the positions are mixed: if the positions {A, B, C} become
// {C, A, B}, object 0 goes to C, object 1 to A and object 2 to B. Parents and rotations are not
// touched.
void PositionModifier::ShufflePosition() {
    GenericExtMethod::Shuffle(modifiedPositionOrder);
    // The lists can differ in length, for instance when objects were added after the capture; the
    // shorter length keeps both indices valid, and the extra objects do not move.
    const std::size_t n = std::min(objectsTransform.size(), modifiedPositionOrder.size());
    for (std::size_t i = 0; i < n; ++i)
        if (engine::Transform* object = objectsTransform[i].Get()) object->SetPosition(modifiedPositionOrder[i]);
}

// Only the world positions are put back. modifiedPositionOrder keeps its last order, so the next
// ShufflePosition mixes that one further.
void PositionModifier::RestoreOriginalPosition() {
    const std::size_t n = std::min(objectsTransform.size(), originalPositionOrder.size());
    for (std::size_t i = 0; i < n; ++i)
        if (engine::Transform* object = objectsTransform[i].Get()) object->SetPosition(originalPositionOrder[i]);
}

void PositionModifier::RestoreOriginalPositionAndParent() {
    for (std::size_t i = 0; i < objectsTransform.size(); ++i) {
        engine::Transform* object = objectsTransform[i].Get();
        if (!object) continue;
        // The length test covers this step alone; the re-parenting below also applies to objects
        // without a remembered position.
        if (i < originalPositionOrder.size()) object->SetPosition(originalPositionOrder[i]);
        // The new parent is this component's own transform, not an entry of originalParentOrder.
        // The local resets come after it because they are relative to the new parent.
        object->SetParent(transform(), true);
        object->SetLocalPosition(engine::Vector3::Zero());
        object->SetLocalRotation(engine::Quaternion::Identity());
    }
}

// Unlike RestoreOriginalPositionAndParent, this sets no rotation, so each object keeps the world
// rotation it had before the move.
void PositionModifier::RestoreOriginalParentAndResetPos() {
    // Objects past the end of the remembered parents are not visited, so they stay under their
    // current parent.
    const std::size_t n = std::min(objectsTransform.size(), originalParentOrder.size());
    for (std::size_t i = 0; i < n; ++i) {
        engine::Transform* object = objectsTransform[i].Get();
        if (!object) continue;
        object->SetParent(originalParentOrder[i].Get(), true);
        object->SetLocalPosition(engine::Vector3::Zero());
    }
}

void PositionModifier::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("ShuffleOnStart", ShuffleOnStart);
    visitor.Field("ManuallyAddedObjects", ManuallyAddedObjects);
    visitor.Field("ShuffleByChangeParent", ShuffleByChangeParent);
    visitor.Field("AutoResetLocalPosition", AutoResetLocalPosition);
    visitor.Field("AutoResetLocalRotation", AutoResetLocalRotation);
    visitor.Field("originalPositionOrder", originalPositionOrder);
    visitor.Field("modifiedPositionOrder", modifiedPositionOrder);
    visitor.Field("objectsTransform", objectsTransform);
    visitor.Field("ParentsTransform", ParentsTransform);
    visitor.Field("originalParentOrder", originalParentOrder);
    visitor.Field("OnObjectChange", OnObjectChange);
}

void PositionModifier::RegisterMethods() {
    using engine::MethodRegistry;
    using P = PositionModifier;
    // The && chain stops at the first registration that returns false, and the names after it are
    // then not registered.
    static const bool registered =
        MethodRegistry::Register<P>("SetOriginalParent", &P::SetOriginalParent) &&
        MethodRegistry::Register<P>("ShuffleParent", &P::ShuffleParent) &&
        MethodRegistry::Register<P>("SetOriginalPosition", &P::SetOriginalPosition) &&
        MethodRegistry::Register<P>("ShufflePosition", &P::ShufflePosition) &&
        MethodRegistry::Register<P>("RestoreOriginalPosition", &P::RestoreOriginalPosition) &&
        MethodRegistry::Register<P>("RestoreOriginalPositionAndParent", &P::RestoreOriginalPositionAndParent) &&
        MethodRegistry::Register<P>("RestoreOriginalParentAndResetPos", &P::RestoreOriginalParentAndResetPos);
    (void)registered;
}
