/*
 * Links a piece's drag events to the state of its puzzle without polling. Awake hooks the
 * Draggable's ObjectInactive to EventPuzzle, and CheckIfPuzzleComplete, registered by name for
 * scene events, turns the puzzle's state into collider switches.
 */
#include "page/AutoDisableOnPuzzleComplete.h"

#include <fmt/format.h>

#include "framework/GenericExtMethod.h"
#include "page/Draggable.h"
#include "page/PuzzleBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"

void AutoDisableOnPuzzleComplete::Awake() {
    draggable = engine::Ref<Draggable>(GetComponent<Draggable>());
    if (!draggable) {
        engine::Debug::LogError(
            fmt::format("AutoDisableOnPuzzleComplete {}: there is no Draggable on this object", gameObject()->Path()));
        return;
    }
    const engine::Ref<AutoDisableOnPuzzleComplete> self(this);
    // The listener is not removed here, so it holds a Ref and tests it: the Draggable may raise
    // the event after this component is gone.
    draggable->ObjectInactive.AddListener([self] {
        if (self) self->EventPuzzle.Invoke();
    });
}

void AutoDisableOnPuzzleComplete::CheckIfPuzzleComplete(PuzzleBase* puzzleBase) {
    // With no puzzle or no Draggable the colliders stay as they are.
    if (!puzzleBase || !draggable) return;
    // A solved puzzle returns true, which the negation turns into interactable = false.
    GenericExtMethod::SetInteractableInChildrens(draggable.Get(), !puzzleBase->GetPuzzleState());
}

void AutoDisableOnPuzzleComplete::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("EventPuzzle", EventPuzzle);
    visitor.Field("draggable", draggable);
}

void AutoDisableOnPuzzleComplete::RegisterMethods() {
    static const bool registered = engine::MethodRegistry::Register<AutoDisableOnPuzzleComplete>(
        "CheckIfPuzzleComplete", &AutoDisableOnPuzzleComplete::CheckIfPuzzleComplete);
    (void)registered;
}
