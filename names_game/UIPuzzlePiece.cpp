/*
 * Hands the tray's piece to the board on a drag and refills the tray on SetImageData. The flag
 * canDrag spans the two input paths: OnDrag clears it and Update sets it when the touch ends, so
 * one press takes at most one piece.
 */
#include "names_game/UIPuzzlePiece.h"

#include "framework/MPInput.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/PuzzleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void UIPuzzlePiece::Update() {
    if (MPInput::GetTouchEnded()) canDrag = true;
}

void UIPuzzlePiece::OnDrag(engine::PointerEventData& /*eventData*/) {
    if (!canDrag) return;
    canDrag = false;
    auto* picture = uiObject ? uiObject->GetComponent<engine::Image>() : nullptr;
    // The board gets the sprite and the slot index; the sprite is null if the tray has no picture.
    if (PuzzleManager* board = PuzzleManager::Instance())
        board->SpwnPuzzlePieceOnMousePosition(picture ? picture->sprite() : nullptr, index);
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance()) sounds->DragPieceSFX();
    UiImageState(false);
}

void UIPuzzlePiece::SetImageData(engine::Sprite* targetImage, int targetIndex, float targetScale) {
    // Stored before the test below, so the index is updated even without a uiObject.
    index = targetIndex;
    if (!uiObject) return;
    if (auto* picture = uiObject->GetComponent<engine::Image>()) {
        picture->SetSprite(targetImage);
        // Must follow SetSprite, because the native size comes from the sprite just assigned.
        picture->SetNativeSize();
    }
    // The scale is assigned, not multiplied, so repeated calls do not add up.
    uiObject->transform()->SetLocalScale({targetScale, targetScale, targetScale});
    uiObject->SetActive(true);
}

void UIPuzzlePiece::UiImageState(bool active) {
    if (uiObject) uiObject->SetActive(active);
}

void UIPuzzlePiece::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("uiObject", uiObject);
    visitor.Field("canDrag", canDrag);
    visitor.Field("index", index);
}

}  // namespace ZQD::NamesOfAllah
