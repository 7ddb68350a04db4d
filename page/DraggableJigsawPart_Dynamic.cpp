/*
 * Judges a jigsaw piece by one point, the bottom centre of its renderer bounds, against the zones
 * of the jigsaw it was registered with. On release MouseUp stores the answer through
 * SetPiecePlaced before the base runs RestoreState, which reads it through ReturnsHomeOnRestore.
 * AddListener has to come first, since without a jigsaw the answer is no.
 */
#include "page/DraggableJigsawPart_Dynamic.h"

#include <fmt/format.h>

#include "framework/GenericExtMethod.h"
#include "page/JigsawPieceShared.h"
#include "page/PuzzleJigsaw.h"
#include "page/TriggerZoneBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void DraggableJigsawPart_Dynamic::OnEnable() { jigsaw_piece::PopIn(this); }

void DraggableJigsawPart_Dynamic::AddListener(PuzzleBase* puzzleBase) {
    // A puzzle of another type gives null here, and the piece then goes home at each release.
    puzzleJigsaw = engine::Ref<PuzzleJigsaw>(dynamic_cast<PuzzleJigsaw*>(puzzleBase));
    const engine::Ref<DraggableJigsawPart_Dynamic> self(this);
    const engine::Ref<PuzzleBase> puzzle(puzzleBase);
    jigsaw_piece::Register(this, puzzleBase, OnPiecePlaced, [self, puzzle] {
        if (!self) return;
        self->SetPiecePlaced(std::nullopt);
        self->OnReset(puzzle.Get());
    });
}

void DraggableJigsawPart_Dynamic::OnReset(PuzzleBase* /*puzzleBase*/) { jigsaw_piece::Park(this, puzzleJigsaw.Get()); }

bool DraggableJigsawPart_Dynamic::AskZones() {
    const engine::Vector3 point = GetBottomCenterPosition();
    PuzzleJigsaw* jigsaw = puzzleJigsaw.Get();
    if (!jigsaw) return false;
    // Iterates over a copy, so zone effects may change the jigsaw's list during the loop.
    const auto zones = jigsaw->triggerZones;
    for (const auto& zone : zones) {
        TriggerZoneBase* target = zone.Get();
        if (!target) continue;
        IsInsideZone = target->IsPointInsideCollider(point);
        if (IsInsideZone) return true;
    }
    return false;
}

void DraggableJigsawPart_Dynamic::MouseDrag() { AskZones(); }

void DraggableJigsawPart_Dynamic::MouseUp() {
    // AskZones leaves the flag untouched when there is no jigsaw or no live zone, so an old true
    // is cleared first.
    IsInsideZone = false;
    SetPiecePlaced(AskZones());
}

void DraggableJigsawPart_Dynamic::SetPiecePlaced(std::optional<bool> value) {
    piecePlaced_ = value;
    // Written before the callback, which receives this record by reference.
    Data().state = value;
    OnPiecePlaced.Invoke(Data());
    jigsaw_piece::KeepColliderUnlessPlaced(this, value);
}

void DraggableJigsawPart_Dynamic::RestoreState() {
    Draggable::RestoreState();
    if (gameObject()->activeInHierarchy() && !state) ObjectInactive.Invoke();
}

void DraggableJigsawPart_Dynamic::SetInteractable(bool isTrue) {
    GenericExtMethod::SetInteractableInChildrens(this, isTrue);
}

void DraggableJigsawPart_Dynamic::Fields(engine::FieldVisitor& visitor) {
    Draggable::Fields(visitor);
    visitor.Field("IsInsideZone", IsInsideZone);
}
