/*
 * Moves transforms between parents, with the re-parenting methods sharing one helper, MoveUnder.
 * Awake records the starting parent, and both reset methods read it later, so they depend on Awake
 * having run. SetPosition stands apart: it changes no parent and ignores the reset flags.
 */
#include "page/ObjectPosition.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

void ObjectPosition::Awake() { originalParent = engine::Ref<engine::Transform>(transform()->parent()); }

void ObjectPosition::SetParent(engine::Transform* obj) {
    if (!obj) {
        engine::Debug::LogWarning(
            fmt::format("ObjectPosition on {}: SetParent was given no object; nothing moves", gameObject()->Path()));
        return;
    }
    // Target is read at the moment of the call, so changing it affects later calls only.
    MoveUnder(obj, Target.Get(), ResetLocalPosition, ResetLocalRotation);
}

void ObjectPosition::SetParentManually(engine::Transform* newTarget) {
    MoveUnder(transform(), newTarget, ResetLocalPosition, ResetLocalRotation);
}

void ObjectPosition::ResetParent() {
    MoveUnder(transform(), originalParent.Get(), ResetLocalPosition, ResetLocalRotation);
}

void ObjectPosition::ResetParentWithPosAndRot() { MoveUnder(transform(), originalParent.Get(), true, true); }

void ObjectPosition::SetPosition(engine::Transform* target) {
    if (!target) {
        engine::Debug::LogWarning(
            fmt::format("ObjectPosition on {}: SetPosition was given no place; nothing moves", gameObject()->Path()));
        return;
    }
    // Only the world position is copied; the object keeps its own parent, rotation and scale.
    transform()->SetPosition(target->position());
}

void ObjectPosition::MoveUnder(engine::Transform* moved, engine::Transform* parent, bool resetPosition,
                               bool resetRotation) {
    // The parent must change first, because keeping the world placement recomputes the local
    // values and would overwrite an earlier reset. For example, an object at world (5, 0, 0) put
    // under an unrotated, unscaled parent at (3, 0, 0) gets local (2, 0, 0); with resetPosition it
    // then goes to local zero, which is world (3, 0, 0).
    moved->SetParent(parent, true);
    if (resetPosition) moved->SetLocalPosition(engine::Vector3::Zero());
    if (resetRotation) moved->SetLocalRotation(engine::Quaternion::Identity());
}

void ObjectPosition::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Target", Target);
    visitor.Field("ResetLocalPosition", ResetLocalPosition);
    visitor.Field("ResetLocalRotation", ResetLocalRotation);
    visitor.Field("originalParent", originalParent);
}

void ObjectPosition::RegisterMethods() {
    using engine::MethodRegistry;
    using P = ObjectPosition;
    // The function-local static makes registration run once, however often this is called.
    static const bool registered =
        MethodRegistry::Register<P>("SetParent", &P::SetParent) &&
        MethodRegistry::Register<P>("SetParentManually", &P::SetParentManually) &&
        MethodRegistry::Register<P>("ResetParent", &P::ResetParent) &&
        MethodRegistry::Register<P>("ResetParentWithPosAndRot", &P::ResetParentWithPosAndRot) &&
        MethodRegistry::Register<P>("SetPosition", &P::SetPosition);
    (void)registered;
}
