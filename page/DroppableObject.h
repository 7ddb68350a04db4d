#pragma once
// DroppableObject: a drop item of a drop-and-pick-up puzzle. During one drag it counts the zone entries and
// exits of the finger; at the drag end an odd count reports a drop (the last event was an entry) or a removal
// (an exit) to the puzzle, an even count reports nothing. It never snaps and holds no verdict.
//
// - enterZone and isNewPosition survive the release; the next drag start clears isNewPosition.
// - RestoreState raises ObjectInactive every time, whatever KeepPosition says.
// Main thread only.
#include "page/Draggable.h"
#include "page/IInteractable.h"
#include "page/IPuzzleComponent.h"
#include "page/ITriggerComponent.h"
#include "page/TransformDelegate.h"

class DroppableObject : public Draggable, public ITriggerComponent, public IPuzzleComponent, public IInteractable {
public:
    bool enterZone = false;
    bool isNewPosition = false;
    TransformDelegate<bool> OnDrop{this, "OnDrop", false};
    TransformDelegate<bool> OnRemove{this, "OnRemove", false};

    void MouseBeginDrag() override { isNewPosition = false; }
    void MouseDown() override { ObjectActive.Invoke(); }
    void MouseDrag() override {}
    void MouseUp() override {}
    void OnExiting() override {}
    void MouseEndDrag() override;
    std::optional<bool> OnEntering(TriggerZoneBase* /*triggerZone*/) override { return false; }
    void RestoreState() override;

    void TriggerEnter(engine::Transform* obj, TriggerZoneBase* triggerZone) override;
    void TriggerExit() override;
    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) override {}
    bool IsPuzzlePartCompleted() const { return false; }
    void SetInteractable(bool isTrue) override;

    void Fields(engine::FieldVisitor& visitor) override;
};
