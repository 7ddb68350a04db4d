/*
 * Gets a verdict for a part entering a target and passes its events on to puzzles and progress
 * cards. A zone that lists puzzles has them judge; otherwise the listeners of OnEnter do, which
 * AddListener fills for puzzles without zones. The base stores the verdict in state, which
 * RestoreState reads to choose whether to fire ObjectInactive.
 */
#include "page/DraggableObject.h"

#include "framework/GenericExtMethod.h"
#include "page/PuzzleBase.h"
#include "page/PuzzleComponent.h"
#include "page/PuzzleProgression.h"
#include "page/TriggerZoneBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"

std::optional<bool> DraggableObject::OnEntering(TriggerZoneBase* triggerZone) {
    const std::optional<bool> verdict = TriggerZoneChecked(triggerZone);
    // Fired before the flag is set, because the progress listener counts an entry only while
    // isEnteredTarget is still false.
    EnterTarget.Invoke();
    isEnteredTarget = true;
    return verdict;
}

std::optional<bool> DraggableObject::TriggerZoneChecked(TriggerZoneBase* triggerZone) {
    if (!triggerZone || triggerZone->puzzleBases.empty()) return OnEnter.Invoke(transform());
    std::optional<bool> verdict;
    const auto puzzles = triggerZone->puzzleBases;
    // The last live puzzle decides: true followed by false gives false. If none is alive the
    // verdict stays empty.
    for (const auto& puzzle : puzzles)
        if (PuzzleBase* judge = puzzle.Get()) verdict = judge->CheckState(transform());
    return verdict;
}

void DraggableObject::RestoreState() {
    Draggable::RestoreState();
    // Tests for an empty verdict, not a false one, so a stored false does not fire the event.
    if (gameObject()->activeInHierarchy() && !state) ObjectInactive.Invoke();
}

void DraggableObject::AddListener(PuzzleBase* puzzleBase) {
    const engine::Ref<PuzzleBase> puzzle(puzzleBase);
    const engine::Ref<DraggableObject> self(this);
    // The puzzle is dereferenced without a check, so callers must pass a real one.
    if (puzzleBase->triggerZones.empty())
        OnEnter.Add([puzzle](engine::Transform* part) -> std::optional<bool> {
            if (PuzzleBase* judge = puzzle.Get()) return judge->CheckState(part);
            return std::nullopt;
        });
    ObjectActive.AddListener([puzzle, self] {
        if (puzzle && self) puzzle->AddListenerOnObjActive(self->transform());
    });
    ObjectInactive.AddListener([puzzle, self] {
        // Passed on only while a drag is under way, so a plain tap does not reach the puzzle. The
        // base clears isDragging after RestoreState for this to work.
        if (puzzle && self && self->isDragging) puzzle->AddListenerOnObjInActive(self->transform());
    });
    puzzleBase->OnReset.Add([self] {
        if (!self) return;
        self->state.reset();
        self->isTapAllowed = true;
    });
}

void DraggableObject::AddListenerPuzzleProgression(PuzzleComponent* script) {
    // Only cards with a puzzleComponent and no puzzleBase are advanced from here.
    if (!script || !script->Data.puzzleComponent || script->Data.puzzleBase) return;
    const engine::Ref<DraggableObject> self(this);
    const engine::Ref<PuzzleComponent> card(script);
    EnterTarget.AddListener([self, card] {
        if (self && card && !self->isEnteredTarget) card->UpdateProgressBar(1.0f);
    });
    if (PuzzleProgression* progression = script->puzzleProgression.Get())
        progression->OnReset.Add([self] {
            // Lets the next entry count again after the progression restarts.
            if (self) self->isEnteredTarget = false;
        });
}

void DraggableObject::SetInteractable(bool isTrue) { GenericExtMethod::SetInteractableInChildrens(this, isTrue); }

void DraggableObject::TriggerEnter(engine::Transform* obj, TriggerZoneBase* triggerZone) {
    OnEnterTarget(obj ? obj->position() : transform()->position(), triggerZone);
}

void DraggableObject::TriggerExit() {
    // During a snap the base has already scheduled OnExiting.
    if (!isSnapping) OnExiting();
}

void DraggableObject::Fields(engine::FieldVisitor& visitor) {
    Draggable::Fields(visitor);
    visitor.Field("EnterTarget", EnterTarget);
    visitor.Field("ExitTarget", ExitTarget);
    visitor.Field("isEnteredTarget", isEnteredTarget);
}

void DraggableObject::RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<DraggableObject>("SetParent", &DraggableObject::SetParent) &&
        engine::MethodRegistry::Register<DraggableObject>("SetInteractable", &DraggableObject::SetInteractable);
    (void)registered;
}
