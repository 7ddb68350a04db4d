/*
 * Tests a point by x and y against the collider cached in Awake and reports each result to the
 * effects, even an unchanged one; without a collider it is outside.
 */
#include "page/TriggerZonePuzzleJigsawDynamic.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

void TriggerZonePuzzleJigsawDynamic::Awake() {
    collider_ = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
}

bool TriggerZonePuzzleJigsawDynamic::IsPointInsideCollider(engine::Vector3 point) {
    engine::Collider2D* collider = collider_.Get();
    const bool inside = collider && collider->OverlapPoint({point.x, point.y});
    CallAnyITrigger(inside ? PointerState::Enter : PointerState::Exit);
    return inside;
}
