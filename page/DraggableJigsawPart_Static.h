#pragma once
// DraggableJigsawPart_Static: a jigsaw piece that belongs at one spot, or at any free spot of a channel of
// look-alike pieces. Released close enough (distance <= 0.003 x PlacePrecision, the piece's own z taken as 0,
// the spot's z counting) it jumps onto the spot with its solved scale and order and can no longer be picked
// up; otherwise it goes back to where it was picked up, at the picker scale.
//
// - The scene places the piece solved: its scale and sorting order when it wakes are the solved ones, and its
//   local position when the jigsaw registers it is its spot (added once to its channel's list).
// - A channel spot taken by a placed piece is gone from the jigsaw's working list until the jigsaw restarts.
// - NOTE: a channel with no free spot left (more look-alikes than distinct spots) has no nearest spot: the
//   release sends the piece back as unplaced, with one warning, and the empty list is never read.
// - Shown by the jigsaw (enabled), it pops in from a tenth of its size over 0.2 s, its collider on, one order
//   in front of the picker frame.
// Main thread only.
#include <optional>
#include <string>

#include "page/Draggable.h"
#include "page/IInteractable.h"
#include "page/IPuzzleComponent.h"
#include "page/ITriggerComponent.h"
#include "page/PuzzleCallback.h"

class PuzzleJigsaw;

class DraggableJigsawPart_Static : public Draggable,
                                   public IPuzzleComponent,
                                   public IInteractable,
                                   public ITriggerComponent {
public:
    bool SimilarAssetPosition = false;
    std::string PositionChannelName;
    engine::Vector3 CorrectPosition;
    float placePrecision = 0.0f;
    engine::Ref<PuzzleJigsaw> puzzleJigsaw;
    engine::Vector3 ScaleForFramePicker{1, 1, 1};
    int finalSortingOrder = 0;
    engine::Vector3 finalScale{1, 1, 1};
    PuzzleCallback<DraggableData&> OnPiecePlaced{this, "OnPiecePlaced"};

    std::optional<bool> PiecePlaced() const { return piecePlaced_; }
    void SetPiecePlaced(std::optional<bool> value);

    void MouseDown() override;
    void MouseUp() override;
    void MouseDrag() override {}
    void MouseBeginDrag() override {}
    void MouseEndDrag() override {}
    std::optional<bool> OnEntering(TriggerZoneBase* /*triggerZone*/) override { return false; }
    void OnExiting() override {}
    void RestoreState() override;
    void OnReset(PuzzleBase* puzzleBase) override;

    void AddListener(PuzzleBase* puzzleBase) override;
    void AddListenerPuzzleProgression(PuzzleComponent* /*script*/) override {}
    void SetInteractable(bool isTrue) override;
    void TriggerEnter(engine::Transform* obj, TriggerZoneBase* triggerZone) override;
    void TriggerExit() override;
    void SetParent(engine::Transform* parent) { SetParentAndResetPosRot(parent); }
    // The distance to the nearest free spot of the channel (9999 when none is nearer), and that spot.
    float GetNearestPossiblePosition(engine::Vector3& position) const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    bool ReturnsHomeOnRestore() const override { return piecePlaced_ == false; }

private:
    bool HasChannel() const { return SimilarAssetPosition && !PositionChannelName.empty(); }

    std::optional<bool> piecePlaced_;
};
