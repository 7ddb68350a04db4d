/*
 * Runs the pulse, voice and wiggles of one word. A tap and the page's entry sequence both use
 * Pulsate for the scale tween and PlayAudioClip for the voice, and IfAlreadyInteracting keeps one
 * from starting over the other. The page is asked on the way whether feedback or a recording is
 * running. Resets return to defaultScale, so it must hold a real scale before the first pulse.
 */
#include "minigames/InteractableWord.h"

#include <exception>

#include "minigames/WordFunController.h"
#include "minigames/WordScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace QX::WordFun {

InteractableWord::InteractableWord() {
    OptOutOfFrameCalls();
    // The static makes the registration run once, with the first word built; InvokeRepeating and
    // CancelInvoke refer to Wiggle by this name.
    static const bool registered =
        engine::MethodRegistry::Register<InteractableWord>("Wiggle", &InteractableWord::Wiggle);
    (void)registered;
}

void InteractableWord::Fields(engine::FieldVisitor& visitor) {
    QXButton::Fields(visitor);
    visitor.Field("volume", volume);
    visitor.Field("clip", clip);
    visitor.Field("defaultScale", defaultScale);
    visitor.Field("myPageIndex", myPageIndex);
    visitor.Field("wobbleOnLeft", wobbleOnLeft);
}

WordScreen* InteractableWord::Page() const { return GetComponentInParent<WordScreen>(true); }

engine::AudioSource* InteractableWord::Source() const { return GetComponent<engine::AudioSource>(); }

// The flag covers the 1 s pulse and the source covers the voice, so with a 3 s clip the word stays
// busy for about 2 s after the pulse has ended.
bool InteractableWord::IfAlreadyInteracting() const {
    const engine::AudioSource* source = Source();
    return isInteracting_ || (source && source->isPlaying());
}

bool InteractableWord::IsInteractable() const {
    const engine::Button* button = GetComponent<engine::Button>();
    return button && button->interactable();
}

void InteractableWord::OnButtonPressed() {
    const WordScreen* page = Page();
    if (page && page->IsPlayingFeedback()) {
        // -1 means no tap is queued, so a second tap during the same feedback keeps the first
        // time.
        if (QueuedTime == -1.0f) QueuedTime = static_cast<float>(engine::Time::time());
        return;
    }
    if (IfAlreadyInteracting()) return;
    StopWiggle();
    Pulsate(nullptr);
    PlayAudioClip(clip.Get());
}

void InteractableWord::PlayStartingAnim(std::function<void()> completion) {
    try {
        const WordScreen* page = Page();
        // A skipped word still runs its completion, so a caller waiting for it can go on.
        if (IfAlreadyInteracting() || (page && page->IsRecording())) {
            if (completion) completion();
            return;
        }
        Pulsate(std::move(completion));
        PlayAudioClip(clip.Get());
        // Cancelling first keeps a second call from stacking another repeat. After a fresh enable
        // the wiggles come 5, 10 and 15 s from here.
        StopWiggle();
        InvokeRepeating("Wiggle", kWiggleEverySeconds, kWiggleEverySeconds);
    } catch (const std::exception& error) {
        engine::Debug::LogErrorFormat("WordFun word '{}': {}", gameObject()->name(), error.what());
    }
}

void InteractableWord::Pulsate(std::function<void()> completion) {
    // ResetState has to come first: it stops a running tween, restores the resting scale and
    // clears isInteracting_, which is therefore set only afterwards. With defaultScale 2 the word
    // grows to 2.2 in 0.5 s and shrinks back in another 0.5 s.
    ResetState();
    isInteracting_ = true;
    OnInteractionStart.Invoke(this);
    engine::Transform* self = transform();
    engine::DOScale(self, defaultScale * kPulseScale, kPulseHalfSeconds)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(2, engine::LoopType::Yoyo)
        ->OnComplete([alive = engine::Ref<InteractableWord>(this), completion = std::move(completion)] {
            // The Ref covers a word destroyed before the tween ends. The flag is cleared first, so
            // listeners and the completion already see the pulse as over.
            InteractableWord* word = alive.Get();
            if (!word) return;
            word->isInteracting_ = false;
            word->OnInteractionEnd.Invoke(word);
            if (completion) completion();
        });
}

void InteractableWord::PlayAudioClip(engine::AudioClip* audio) {
    // While a replay scrolls towards page 4, a word with myPageIndex 3 stays silent; its pulse is
    // not affected.
    if (const WordFunController* controller = WordFunController::Instance();
        controller && controller->IsScrollingOnReplay && controller->TargetPageIndex != myPageIndex)
        return;
    const WordScreen* page = Page();
    if ((page && page->IsRecording()) || !gameObject()->activeInHierarchy() || !audio) return;
    engine::AudioSource* source = Source();
    if (!source) return;
    source->SetClip(audio);
    source->SetLoop(false);
    source->Play();
}

void InteractableWord::PlaySound(float /*pitch*/) { PlayAudioClip(clip.Get()); }

void InteractableWord::Wiggle() {
    // Counts before it tests: calls 1 to 3 punch, and from the 4th on the repeat keeps firing
    // without effect until StopWiggle cancels it.
    ++wiggleCount_;
    if (wiggleCount_ > kMaxWiggles) return;
    const float dx = wobbleOnLeft ? -5.0f : 5.0f;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        engine::DOPunchAnchorPos(rect, {dx, 0}, 0.75f, 3, 0.5f);
    else
        engine::DOPunchPosition(transform(), {dx, 0, 0}, 0.75f, 3, 0.5f);
}

void InteractableWord::StopWiggle() { CancelInvoke("Wiggle"); }

void InteractableWord::ResetState() {
    engine::Tweens::Kill(transform());
    // An unset defaultScale of -1 would mirror the word, so only positive values are applied.
    if (defaultScale > 0.0f) transform()->SetLocalScale({defaultScale, defaultScale, defaultScale});
    transform()->SetLocalRotation(engine::Quaternion::Identity());
    isInteracting_ = false;
    EnableInteraction(true);
}

void InteractableWord::StopAnimations() {
    if (engine::AudioSource* source = Source()) source->Stop();
    ResetState();
}

void InteractableWord::EnableInteraction(bool enable) {
    if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(enable);
}

void InteractableWord::SetScaleAndVolume(float scale, float newVolume) {
    transform()->SetLocalScale({scale, scale, scale});
    defaultScale = scale;
    volume = newVolume;
    SetDefaultProperties();
}

void InteractableWord::SetAudioClip(engine::AudioClip* audio) { clip = engine::Ref<engine::AudioClip>(audio); }

void InteractableWord::SetObjName(const std::string& word) { gameObject()->SetName(word); }

void InteractableWord::SetText(const std::string& text) {
    if (engine::Text* label = GetComponent<engine::Text>()) label->SetText(text);
    // Appends to the current name, so SetObjName has to run first: "cat" becomes "cat_English".
    gameObject()->SetName(gameObject()->name() + "_English");
    SetDefaultProperties();
}

void InteractableWord::SetSprite(engine::Sprite* sprite) {
    if (engine::Image* image = GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        if (sprite) image->SetNativeSize();
    }
    gameObject()->SetName(gameObject()->name() + "_Arabic");
    SetDefaultProperties();
}

void InteractableWord::SetDefaultProperties() {
    if (engine::AudioSource* source = Source()) source->SetVolume(volume);
    // Takes the current x scale as the resting size only while defaultScale is unset, so a size
    // given through SetScaleAndVolume is kept.
    if (defaultScale == -1.0f) defaultScale = transform()->localScale().x;
}

void InteractableWord::OnEnable() {
    wiggleCount_ = 0;
    if (engine::AudioSource* source = Source()) {
        source->SetEnabled(true);
        source->SetMute(false);
    }
}

void InteractableWord::OnDisable() {
    if (engine::AudioSource* source = Source()) {
        source->Stop();
        source->SetMute(true);
        source->SetEnabled(false);
    }
    StopWiggle();
    engine::Tweens::Kill(transform());
    if (defaultScale > 0.0f) transform()->SetLocalScale({defaultScale, defaultScale, defaultScale});
    // A flag left true would make IfAlreadyInteracting refuse taps after the word is enabled
    // again.
    isInteracting_ = false;
    QueuedTime = -1.0f;
}

void InteractableWord::OnDestroy() {
    OnInteractionStart.Clear();
    OnInteractionEnd.Clear();
    QXButton::OnDestroy();
}

}  // namespace QX::WordFun
