#pragma once
// PuzzleDataManager: the jungle puzzle's two sets, Easy and Hard: the pieces of each (picture, scale in the
// tray, the slot it belongs to) and the board template with its slots. The three getters take true for the
// Easy set. The piece counts and the two distances are offered to the scene; the game does not read them.
// Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class PuzzleDataManager : public engine::ScriptBehaviour {
public:
    struct DifficultyPiecesData {
        engine::Ref<engine::Sprite> pieceImage;
        float targetScale = 1.0f;
        int index = 0;
        void Fields(engine::FieldVisitor& visitor);
    };

    PuzzleDataManager() { OptOutOfFrameCalls(); }

    int totalEasyPieces = 0;
    int totalHardPieces = 0;
    float pointerOffset = 0.0f;
    float distanceFromOriginalPiece = 0.0f;
    std::vector<DifficultyPiecesData> easyData;
    std::vector<DifficultyPiecesData> hardData;
    engine::Ref<engine::GameObject> Easy;
    engine::Ref<engine::GameObject> Hard;

    engine::GameObject* GetPlacementPieces(bool isEasy) const { return isEasy ? Easy.Get() : Hard.Get(); }
    int GetTotalNumberOfPieces(bool isEasy) const { return isEasy ? totalEasyPieces : totalHardPieces; }
    const std::vector<DifficultyPiecesData>& GetDifficultyPiecesData(bool ease) const {
        return ease ? easyData : hardData;
    }

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::NamesOfAllah
