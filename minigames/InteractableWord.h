#pragma once
// QX::WordFun::InteractableWord: a tappable word of a word page (the English text or the Arabic picture).
// A tap pulses it (scale × 1.1 and back, twice, 1 s in all) and says it on its own audio source.
//
// - A tap while the page's feedback plays only records the time of the first such tap (QueuedTime); the
//   page replays queued taps afterwards. A tap while the word pulses or speaks does nothing.
// - PlayStartingAnim (the page's entry sequence) pulses and says the word, then wiggles it every 5 s,
//   at most three times until it is next enabled; while the word is busy or the page records, the
//   completion runs at once.
// - During a replay scroll only the target page's words speak.
// - Disabling stops its sound, wiggles and tweens, restores its resting scale and drops QueuedTime.
// Needs an engine::Button and an AudioSource on its object. Main thread only.
#include <functional>
#include <string>

#include "framework/QXButton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Sprite;
}  // namespace engine

namespace QX::WordFun {

class WordScreen;
class InteractableWord;

class InteractableWord : public QXButton {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseHalfSeconds = 0.5f;
    static constexpr float kWiggleEverySeconds = 5.0f;
    static constexpr int kMaxWiggles = 3;

    InteractableWord();

    engine::Event<InteractableWord*> OnInteractionStart;
    engine::Event<InteractableWord*> OnInteractionEnd;
    float volume = 1.0f;
    engine::Ref<engine::AudioClip> clip;
    float defaultScale = -1.0f;
    int myPageIndex = 0;
    bool wobbleOnLeft = true;
    float QueuedTime = -1.0f;

    void OnButtonPressed() override;
    void PlayStartingAnim(std::function<void()> completion);
    void Pulsate(std::function<void()> completion);
    void PlayAudioClip(engine::AudioClip* audio);
    void PlaySound(float pitch);
    void Wiggle();
    void StopWiggle();
    void ResetState();
    void StopAnimations();
    void EnableInteraction(bool enable);

    void SetScaleAndVolume(float scale, float newVolume);
    void SetWobbleDirection(bool left) { wobbleOnLeft = left; }
    void SetObjName(const std::string& word);
    void SetText(const std::string& text);
    void SetSprite(engine::Sprite* sprite);
    void SetPageIndex(int index) { myPageIndex = index; }
    void SetAudioClip(engine::AudioClip* audio);
    void ResetQueuedTime() { QueuedTime = -1.0f; }
    void PerformPressAction() { OnButtonPressed(); }
    bool IsPlaying() const { return IfAlreadyInteracting(); }
    bool IfAlreadyInteracting() const;
    bool IsInteracting() const { return isInteracting_; }
    bool IsInteractable() const;
    int WiggleCount() const { return wiggleCount_; }
    void SetDefaultProperties();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    WordScreen* Page() const;
    engine::AudioSource* Source() const;

    bool isInteracting_ = false;
    int wiggleCount_ = 0;
};

}  // namespace QX::WordFun
