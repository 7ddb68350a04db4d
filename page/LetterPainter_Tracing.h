#pragma once
// LetterPainter_Tracing: the tracing page of a letter. The same brush-into-mask painting as LetterPainter
// (LetterMask) measures how much of the letter the child's finger has covered; progress events fire as the
// coverage passes their thresholds, so the scene can show the next stroke's arrow or play a sound.
//
// - Active at once from OnStepRangeEnter to OnStepRangeExit; nothing runs while the camera's viewport starts
//   further right than 0.1 (the page is still sliding in).
// - Each active frame, after any stamp and until completed: eventOnProgress entries fire in array order, each
//   at most once per scene load (Reset does not re-arm them), then the completion test. A component without
//   progress events still completes (a letter that can never complete would be a stuck page).
// - Completion at requiredCompletePercent (0 to 1): the letter's sound, both step buttons shown unless
//   skipEnableNavButton, and onComplete 2 s later in real time.
// - Reset (on wake, on OnStart, or from the scene) clears the tracing and shows the arrow prompt; it raises no
//   ResetEvent.
// Main thread only.
#include <vector>

#include "page/EventOnProgress.h"
#include "page/LetterMask.h"
#include "page/PuzzleBase.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Texture;
}  // namespace engine

class LetterPainter_Tracing : public PuzzleBase {
public:
    LetterPainter_Tracing();

    float requiredCompletePercent = 0.9f;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> outline;
    engine::Ref<engine::Texture> brushTexture;
    engine::Ref<engine::RectTransform> fillRectTransform;
    engine::Ref<engine::BoxCollider2D> outlineCollider;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::AudioSource> letterSoundAudio;
    engine::Ref<engine::GameObject> arrowPrompt;
    bool skipEnableNavButton = false;
    engine::CallList onComplete{this};
    std::vector<EventOnProgress> eventOnProgress;
    float completePercent = 0.0f;
    int completePixels = 0;
    int fillPixelCount = 0;
    bool completed = false;
    bool isActive = false;
    bool startedPainting = false;

    static constexpr float kCompleteEventDelaySeconds = 2.0f;

    void OnStart() override { Reset(); }
    void AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) override {}
    float GetPuzzleProgress() override { return 1.0f; }

    void Initialise();
    void Reset();
    void Paint(engine::Vector2 touchPosition);
    void Complete();
    void ShowArrowPrompt(bool isTrue);
    void OnStepRangeEnter();
    void OnStepRangeExit();

    engine::Texture* maskTexture() const { return letterMask_.texture(); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Update() override;

private:
    LetterMask letterMask_;
};
