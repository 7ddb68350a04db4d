#pragma once
// DraggableObject: a part the child carries to a target zone, where a puzzle judges it.
//
// - Entering a target asks for a verdict: every puzzle registered with the zone, in registration order (the
//   last one's answer counts), or OnEnter when the zone serves no puzzle. Then EnterTarget is raised and the
//   part counts as having entered a target (isEnteredTarget).
// - AddListener(puzzle): a puzzle with no trigger zones judges through OnEnter; the press raises the puzzle's
//   active-part event and, after a drag, the restore its inactive-part event; the puzzle's reset clears the
//   verdict and the press lock.
// - RestoreState raises ObjectInactive when the part is active and holds no verdict.
// - A progression card naming this part and no puzzle is filled at the first target entry only; the
//   progression's reset makes the next entry fill it again.
// Main thread only.
#include <optional>

#include "page/Draggable.h"
#include "page/IInteractable.h"
#include "page/IPuzzleComponent.h"
#include "page/ITriggerComponent.h"
#include "page/TransformDelegate.h"

class DraggableObject : public Draggable, public IPuzzleComponent, public IInteractable, public ITriggerComponent {
public:
    engine::CallList EnterTarget{this};
    engine::CallList ExitTarget{this};
    bool isEnteredTarget = false;
    TransformDelegate<std::optional<bool>> OnEnter{this, "OnEnter", false};

    void MouseDown() override { ObjectActive.Invoke(); }
    void MouseUp() override {}
    void MouseDrag() override {}
    void MouseBeginDrag() override {}
    void MouseEndDrag() override {}
    std::optional<bool> OnEntering(TriggerZoneBase* triggerZone) override;
    std::optional<bool> TriggerZoneChecked(TriggerZoneBase* triggerZone);
    void OnExiting() override { ExitTarget.Invoke(); }
    void RestoreState() override;
    void SetParent(engine::Transform* parent) { SetParentAndResetPosRot(parent); }

    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* script) override;
    void SetInteractable(bool isTrue) override;
    void TriggerEnter(engine::Transform* obj, TriggerZoneBase* triggerZone) override;
    void TriggerExit() override;

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
