#pragma once
// PuzzleComponent: one task card of a progression panel: a thumbnail of the task's part and a progress bar that
// its part or puzzle drives.
//
// - Init binds the card once: a card bound to a puzzle subscribes its bar to the puzzle's progress and restarts
//   the puzzle when the panel restarts; one bound to a part lets the part arrange its own calls. Either way the
//   panel's restart empties the bar, and a full bar reports to the panel (OnComplete).
// - UpdateProgressBar(amount) tweens the fill to amount clamped to [0, 1] over amount + 1 seconds (nothing when
//   the bar already shows it); a newer call stops the older tween, so only the latest can raise OnComplete, and
//   it does when it ends at full. A call whose duration comes to 0 or less (amount <= -1) sets the fill at once.
// - ResetProgress empties the bar at once and stops any tween still running on it, so an older fill can no
//   longer end at full.
// - The thumbnail: the override sprite, else the part's sprite renderer; a part drawn by a skeleton gets none,
//   with one log line. The card does nothing when it wakes. Main thread only.
#include "page/PuzzleCallback.h"
#include "page/PuzzleComponentData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class PuzzleProgression;

class PuzzleComponent : public engine::ScriptBehaviour {
public:
    PuzzleComponent() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Image> Background;
    engine::Ref<engine::GameObject> PuzzleImageParent;
    engine::Ref<engine::Image> ProgressBar;
    PuzzleComponentData Data;
    engine::Ref<PuzzleProgression> puzzleProgression;
    PuzzleCallback<> OnComplete{this, "OnComplete"};

    void Init(PuzzleProgression* progression, const PuzzleComponentData& puzzleComponentData, float zRotation = 0.0f);
    void UpdateProgressBar(float amount);
    void UpdateProgress(bool isCompleted);
    void ResetProgress();
    void PrepareProgress();
    void PrepareImage();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
