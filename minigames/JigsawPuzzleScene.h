#pragma once
// JigsawPuzzleScene: the app's jigsaw puzzle over the platform kit (engine::JigsawPuzzle). It adds a
// solution picture behind the board, lights the piece being dragged, raises scene events, and records in
// the current child's profile which sizes of this content the child has solved.
//
// - Piece looks: "_LightUp" is a piece renderer's brightness and "_Color" its grey tint. A drag keeps them
//   and shows 0.01 / 0.9; the end of the drag restores them; a placed piece shows 0.01 / 0.798.
// - Solved sizes: UserState::JigsawPuzzle_Level gets the key <scene name of the selected bundle><piece
//   count> with the piece count as value, once: the same size solved again adds and saves nothing. With no
//   selected bundle (the story menu, a scene run alone) nothing is recorded and one line is logged.
// - Start of a Games content: LevelManager lights the done marks of the sizes solved before.
// - With GenerateImageHint, its first frame makes "PuzzleImageHint" (the picture at 0.01 / 0.798, behind
//   the board at local z 0.5); ShowImageHint shows or hides it.
// - SetImageHIntMatContrast sets the contrast ("_ConAmount") of the kit's sample image.
// Main thread only.
#include <string>

#include "platform/engine/CallList.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/jigsaw/JigsawPuzzle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class JigsawPuzzleScene : public engine::JigsawPuzzle {
public:
    static constexpr float kDragLightUp = 0.01f;
    static constexpr float kDragColor = 0.9f;
    static constexpr float kPlacedLightUp = 0.01f;
    static constexpr float kPlacedColor = 0.798f;

    bool GenerateImageHint = false;
    engine::Ref<engine::GameObject> imageHint;
    engine::CallList OnPiecePlace{this};
    engine::CallListOf<engine::Transform*> OnPiecePlaceTransform{this};
    float _LightUp = 0.0f;
    float _Color = 1.0f;

    engine::Event<> OnPuzzleInit;
    engine::Event<> OnPuzzleStart;
    engine::Event<> OnPuzzleSolved;

    bool solved() const { return _solved; }
    int moves() const { return _moves; }
    float time() const { return _time; }

    void ShowImageHint(bool show);
    void SetImageHIntMatContrast(float value);

    // The profile key of a size: scene name followed by the piece count.
    static std::string LevelKey(const std::string& sceneName, int pieces);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;

    void PuzzleInit() override;
    void PuzzleStart() override;
    void ActivatePiece(engine::JigsawPiece* piece) override;
    void DeactivatePiece(engine::JigsawPiece* piece) override;
    void PiecePlaced(engine::JigsawPiece* piece) override;
    void PuzzleSolved(int moves, float seconds) override;
    engine::JigsawPiece* ScatterPiece(engine::JigsawPiece* /*piece*/) override { return nullptr; }

private:
    void MakeImageHint();
    void RecordSolvedSize();

    bool _solved = false;
    int _moves = 0;
    float _time = 0.0f;
};
