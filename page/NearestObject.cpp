/*
 * Scans the targets for the closest one and raises an event when the answer changes. Update and
 * outside callers share GetClosestObj, with currentNearestObj as the memory that stops repeated
 * reports.
 */
#include "page/NearestObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

void NearestObject::Update() { GetClosestObj(); }

engine::Transform* NearestObject::GetClosestObj() {
    const engine::Vector3 own = transform()->position();
    engine::Transform* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& candidate : targetObjects) {
        engine::Transform* target = candidate.Get();
        if (!target) continue;
        const float distance = engine::Vector3::Distance(own, target->position());
        // The first live target is taken whatever its distance. The strict comparison then keeps
        // the earlier of equals: distances 3, 2, 2 pick the second.
        if (!nearest || distance < nearestDistance) {
            nearest = target;
            nearestDistance = distance;
        }
    }
    if (nearest != currentNearestObj.Get()) {
        // Stored before the event, so a listener that calls GetClosestObj again does not raise the
        // same change twice. Listeners must accept null, for example after the list is emptied.
        currentNearestObj = engine::Ref<engine::Transform>(nearest);
        OnObjectChange.Invoke(nearest);
    }
    return nearest;
}

void NearestObject::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("targetObjects", targetObjects);
    visitor.Field("currentNearestObj", currentNearestObj);
    visitor.Field("OnObjectChange", OnObjectChange);
}

void NearestObject::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<NearestObject>("GetClosestObj", &NearestObject::GetClosestObj);
    (void)registered;
}
