#pragma once
// TriggerableObject: a receiver that zones notify (a ray fan, a physics zone, a touch zone listing it).
//
// - TriggerEnter: OnTriggered(own transform) (its puzzles judge it; the answer is not used), then OnEnter with
//   the zone's transform; isTriggered becomes true after that. TriggerExit raises OnExit.
// - AddListener(puzzle): every arrival is reported to the puzzle's CheckState.
// - A progression card naming this part and no puzzle is filled by the first arrival only; the progression's
//   reset makes the next arrival fill it again.
// Main thread only.
#include <optional>

#include "page/IPuzzleComponent.h"
#include "page/ITriggerComponent.h"
#include "page/TransformDelegate.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class TriggerableObject : public engine::ScriptBehaviour, public ITriggerComponent, public IPuzzleComponent {
public:
    TriggerableObject() { OptOutOfFrameCalls(); }

    engine::CallListOf<engine::Transform*> OnEnter{this};
    engine::CallList OnExit{this};
    std::optional<bool> isTriggered;
    TransformDelegate<std::optional<bool>> OnTriggered{this, "OnTriggered", false};

    void TriggerEnter(engine::Transform* triggerZoneObj, TriggerZoneBase* triggerZone) override;
    void TriggerExit() override;
    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* script) override;

    void Fields(engine::FieldVisitor& visitor) override;
};
