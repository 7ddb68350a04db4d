/*
 * Runs stage one as a loop over refList, the pieces still to be placed. Setup builds the board,
 * fills the list and lets SpawnPiece draw the first piece into the tray.
 * SpwnPuzzlePieceOnMousePosition makes the draggable copy, whose controller calls
 * UpdateTheCompletedPuzzlePiecesCounter after a good drop; that removes the piece and draws the
 * next, or starts the finishing animation. puzzleIndex links the draw to the removal, so refList
 * must not be reordered in between. A wrong drop changes neither, and the same piece stays on
 * offer.
 */
#include "names_game/PuzzleManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "names_game/GameManager.h"
#include "names_game/NamesListShuffle.h"
#include "names_game/PizzleIndexManager.h"
#include "names_game/PuzzleAnimationsManager.h"
#include "names_game/PuzzleAudioManager.h"
#include "names_game/PuzzlePieceController.h"
#include "names_game/UIPuzzlePiece.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

// ---- life cycle ----

void PuzzleManager::Start() {
    if (PuzzleAudioManager* sounds = PuzzleAudioManager::Instance()) sounds->PlaySound(sounds->dragPiecesIntro.Get());
    GameManager* shell = GameManager::Instance();
    // Without a GameManager the Easy set is used; a difficulty other than Easy selects Hard.
    const bool easy = !shell || shell->AlhaadiyGameDifficulty == AlHaadiyGameDifficulty::Easy;
    engine::Debug::Log(easy ? "Easy" : "Hard");
    SetupGameAccordingToDifficulty(easy);
}

void PuzzleManager::SetupGameAccordingToDifficulty(bool difficulty) {
    if (!puzzleData) {
        engine::Debug::LogError("PuzzleManager: no puzzle data; the jungle puzzle has nothing to show");
        return;
    }
    engine::GameObject* board = puzzleData->GetPlacementPieces(difficulty);
    if (!board) {
        engine::Debug::LogError(std::string("PuzzleManager: no ") + (difficulty ? "Easy" : "Hard") +
                                " board; the jungle puzzle has nothing to show");
        return;
    }
    // The board is a copy of the template, so slots lit during play belong to this instance, and
    // the slot check below searches it too.
    refDifficultyObject = engine::Ref<engine::GameObject>(engine::Instantiate(board, newSpawnPoint.Get(), false));
    auto* tray = dragablePiece ? dragablePiece->GetComponent<UIPuzzlePiece>() : nullptr;
    if (tray) tray->UiImageState(false);
    refPuzzleData = puzzleData->GetDifficultyPiecesData(difficulty);
    // The shuffle reorders its argument in place, so it gets a local copy and refPuzzleData keeps
    // the data asset's order.
    std::vector<DifficultyPiecesData> pieces = refPuzzleData;
    refList = ShufflePuzzlePieces(pieces);
    // Has to run before the empty check and the first draw: a piece that fits no slot would keep
    // refList from ever emptying, and the stage could not finish.
    KeepPiecesWithASlot();
    if (refList.empty()) {
        engine::Debug::LogError("PuzzleManager: the board has no piece to place; it is shown finished");
        if (dragablePiece) dragablePiece->gameObject()->SetActive(false);
        if (PuzzleAnimationsManager* animations = Animations())
            animations->PlayGameCompletionAnimtion(refDifficultyObject.Get());
        return;
    }
    SpawnPiece();
}

void PuzzleManager::KeepPiecesWithASlot() {
    std::vector<int> slots;
    if (refDifficultyObject)
        for (auto* slot : refDifficultyObject->GetComponentsInChildren<PizzleIndexManager>(true))
            slots.push_back(slot->GetPuzzlePieceIndex());
    // With slots 0, 1 and 2 and pieces 0, 1 and 5, piece 5 is logged and erased. If there is no
    // board, slots stays empty and every piece goes.
    std::erase_if(refList, [&](const DifficultyPiecesData& piece) {
        if (std::find(slots.begin(), slots.end(), piece.index) != slots.end()) return false;
        engine::Debug::LogError(
            fmt::format("PuzzleManager: piece {} has no slot on the board; it is left out", piece.index));
        return true;
    });
}

// ---- the tray and the dragged piece ----

void PuzzleManager::SpawnPiece() {
    if (refList.empty()) return;
    // Kept in a member because the later removal erases by this position; four remaining pieces
    // give 0 to 3.
    puzzleIndex = engine::Random::Range(0, static_cast<int>(refList.size()));
    const DifficultyPiecesData& piece = refList[puzzleIndex];
    if (auto* tray = dragablePiece ? dragablePiece->GetComponent<UIPuzzlePiece>() : nullptr)
        tray->SetImageData(piece.pieceImage.Get(), piece.index, piece.targetScale);
}

void PuzzleManager::SpwnPuzzlePieceOnMousePosition(engine::Sprite* refImage, int index) {
    if (!puzzlePiece) {
        engine::Debug::LogError("PuzzleManager: no piece template; the piece cannot be dragged");
        return;
    }
    refPiece = engine::Ref<PuzzlePieceController>(engine::Instantiate(puzzlePiece.Get(), newSpawnPoint.Get(), false));
    if (!refPiece) return;
    if (auto* renderer = refPiece->GetComponent<engine::SpriteRenderer>())
        renderer->SetSortingOrder(kDraggedSortingOrder);
    // The controller compares this index with each slot it touches, so it must be the index of the
    // piece shown in the tray.
    refPiece->SetDataToPuzzlePiece(refImage, index);
}

void PuzzleManager::UpdateTheCompletedPuzzlePiecesCounter() {
    ++completedPieces;
    // Erased before the next draw, so a placed piece cannot be offered again. With three pieces
    // and puzzleIndex 1, the first and third remain; the index is stale until SpawnPiece sets it
    // anew.
    if (puzzleIndex >= 0 && puzzleIndex < static_cast<int>(refList.size()))
        refList.erase(refList.begin() + puzzleIndex);
    PuzzleAudioManager* sounds = PuzzleAudioManager::Instance();
    if (!refList.empty()) {
        // Counting from 0, five pieces bring praise after the second and fourth. With four it
        // comes only after the second, because the fourth empties the list and takes the other
        // branch.
        if (completedPieces % 2 == 0 && sounds) sounds->PlayCorrentPlacementSound();
        SpawnPiece();
    } else {
        if (dragablePiece) dragablePiece->gameObject()->SetActive(false);
        if (PuzzleAnimationsManager* animations = Animations())
            animations->PlayGameCompletionAnimtion(refDifficultyObject.Get());
    }
    if (sounds) sounds->CorrentPlacementSFX();
}

// Removes the current piece without counting it, playing a sound or drawing another. The callback
// runs even if the index was out of range. puzzleIndex is not updated, so a second call would
// erase whichever piece moved into that position.
void PuzzleManager::RemoveDataFromList(const std::function<void()>& CompletionCallback) {
    if (puzzleIndex >= 0 && puzzleIndex < static_cast<int>(refList.size()))
        refList.erase(refList.begin() + puzzleIndex);
    if (CompletionCallback) CompletionCallback();
}

// Toggles only the tray's first child and leaves the tray object itself active; a wrong drop calls
// this with true to show the piece again.
void PuzzleManager::UiImageState(bool isEnable) {
    if (!dragablePiece) return;
    engine::Transform* tray = dragablePiece->transform();
    if (tray->childCount() > 0) tray->GetChild(0)->gameObject()->SetActive(isEnable);
}

void PuzzleManager::ShowEasyListInfo() const {
    for (const DifficultyPiecesData& piece : refPuzzleData)
        engine::Debug::Log(fmt::format("Sprite name= {0} , Scale= {1} , Index= {2}",
                                       piece.pieceImage ? piece.pieceImage->name() : std::string(), piece.targetScale,
                                       piece.index));
}

// Returns a reference to the caller's own list, which must therefore outlive any use of the
// result.
std::vector<PuzzleManager::DifficultyPiecesData>& PuzzleManager::ShufflePuzzlePieces(
    std::vector<DifficultyPiecesData>& list) {
    return ShuffleNamesList(list);
}

// The reference set in the scene wins over the singleton. Both can be absent, so callers check for
// null.
PuzzleAnimationsManager* PuzzleManager::Animations() const {
    return puzzleAnimations ? puzzleAnimations.Get() : PuzzleAnimationsManager::Instance();
}

void PuzzleManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<PuzzleManager>::Fields(visitor);
    visitor.Field("puzzleData", puzzleData);
    visitor.Field("puzzlePieceSpawnPoint", puzzlePieceSpawnPoint);
    visitor.Field("newSpawnPoint", newSpawnPoint);
    visitor.Field("puzzlePiece", puzzlePiece);
    visitor.Field("dragablePiece", dragablePiece);
    visitor.Field("puzzleAnimations", puzzleAnimations);
    visitor.Field("isChunkCompleted", isChunkCompleted);
    visitor.Field("completedPieces", completedPieces);
}

}  // namespace ZQD::NamesOfAllah
