#pragma once
// QX::WordFun::WordScreen: one page of a word-fun book: an animated character (a rig drawn in the canvas),
// the English word as text and the Arabic word as a picture, both tappable.
//
// - Entering the page (the pager enables the page's WordScreen when it becomes the current page; the
//   set-up runs 3 frames later): 0.5 s on, the child's own recording of the word plays if there is one,
//   then (0.5 s after it ends) the words: the English or the Arabic one alone, or for All the English
//   word and, 1 s after it finishes, the Arabic one. Then the words become tappable and, on the first page
//   of this opening of the book that has the microphone permission, the press-and-hold hand shows 0.75 s
//   later and every 10 s (not while the character is held, once it was long-pressed, while feedback
//   plays or while a word is busy).
// - During a replay scroll only the target page sets itself up.
// - A tap on the character (a short press) plays a feedback animation with the child's recording, or the
//   built-in tap sound; taps on the words meanwhile are queued and replayed afterwards in tap order
//   (1.5 s apart, each word once). A tap while feedback plays or a word is busy is ignored.
// - A long press records the word when the permission is granted (the recording panel); a saved
//   recording is played back before the words become tappable again.
// - Leaving the page (the pager disables it) cancels everything pending, quiets the page and its words,
//   closes the recording panel without saving and hides the hand.
// The page plays its sounds on one AudioSource of its own, one at a time. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Coroutine;
class SkeletonData;
class Sprite;
class UiSkeletonAnimation;
}  // namespace engine

namespace QX::WordFun {

class InteractableWord;
class LongPressButton;
class PressAndHoldTutorial;
class RecordingUI;

class WordScreen : public engine::ScriptBehaviour {
public:
    struct QueuedTapData {
        float time = 0.0f;
        InteractableWord* word = nullptr;
    };

    static constexpr int kSetUpFrames = 3;
    static constexpr float kStartingAnimDelaySeconds = 0.5f;
    static constexpr float kAfterRecordingSeconds = 0.5f;
    static constexpr float kArabicDelaySeconds = 1.0f;
    static constexpr float kTutorialDelaySeconds = 0.75f;
    static constexpr float kTutorialEverySeconds = 10.0f;
    static constexpr float kQueuedTapGapSeconds = 1.5f;

    WordScreen();

    engine::Ref<engine::UiSkeletonAnimation> skeleton;
    engine::Ref<InteractableWord> englishWord;
    engine::Ref<InteractableWord> arabicWord;
    engine::Ref<PressAndHoldTutorial> pressAndHoldTutorial;
    engine::Ref<LongPressButton> spineLongPress;
    engine::Ref<RecordingUI> recordingUI;
    engine::Ref<engine::AudioMixerGroup> normalGroup;
    engine::Ref<engine::AudioMixerGroup> userRecordingGroup;
    engine::Ref<engine::AudioClip> interactiveClip;
    std::string idleAnim = "Idle";
    std::vector<std::string> tapAnims{"Feedback"};
    float interactiveVolume = 0.7f;
    engine::Vector2 defaultSpinePos;

    static inline bool canShowTapAndHoldTutorial = true;

    void SetDefaultProperties(engine::Vector2 spinePos, float spineScale, float englishWordScale, float arabicWordScale,
                              float englishVolume, float arabicVolume, float newInteractiveVolume);
    void Init(const std::string& word, engine::Sprite* arabicSprite, engine::SkeletonData* spineObj,
              engine::AudioClip* englishClip, engine::AudioClip* arabicClip, engine::AudioClip* feedbackClip,
              const std::string& idle, engine::Vector2 spineButtonPos, engine::Vector2 spineButtonSize, float yPosInc,
              const std::vector<std::string>& taps, int pageIndex);
    void UpdateSelectedLanguage();
    bool IsRecording() const;
    bool IsPlayingFeedback() const { return isPlayingFeedback_; }
    bool IsPlayingBothLanguageWords() const { return isPlayingBothLanguageWords_; }
    bool HasLongPressed() const { return hasLongPressed_; }
    const std::string& ActualWord() const { return actualWord_; }
    int PageIndex() const { return myPageIndex_; }
    void PlayAudioClip(engine::AudioClip* clip, float volume, engine::AudioMixerGroup* group);
    void PlayIdleAnim();

    // Scheduled steps (delayed calls by name).
    void PlayStartingAnim();
    void PlayWordAnims();
    void PlayArabicAnim();
    void ShowTapAndHoldTutorial();
    void OnFinishedFeedback();
    void EnableInteractables();

    void OnSpineButtonPressed();
    void OnSpineButtonPressStart();
    void OnLongPressedSpine();

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() { canShowTapAndHoldTutorial = true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Enter();
    engine::Routine DisableRowLayoutLater();
    engine::Routine CheckForQueuedWords();
    void EnterPage();
    void UpdateState();
    void ScheduleTapAndHoldTutorial();
    void StartMicRecording();
    void OnInteractionStart(InteractableWord* word);
    void OnInteractionEnd(InteractableWord* word);
    InteractableWord* OtherWord(const InteractableWord* word) const;
    bool AnyWordBusy() const;
    void SetRowLayoutEnabled(bool enabled);
    engine::AudioSource* Source() const;
    bool SkippedByReplay() const;
    void Unsubscribe();

    std::shared_ptr<engine::Coroutine> queuedRoutine_;
    std::string actualWord_;
    int myPageIndex_ = 0;
    bool isPlayingFeedback_ = false;
    bool isPlayingBothLanguageWords_ = false;
    bool playTapAndHoldTutorial_ = false;
    bool hasLongPressed_ = false;

    struct Subscription {
        engine::Ref<InteractableWord> word;
        engine::Event<InteractableWord*>::Token start{};
        engine::Event<InteractableWord*>::Token end{};
    };
    std::vector<Subscription> wordTokens_;
    engine::Ref<LongPressButton> subscribedPress_;
    engine::Event<>::Token longToken_{};
    engine::Event<>::Token shortToken_{};
    engine::Event<>::Token pressStartToken_{};
};

inline const engine::ResetRegistration registerWordScreenReset{engine::ResetStage::AppManagers, "WordScreen",
                                                               &WordScreen::ResetForTests};

}  // namespace QX::WordFun
