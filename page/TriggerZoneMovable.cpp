/*
 * Passes the overlap events of the zone's collider on to the listed targets. Entry is matched by
 * the object that came in, while exit in drag mode is matched by state: first lastTarget, which
 * entry recorded, then the object dragged last. In these handlers the zone's effects run only in
 * drag mode, and ahead of the part's own handler.
 */
#include "page/TriggerZoneMovable.h"

#include <fmt/format.h>

#include "page/Draggable.h"
#include "page/ITriggerComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/physics/Collider2D.h"

void TriggerZoneMovable::Start() {
    for (const auto& target : Target)
        if (engine::GameObject* object = target.Get(); object && !object->GetComponent<ITriggerComponent>())
            engine::Debug::LogWarning(fmt::format(
                "TriggerZoneMovable {}: the target {} cannot be triggered (it has no trigger part); it is skipped",
                gameObject()->Path(), object->Path()));
}

void TriggerZoneMovable::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* entered = other->gameObject();
    // The loop runs over a copy, so a callback that edits Target cannot invalidate the iteration.
    const auto targets = Target;
    for (const auto& target : targets) {
        engine::GameObject* object = target.Get();
        if (!object || object != entered) continue;
        auto* part = object->GetComponent<ITriggerComponent>();
        if (TriggerOnlyOnDrag) {
            if (object != Draggable::currentDraggable.Get()) continue;
            // Recorded before the effects run, so an exit raised from inside them already finds
            // it.
            lastTarget = target;
            CallAnyITrigger(PointerState::Enter);
        }
        if (part) part->TriggerEnter(transform(), this);
    }
}

void TriggerZoneMovable::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* left = other->gameObject();
    const auto targets = Target;
    for (const auto& target : targets) {
        engine::GameObject* object = target.Get();
        if (!object) continue;
        auto* part = object->GetComponent<ITriggerComponent>();
        if (!TriggerOnlyOnDrag) {
            if (object == left && part) part->TriggerExit();
        } else if (lastTarget && lastTarget.Get() == object) {
            // The object that left is not compared here: the end of an overlap releases the
            // remembered target.
            CallAnyITrigger(PointerState::Exit);
            if (part) part->TriggerExit();
            // With lastTarget empty, a later exit can only match through the lastDraggable branch.
            lastTarget = {};
        } else if (object == Draggable::lastDraggable.Get()) {
            CallAnyITrigger(PointerState::Exit);
            if (part) part->TriggerExit();
        }
    }
}

void TriggerZoneMovable::Fields(engine::FieldVisitor& visitor) {
    TriggerZoneBase::Fields(visitor);
    visitor.Field("TriggerOnlyOnDrag", TriggerOnlyOnDrag);
    visitor.Field("Target", Target);
}
