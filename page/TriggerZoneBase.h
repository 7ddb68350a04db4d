#pragma once
// TriggerZoneBase: a place on the page that notices parts arriving and leaving. It tells the part through
// ITriggerComponent and the effects on its own object through ITriggerEffect (CallAnyITrigger), and it lists
// the puzzles that registered with it, so a part entering it can ask them for a verdict.
//
// - Init(puzzle) appends the puzzle to puzzleBases (twice when called twice); the list is never cleared.
// - IsPointInsideCollider answers false here; a zone with a shape of its own replaces it.
// - CallAnyITrigger(state) runs Execute(state) of every ITriggerEffect on the zone's object, in component
//   order; an effect that fails is logged and the next one still runs.
// Main thread only.
#include <vector>

#include "page/PointerState.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

class PuzzleBase;

class TriggerZoneBase : public engine::ScriptBehaviour {
public:
    std::vector<engine::Ref<PuzzleBase>> puzzleBases;

    virtual bool IsPointInsideCollider(engine::Vector3 point);
    void Init(PuzzleBase* puzzleBase);
    void CallAnyITrigger(PointerState state);

protected:
    TriggerZoneBase() = default;
};
