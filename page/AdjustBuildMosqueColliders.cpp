/*
 * Scales the box colliders of this object's children by multiplier, logging and skipping a child
 * that has none.
 */
#include "page/AdjustBuildMosqueColliders.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"

void AdjustBuildMosqueColliders::Adjust() {
    for (engine::Transform* child : transform()->Children()) {
        auto* box = child->GetComponent<engine::BoxCollider2D>();
        if (!box) {
            engine::Debug::LogWarning("AdjustBuildMosqueColliders: " + child->gameObject()->name() +
                                      " has no box collider to enlarge; skipped");
            continue;
        }
        // Works on the current size, so the effect builds up with each call: with a multiplier of
        // 1.5, a width of 2 becomes 3 and then 4.5.
        box->SetSize(box->size() * multiplier);
    }
}

void AdjustBuildMosqueColliders::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("multiplier", multiplier);
}

void AdjustBuildMosqueColliders::RegisterMethods() {
    // Makes Adjust callable by name; the static local limits the registration to the first call.
    static const bool registered =
        engine::MethodRegistry::Register<AdjustBuildMosqueColliders>("Adjust", &AdjustBuildMosqueColliders::Adjust);
    (void)registered;
}
