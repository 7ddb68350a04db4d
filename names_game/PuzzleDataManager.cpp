/*
 * Exposes both piece sets, their boards and the tuning values to the field visitor, so the scene
 * can fill them in.
 */
#include "names_game/PuzzleDataManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

namespace ZQD::NamesOfAllah {

void PuzzleDataManager::DifficultyPiecesData::Fields(engine::FieldVisitor& visitor) {
    engine::SpriteRefAccess::Visit(visitor, "pieceImage", pieceImage);
    visitor.Field("targetScale", targetScale);
    // Must equal the index of a slot on the same set's board; PuzzleManager drops a piece without
    // such a slot.
    visitor.Field("index", index);
}

void PuzzleDataManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("totalEasyPieces", totalEasyPieces);
    visitor.Field("totalHardPieces", totalHardPieces);
    visitor.Field("pointerOffset", pointerOffset);
    visitor.Field("distanceFromOriginalPiece", distanceFromOriginalPiece);
    visitor.Field("easyData", easyData);
    visitor.Field("hardData", hardData);
    visitor.Field("Easy", Easy);
    visitor.Field("Hard", Hard);
}

}  // namespace ZQD::NamesOfAllah
