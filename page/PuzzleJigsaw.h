#pragma once
// PuzzleJigsaw: pieces handed out one at a time on a picker frame and dragged into place (the pieces are
// DraggableJigsawPart_Static and DraggableJigsawPart_Dynamic).
//
// - Awake (not the base's: no zones): each piece's first IPuzzleComponent registers (a static piece records
//   its spot in PositionsChannelListOriginal under its channel), then its PuzzlePartCallback; the working
//   PositionsChannelList becomes a copy; OnInit. Start: OnStart when InitReset.
// - OnStart: a fresh working copy of the spots, unsolved, nothing handed out, every piece parked hidden on the
//   frame, ResetEvent, then the pieces are shuffled.
// - PuzzleStart (the scene calls it after each reset) shows the first piece. Each correct placement raises
//   OnPuzzlePiecePlaced(pieces handed out + 1) and shows the next; with N pieces the N-th correct placement
//   solves it (OnCompleted once). A wrong one only raises PuzzleWrong. A piece with no verdict raises nothing.
// - GetScale: how much smaller than the frame's sprite a piece must be to fit (the smaller of the two axis
//   ratios; 1 without renderers); ResizeComponent scales the piece's x and y by that times 0.6.
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "page/PuzzleBase.h"
#include "platform/store/Math.h"

class PuzzleJigsaw : public PuzzleBase {
public:
    std::vector<engine::Ref<engine::Transform>> PuzzleComponents;
    engine::Ref<engine::Transform> ObjectPickerFrame;
    std::int32_t PlacePrecision = 0;
    engine::CallList OnCompleted{this};
    engine::CallList PuzzleCorrect{this};
    engine::CallList PuzzleWrong{this};
    engine::CallListOf<int> OnPuzzlePiecePlaced{this};
    std::int32_t currentPuzzlePartIndex = 0;
    std::map<std::string, std::vector<engine::Vector3>> PositionsChannelListOriginal;
    std::map<std::string, std::vector<engine::Vector3>> PositionsChannelList;

    void OnStart() override;
    void PuzzleStart() override;
    std::optional<bool> CheckState(engine::Transform* obj) override;
    void Correct(engine::Transform* obj) override;
    void Wrong(engine::Transform* obj) override;
    void AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) override {}
    float GetPuzzleProgress() override { return 1.0f; }

    void ShowNextPuzzlePart();
    engine::Vector3 ResizeComponent(engine::Transform* puzzlePart);
    float GetScale(engine::Transform* puzzlePart);
    void PuzzleComplete();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
};
