#pragma once
// DraggableJigsawPart_Dynamic: a jigsaw piece that may be put down anywhere inside the jigsaw's trigger zones
// (TriggerZonePuzzleJigsawDynamic). It counts as placed when the bottom centre of its picture lies inside one
// of them, and then stays where it was let go; otherwise it goes back to where it was picked up.
//
// - During a drag the zones are asked in list order, up to the first that holds the point (each one's effects
//   hear Enter or Exit at every step).
// Main thread only.
#include <optional>

#include "page/Draggable.h"
#include "page/IInteractable.h"
#include "page/IPuzzleComponent.h"
#include "page/ITriggerComponent.h"
#include "page/PuzzleCallback.h"

class PuzzleJigsaw;

class DraggableJigsawPart_Dynamic : public Draggable,
                                    public IPuzzleComponent,
                                    public IInteractable,
                                    public ITriggerComponent {
public:
    engine::Ref<PuzzleJigsaw> puzzleJigsaw;
    bool IsInsideZone = false;
    PuzzleCallback<DraggableData&> OnPiecePlaced{this, "OnPiecePlaced"};

    std::optional<bool> PiecePlaced() const { return piecePlaced_; }
    void SetPiecePlaced(std::optional<bool> value);

    void MouseDown() override { ObjectActive.Invoke(); }
    void MouseUp() override;
    void MouseDrag() override;
    void MouseBeginDrag() override {}
    void MouseEndDrag() override {}
    std::optional<bool> OnEntering(TriggerZoneBase* /*triggerZone*/) override { return false; }
    void OnExiting() override {}
    void RestoreState() override;
    void OnReset(PuzzleBase* puzzleBase) override;

    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* /*script*/) override {}
    void SetInteractable(bool isTrue) override;
    void TriggerEnter(engine::Transform* /*obj*/, TriggerZoneBase* /*triggerZone*/) override {}
    void TriggerExit() override {}
    void SetParent(engine::Transform* parent) { SetParentAndResetPosRot(parent); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    bool ReturnsHomeOnRestore() const override { return piecePlaced_ == false; }

private:
    // Asks the jigsaw's zones in order whether they hold the bottom centre; stops at the first that does.
    bool AskZones();

    std::optional<bool> piecePlaced_;
};
