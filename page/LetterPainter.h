#pragma once
// LetterPainter: a colouring page. The child paints a big letter with a finger; every frame the pointer is held
// over the letter stamps the brush into the letter's mask (LetterMask), and the share of the letter's pixels
// painted is the coverage. A puzzle so that scenes can restart it and hear its reset; it has no parts.
//
// - Set-up when it comes alive: the mask the size of fillRectTransform, the paintable pixels counted, the
//   painting cleared, the first colour button chosen, the camera taken from the nearest step master when
//   unset, and the painting sound from its own object's audio source (added when missing).
// - It paints only while active: from 500 ms (real time) after OnStepRangeEnter, which a later exit does not
//   cancel, until OnStepRangeExit; never while the step panels move between steps.
// - Completion at requiredCompletePercent (0 to 1): the letter's sound plays, both step buttons show, and
//   onComplete fires 0.7 s later in real time. Later touches still stamp.
// - Choosing a colour (ChangeColour) starts the painting over, shows the arrow prompt and tints the outline and
//   the fill. Reset raises the puzzle's ResetEvent; a puzzle restart does not clear the painting.
// Main thread only.
#include <vector>

#include "page/LetterMask.h"
#include "page/PuzzleBase.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Texture;
}  // namespace engine
class LetterPainter_ColourButton;

class LetterPainter : public PuzzleBase {
public:
    LetterPainter();

    bool ShowArrow = true;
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
    std::vector<engine::Ref<LetterPainter_ColourButton>> colourButtons;
    engine::CallList onComplete{this};
    engine::Ref<engine::AudioSource> drawingAudio;
    float completePercent = 0.0f;
    int completePixels = 0;
    int fillPixelCount = 0;
    bool completed = false;
    bool isActive = false;
    bool startedPainting = false;
    engine::Vector2 lastPos;
    engine::Vector2 delta;
    float t = 0.0f;

    static constexpr float kActivationDelaySeconds = 0.5f;
    static constexpr float kCompleteEventDelaySeconds = 0.7f;

    void OnInit() override;
    void AddListenerPuzzleProgression(PuzzleComponent* /*puzzleComponent*/) override {}
    float GetPuzzleProgress() override { return 1.0f; }

    void Initialise();
    virtual void Reset();
    void ChangeColour(LetterPainter_ColourButton* colourButton);
    void Paint(engine::Vector2 touchPosition);
    void Complete();
    void ShowArrowPrompt(bool isTrue);
    void OnStepRangeEnter();
    void OnStepRangeExit();

    engine::Texture* maskTexture() const { return letterMask_.texture(); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Update() override;

private:
    void SetTouchable(bool touchable);

    LetterMask letterMask_;
};
