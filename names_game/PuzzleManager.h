#pragma once
// PuzzleManager: stage one of the jungle puzzle. A board of slots is built for the game's difficulty (the
// Easy or the Hard set of the data asset); the tray offers the pieces one at a time, in a random order, and
// the child drags each onto its own slot.
//
// - First frame: the intro voice, then the board: the chosen set is copied and shuffled into refList (the
//   pieces not yet placed) and the tray shows one of them, drawn at random.
// - A placed piece is taken off refList and the drop sound plays; a praise voice follows every second piece
//   placed but never the last. After the last piece the tray hides and the finished picture turns into the
//   name, which flies into the notebook before stage two begins (PuzzleAnimationsManager).
// - The set is checked when the board is built: a piece whose slot is not on the board could never be
//   placed, so it is left out with one log line; a set with nothing to place goes straight to the finished
//   picture. A missing board or data asset is logged and the stage does nothing.
// - Key R (a reload of the scene) is the shell's: it reads that key at any time.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "names_game/PuzzleDataManager.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class PuzzleAnimationsManager;
class PuzzlePieceController;

class PuzzleManager : public ZQD::Singleton<PuzzleManager> {
public:
    using DifficultyPiecesData = PuzzleDataManager::DifficultyPiecesData;

    static constexpr int kDraggedSortingOrder = 50;

    PuzzleManager() { OptOutOfFrameCalls(); }

    engine::Ref<PuzzleDataManager> puzzleData;
    engine::Ref<engine::Transform> puzzlePieceSpawnPoint;
    engine::Ref<engine::Transform> newSpawnPoint;
    engine::Ref<PuzzlePieceController> puzzlePiece;
    engine::Ref<engine::Image> dragablePiece;
    engine::Ref<PuzzleAnimationsManager> puzzleAnimations;
    bool isChunkCompleted = false;
    std::vector<DifficultyPiecesData> refPuzzleData;
    std::vector<DifficultyPiecesData> refList;
    engine::Ref<PuzzlePieceController> refPiece;
    engine::Ref<engine::GameObject> refDifficultyObject;
    int puzzleIndex = 0;
    int completedPieces = 0;

    void SetupGameAccordingToDifficulty(bool difficulty);
    void SpawnPiece();
    void SpwnPuzzlePieceOnMousePosition(engine::Sprite* refImage, int index);
    void UpdateTheCompletedPuzzlePiecesCounter();
    void RemoveDataFromList(const std::function<void()>& CompletionCallback);
    void UiImageState(bool isEnable);
    bool IsChunkCompleted() const { return isChunkCompleted; }
    void ShowEasyListInfo() const;
    static std::vector<DifficultyPiecesData>& ShufflePuzzlePieces(std::vector<DifficultyPiecesData>& list);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    // Leaves out the pieces whose slot is not on the board (one log line each).
    void KeepPiecesWithASlot();
    PuzzleAnimationsManager* Animations() const;
};

}  // namespace ZQD::NamesOfAllah
