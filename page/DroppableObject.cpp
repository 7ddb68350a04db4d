/*
 * Turns the zone callbacks of one drag into at most one report to the puzzle when the drag ends.
 * The trigger callbacks only set two flags, MouseEndDrag reads them, and the part's own transform
 * goes out through OnDrop or OnRemove. AddListener has to run first for the puzzle to hear either.
 */
#include "page/DroppableObject.h"

#include <fmt/format.h>

#include "framework/GenericExtMethod.h"
#include "page/PuzzleDropAndPickup.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void DroppableObject::MouseEndDrag() {
    if (!isNewPosition) return;
    if (enterZone)
        OnDrop.Invoke(transform());
    else
        OnRemove.Invoke(transform());
}

void DroppableObject::RestoreState() {
    Draggable::RestoreState();
    ObjectInactive.Invoke();
}

void DroppableObject::TriggerEnter(engine::Transform* /*obj*/, TriggerZoneBase* /*triggerZone*/) {
    enterZone = true;
    // From a cleared flag, enter, exit, enter gives true, false, true, so a drop is reported;
    // enter, exit ends at false and reports nothing.
    isNewPosition = !isNewPosition;
}

void DroppableObject::TriggerExit() {
    enterZone = false;
    isNewPosition = !isNewPosition;
}

void DroppableObject::AddListener(PuzzleBase* puzzleBase) {
    auto* puzzle = dynamic_cast<PuzzleDropAndPickup*>(puzzleBase);
    if (!puzzle) {
        engine::Debug::LogWarning(
            fmt::format("DroppableObject {}: only a drop-and-pick-up puzzle hears drops; this puzzle is not one",
                        gameObject()->Path()));
        return;
    }
    // The handlers hold a Ref tested on each call, so a drop after the puzzle is gone answers
    // false.
    const engine::Ref<PuzzleDropAndPickup> target(puzzle);
    OnDrop.Add([target](engine::Transform* part) { return target ? target->Drop(part) : false; });
    OnRemove.Add([target](engine::Transform* part) { return target ? target->Remove(part) : false; });
}

void DroppableObject::SetInteractable(bool isTrue) { GenericExtMethod::SetInteractableInChildrens(this, isTrue); }

void DroppableObject::Fields(engine::FieldVisitor& visitor) {
    Draggable::Fields(visitor);
    visitor.Field("enterZone", enterZone);
    visitor.Field("isNewPosition", isNewPosition);
}
