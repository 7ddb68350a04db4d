#pragma once
// PuzzleProgression: a puzzle whose tasks are cards (PuzzleComponent) on a panel shown during one subscene
// (SubsceneNo) of the StoryStepMaster above it; solved when every task is finished.
//
// - Awake (it replaces the base's: no OnInit): subscribes to the master's OnEnterSubscene (show the panel; build
//   the cards on the first entry only) and OnChangeSubscene (hide the panel, raycaster off), and hides the panel.
// - A card whose bar fills reports through CountCard: each card counts once per start of the panel (OnStart), so
//   a task restarted and finished again never counts twice, pushes past 100 % or completes the panel again.
// - Each count raises OnProgressChanged, then progression (whole percent, halves to even),
//   OnPuzzleProgressionValueChange(count) and, once every task is finished, OnCompleted.
// - OnStart zeroes the counts and switches the raycaster on; it leaves the stored PuzzleProgress as it is.
// Main thread only.
#include <vector>

#include "page/PuzzleBase.h"
#include "page/PuzzleComponentData.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class GraphicRaycaster;
class Transform;
}  // namespace engine
class PuzzleComponent;

class PuzzleProgression : public PuzzleBase {
public:
    engine::Ref<PuzzleComponent> PuzzleComponentTemplate;
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Transform> ContentParent;
    int SubsceneNo = 0;
    std::vector<PuzzleComponentData> PuzzleComponentDatas;
    float progression = 0.0f;
    int componentProgression = 0;
    bool hasBeenInit = false;
    engine::CallListOf<int> OnPuzzleProgressionValueChange{this};
    engine::CallList OnCompleted{this};

    void InitializePuzzleProgression(int subsceneNo);
    void UpdateProgress();
    // A card's bar is full: counts it unless it already counted since the panel last started.
    void CountCard(PuzzleComponent* card);
    void OnStart() override;
    void AddListenerPuzzleProgression(PuzzleComponent* puzzleComponent) override;
    float GetPuzzleProgress() override;

    // The cards made on the first entry, in task order.
    const std::vector<engine::Ref<PuzzleComponent>>& Cards() const { return cards_; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;

private:
    void OnProgress();
    void SetTouchable(bool on);
    void ShowPanel(bool shown);

    std::vector<engine::Ref<PuzzleComponent>> cards_;
    std::vector<engine::Ref<PuzzleComponent>> counted_;  // cards counted since the last OnStart
};
