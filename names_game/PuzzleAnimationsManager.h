#pragma once
// PuzzleAnimationsManager: the jungle puzzle's animations: the finished picture turning into the name, the
// name's flight into the notebook, and the helpers that place and scale stage two's pictures. Every tween
// is linear.
//
// - PlayGameCompletionAnimtion(board): the stage-one voice; the finished picture shows at once, the board's
//   pieces and outline vanish, and 0.2 s later the picture grows to 1.2 over 0.5 s; then the board goes and
//   EnablePuzzleStageTwo runs.
// - EnablePuzzleStageTwo: 0.3 s; stage two shows under a dimming panel (0.8 over 0.5 s) while the picture
//   fades out; it comes back as the written name (0.5 s fade in) and 0.2 s later the panel clears (0.3 s).
//   Then the name shrinks to 0.1 over 1 s; 0.5 s in, the name sounds start and it flies (0.4 s) to the
//   notebook, which then shows the name, and the first stage-two picture comes into the box.
// - First frame: the box is placed at boxTargetViewPortPos of the stage-two camera.
// Main thread only.
#include <functional>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {
class GameObject;
class Image;
class Routine;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class StageTwoManager;

class PuzzleAnimationsManager : public ZQD::Singleton<PuzzleAnimationsManager> {
public:
    static constexpr float kGrowDelaySeconds = 0.2f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kGrowScale = 1.2f;
    static constexpr float kStageTwoDelaySeconds = 0.3f;
    static constexpr float kPanelAlpha = 0.8f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPanelClearDelaySeconds = 0.2f;
    static constexpr float kPanelClearSeconds = 0.3f;
    static constexpr float kShrinkScale = 0.1f;
    static constexpr float kShrinkSeconds = 1.0f;
    static constexpr float kFlightDelaySeconds = 0.5f;
    static constexpr float kFlightSeconds = 0.4f;

    PuzzleAnimationsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::SpriteRenderer> placementImage;
    engine::Ref<engine::SpriteRenderer> CompletionImage;
    engine::Ref<engine::SpriteRenderer> jungleBG;
    engine::Ref<engine::Image> previousImage;
    engine::Ref<engine::Image> fadePanel;
    engine::Ref<engine::GameObject> stageOne;
    engine::Ref<engine::GameObject> secondStage;
    engine::Ref<engine::Sprite> newNameSprite;
    engine::Ref<engine::Transform> notebookEmptyParent;
    engine::Ref<engine::SpriteRenderer> notebookWithName;
    engine::Vector3 hardCodeOffSet;
    engine::Ref<engine::GameObject> puzzleBox;
    engine::Vector2 boxTargetViewPortPos{0.9f, 0.9f};

    void PlayGameCompletionAnimtion(engine::GameObject* puzzlePieces);
    void FadePuzzlePieces(engine::GameObject* puzzle, const std::function<void()>& CompletionCallback);
    engine::Routine EnablePuzzleStageTwo();
    void PlayWordPlaceOnBookAnim();
    void SetPuzzleBoxPosition();
    static void SetJunglePieceScale(engine::Transform* targetObject, engine::Vector2 targetScale);
    static void SetScaleAndPlayPopOutAnim(engine::Transform* targetObject, engine::Vector2 initialPosition,
                                          engine::Vector2 finalPosition, engine::Vector2 targetScale, float duration);
    void DisablePuzzleBox();

    // The stage-two manager, found under secondStage while that is still hidden.
    StageTwoManager* StageTwo() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    engine::Routine PlayMoveWordIntoBookSFX();
    void OnNameInNotebook();
};

}  // namespace ZQD::NamesOfAllah
