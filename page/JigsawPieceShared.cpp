/*
 * Wires a jigsaw piece to its puzzle and handles how it is hidden and shown. Register is the
 * set-up step, leaving callbacks that later pass placements and activity to the puzzle and take
 * its reset back to the piece. Park and PopIn act on the same transform tweens, so each kills what
 * is running before it changes the piece.
 */
#include "page/JigsawPieceShared.h"

#include "page/Draggable.h"
#include "page/PuzzleJigsaw.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace jigsaw_piece {

void Register(Draggable* piece, PuzzleBase* puzzle, PuzzleCallback<DraggableData&>& onPiecePlaced,
              std::function<void()> reset) {
    const engine::Ref<PuzzleBase> judge(puzzle);
    const engine::Ref<Draggable> self(piece);
    onPiecePlaced.Add([judge](DraggableData& data) {
        if (judge) judge->CheckState(data.draggable.Get());
    });
    piece->ObjectActive.AddListener([judge, self] {
        if (judge && self) judge->AddListenerOnObjActive(self->transform());
    });
    piece->ObjectInactive.AddListener([judge, self] {
        if (judge && self && self->isDragging) judge->AddListenerOnObjInActive(self->transform());
    });
    puzzle->OnReset.Add([self, reset = std::move(reset)] {
        // With the piece gone, `reset` is skipped as well, so it may safely refer to the piece.
        if (!self) return;
        self->state.reset();
        self->isTapAllowed = true;
        reset();
    });
}

void Park(Draggable* piece, PuzzleJigsaw* jigsaw) {
    engine::Tweens::Kill(piece->transform(), true);  // a pop-in still running ends at its full size first
    piece->gameObject()->SetActive(false);
    if (engine::Transform* frame = jigsaw ? jigsaw->ObjectPickerFrame.Get() : nullptr)
        piece->transform()->SetPosition(frame->position());
}

void PopIn(Draggable* piece) {
    engine::Transform* transform = piece->transform();
    engine::Tweens::Kill(transform);
    // Read before the shrink below, because this scale is the tween's target.
    const engine::Vector3 shown = transform->localScale();
    transform->SetLocalScale({0.1f, 0.1f, 0.1f});
    engine::DOScale(transform, shown, 0.2f)->SetEase(engine::Ease::OutBack);
    if (engine::Collider2D* collider = piece->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

void KeepColliderUnlessPlaced(Draggable* piece, std::optional<bool> placed) {
    engine::Collider2D* collider = piece->GetComponent<engine::Collider2D>();
    // An unset verdict counts as not placed: a collider that is on stays on for nullopt or false
    // and goes off for true, while one already off stays off.
    if (collider) collider->SetEnabled(collider->enabled() && placed != true);
}

}  // namespace jigsaw_piece
