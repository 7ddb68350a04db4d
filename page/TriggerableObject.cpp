/*
 * Turns a zone's notification into events that puzzles and progression cards subscribe to. The two
 * AddListener methods hook into different events, OnTriggered and OnEnter, and share state with
 * TriggerEnter through isTriggered.
 */
#include "page/TriggerableObject.h"

#include "page/PuzzleBase.h"
#include "page/PuzzleComponent.h"
#include "page/PuzzleProgression.h"
#include "platform/engine/Transform.h"

void TriggerableObject::TriggerEnter(engine::Transform* triggerZoneObj, TriggerZoneBase* /*triggerZone*/) {
    OnTriggered.Invoke(transform());
    OnEnter.Invoke(triggerZoneObj);
    // Set last because the card listener on OnEnter reads it: set earlier, the first arrival would
    // count as a repeat and fill nothing.
    isTriggered = true;
}

void TriggerableObject::TriggerExit() { OnExit.Invoke(); }

void TriggerableObject::AddListener(PuzzleBase* puzzleBase) {
    const engine::Ref<PuzzleBase> puzzle(puzzleBase);
    OnTriggered.Add([puzzle](engine::Transform* part) -> std::optional<bool> {
        if (PuzzleBase* target = puzzle.Get()) return target->CheckState(part);
        return std::nullopt;
    });
}

void TriggerableObject::AddListenerPuzzleProgression(PuzzleComponent* script) {
    if (!script || !script->Data.puzzleComponent || script->Data.puzzleBase) return;
    const engine::Ref<TriggerableObject> self(this);
    const engine::Ref<PuzzleComponent> card(script);
    // The references are tested on each call since part or card may be gone by then. An empty
    // isTriggered also differs from true, so it counts as not yet triggered.
    OnEnter.AddListener([self, card](engine::Transform*) {
        if (self && card && self->isTriggered != true) card->UpdateProgressBar(1.0f);
    });
    if (PuzzleProgression* progression = script->puzzleProgression.Get())
        progression->OnReset.Add([self] {
            if (self) self->isTriggered = false;
        });
}

void TriggerableObject::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("OnEnter", OnEnter);
    visitor.Field("OnExit", OnExit);
}
