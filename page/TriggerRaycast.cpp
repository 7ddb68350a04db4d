/*
 * Casts a row of parallel rays each frame and reports the first accepted hit to the struck object
 * and then to the zone's own effects. RayOrigins supplies the starting points, Update tests the
 * hits against Target, and isDisable stops further casting after a success.
 */
#include "page/TriggerRaycast.h"

#include <fmt/format.h>

#include "page/ITriggerComponent.h"
#include "page/TriggerableObject.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

void TriggerRaycast::Start() {
    // This only warns and leaves the list unchanged; Update makes the same component check again
    // before it triggers anything.
    for (const auto& target : Target)
        if (engine::GameObject* object = target.Get(); object && !object->GetComponent<ITriggerComponent>())
            engine::Debug::LogWarning(fmt::format(
                "TriggerRaycast {}: the target {} cannot be triggered (it has no trigger part); it is skipped",
                gameObject()->Path(), object->Path()));
}

std::vector<engine::Vector2> TriggerRaycast::RayOrigins() const {
    std::vector<engine::Vector2> origins;
    const engine::Vector3 up = transform()->up();
    // Begins at the lower end of the base, half its width below the centre. With width 1 and three
    // rays, the offsets along up are -0.5, 0 and 0.5.
    const engine::Vector3 start = transform()->position() - up * (rayBaseWidth * 0.5f);
    engine::Vector2 p(start.x, start.y);
    const engine::Vector2 step2(up.x, up.y);
    for (int i = 0; i < totalRay; ++i) {
        // A single ray moves from the lower end back to the centre; handling it apart also avoids
        // dividing by totalRay - 1, which would be zero.
        if (totalRay == 1)
            p += step2 * (rayBaseWidth * 0.5f);
        else if (i > 0)
            p += step2 * (rayBaseWidth / static_cast<float>(totalRay - 1));
        origins.push_back(p);
    }
    return origins;
}

void TriggerRaycast::Update() {
    if (isDisable) return;
    const engine::Vector3 right = transform()->right();
    const engine::Vector2 direction(-right.x, -right.y);
    for (const engine::Vector2& origin : RayOrigins()) {
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, direction, rayLength);
        engine::Collider2D* collider = hit.collider;
        // Each ray yields one hit, so a collider that fails the checks below uses up that ray and
        // the search moves to the next origin.
        if (!collider) continue;
        engine::GameObject* object = collider->gameObject();
        if (!object->GetComponent<TriggerableObject>()) continue;
        for (const auto& target : Target) {
            // The match is by identity: the collider must sit on the listed object itself, not on
            // a child of it.
            if (target.Get() != object) continue;
            auto* part = object->GetComponent<ITriggerComponent>();
            if (!part) continue;
            engine::Debug::Log("[TriggerRaycast] : " + object->name());
            part->TriggerEnter(transform(), this);
            CallAnyITrigger(PointerState::Enter);
            // Set after both calls, so an EnabledManually made from inside them is overwritten and
            // the fan still ends up disarmed.
            isDisable = true;
            return;
        }
    }
}

void TriggerRaycast::Fields(engine::FieldVisitor& visitor) {
    TriggerZoneBase::Fields(visitor);
    visitor.Field("rayLength", rayLength);
    visitor.Field("rayBaseWidth", rayBaseWidth);
    visitor.Field("totalRay", totalRay);
    visitor.Field("isDisable", isDisable);
    visitor.Field("Target", Target);
}

void TriggerRaycast::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<TriggerRaycast>("DisabledManually", &TriggerRaycast::DisabledManually) &&
        MethodRegistry::Register<TriggerRaycast>("EnabledManually", &TriggerRaycast::EnabledManually);
    (void)registered;
}
