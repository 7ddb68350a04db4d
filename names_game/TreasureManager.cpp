/*
 * Drives the reward scene as a chain of callbacks: the static OpenTreasure event starts a delayed
 * call, that call plays the opening animation, and the animation's completion starts the sounds
 * and RewardAnim, whose tween ends in EnableNextButton. Handlers capture a Ref to the manager and
 * test it, since they can outlive it. Tokens for the two subscriptions are kept so that each can
 * be removed before it is replaced and when the object is destroyed. Missing scene objects shorten
 * the chain but do not break it.
 */
#include "names_game/TreasureManager.h"

#include "names_game/GameManager.h"
#include "names_game/TreasureController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void TreasureManager::TreasureSpines::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("treasureIdleClose", treasureIdleClose);
    visitor.Field("treasureOpen", treasureOpen);
    visitor.Field("sunRayIdle", sunRayIdle);
    visitor.Field("sunRayVisible", sunRayVisible);
}

void TreasureManager::RewardData::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("reward", reward);
    visitor.Field("targetScale", targetScale);
    visitor.Field("animDuration", animDuration);
}

// ---- life cycle ----

void TreasureManager::OnEnable() {
    // OnEnable can run more than once, and disabling does not unsubscribe here. Without this
    // removal a second enable would leave two handlers, and one tap would open the box twice.
    Unsubscribe();
    engine::Ref<TreasureManager> self(this);
    openToken_ = TreasureController::OpenTreasure.Add([self] {
        if (self) self.Get()->OpenTreasure();
    });
    subscribed_ = true;
}

void TreasureManager::OnDestroy() {
    Unsubscribe();
    StopWaitingForTheOpening();
}

void TreasureManager::Unsubscribe() {
    // The flag, not the token's value, tells whether there is a subscription to remove.
    if (subscribed_) TreasureController::OpenTreasure.Remove(openToken_);
    subscribed_ = false;
}

void TreasureManager::Start() {
    PlaySounds(introSounds.Get());
    if (fadePanel) fadePanel->SetActive(false);
    // The ray's parent is switched, so everything under it hides and shows with the ray;
    // RewardAnim turns the same parent on again.
    if (sunRay && sunRay->transform()->parent()) sunRay->transform()->parent()->gameObject()->SetActive(false);
    Play(treasure.Get(), treasureSpines.treasureIdleClose, false);
}

// ---- the opening ----

void TreasureManager::OpenTreasure() {
    PlayTreasureSFX(tapSFX.Get());
    Invoke("OnClickTreasureAnimation", kOpenDelaySeconds);
}

void TreasureManager::OnClickTreasureAnimation() {
    // Play gives null when the box is missing or not valid, or when the animation name is empty.
    if (!Play(treasure.Get(), treasureSpines.treasureOpen, false)) {
        // No opening to wait for: the reward comes at once rather than never.
        OnTreasureOpenSpineCompletion(nullptr);
        return;
    }
    // Drops the handler of an earlier opening, so two calls cannot bring two rewards.
    StopWaitingForTheOpening();
    engine::Ref<TreasureManager> self(this);
    // Remembers which skeleton the token belongs to, so the removal goes to that one even if
    // treasure is changed meanwhile.
    waitingOn_ = treasure;
    const std::string opening = treasureSpines.treasureOpen;
    completeToken_ = treasure->animationState().complete.Add([self, opening](engine::TrackEntry& entry) {
        // Only the opening's end brings the reward (not a closed idle that ends on the same frame).
        if (self && entry.animationName() == opening) self.Get()->OnTreasureOpenSpineCompletion(&entry);
    });
}

void TreasureManager::StopWaitingForTheOpening() {
    if (waitingOn_ && waitingOn_->valid()) waitingOn_->animationState().complete.Remove(completeToken_);
    waitingOn_ = {};
}

void TreasureManager::OnTreasureOpenSpineCompletion(engine::TrackEntry* /*trackEntry*/) {
    // Unhooks first, so a later completion of the same animation does not start the reward again.
    StopWaitingForTheOpening();
    PlaySounds(rewardSound.Get());
    engine::AudioClip* first = OpenVoice(1);
    PlaySounds(first);
    // The length of voice 1 is the delay of voice 2: a clip of 2.5 s puts voice 2 at 2.5 s, and a
    // missing one gives a delay of 0.
    StartCoroutine(PlayRewardClip(first ? first->length() : 0.0f));
    RewardAnim();
}

engine::Routine TreasureManager::PlayRewardClip(float delay) {
    co_await engine::WaitForSeconds(delay);
    PlaySounds(OpenVoice(2));
}

void TreasureManager::RewardAnim() {
    if (fadePanel) fadePanel->SetActive(true);
    if (sunRay && sunRay->transform()->parent()) sunRay->transform()->parent()->gameObject()->SetActive(true);
    Play(sunRay.Get(), treasureSpines.sunRayVisible, false);
    engine::Ref<TreasureManager> self(this);
    // Shared by the tween's completion and the case without a reward. With animDuration 2, the ray
    // changes to its looping idle after 2 s and Next is asked for at 3 s.
    auto grown = [self] {
        if (!self) return;
        TreasureManager* manager = self.Get();
        manager->Play(manager->sunRay.Get(), manager->treasureSpines.sunRayIdle, true);
        manager->Invoke("EnableNextButton", kNextDelaySeconds);
    };
    // Without a reward there is no tween to wait for, so the last step is called directly and Next
    // still shows.
    if (!rewardData.reward) {
        grown();
        return;
    }
    engine::DOScale(rewardData.reward.Get(), rewardData.targetScale, rewardData.animDuration)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete(grown);
}

void TreasureManager::EnableNextButton() {
    if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
}

// ---- sounds and animations ----

void TreasureManager::PlayTreasureSFX(engine::AudioClip* audioClip) {
    if (!audioClip || !sfxAudioSource) return;
    played_.push_back(audioClip);
    // The effect becomes the clip of its own source, whereas PlaySounds uses one-shots, which can
    // overlap; that lets the reward sound and voice 1 be heard together.
    sfxAudioSource->SetClip(audioClip);
    sfxAudioSource->Play();
}

void TreasureManager::PlaySounds(engine::AudioClip* audioClip) {
    if (!audioClip || !audioSource) return;
    played_.push_back(audioClip);
    audioSource->PlayOneShot(audioClip);
}

engine::AudioClip* TreasureManager::OpenVoice(std::size_t element) const {
    // A short list yields null instead of reading past its end: with two clips, element 1 is found
    // and element 2 is skipped by PlaySounds.
    return element < treasureOpenSound.size() ? treasureOpenSound[element].Get() : nullptr;
}

engine::TrackEntry* TreasureManager::Play(engine::SkeletonAnimation* animation, const std::string& name, bool loop) {
    if (!animation || !animation->valid() || name.empty()) return nullptr;
    // Sharing one track means that a new animation takes the place of the current one, as when the
    // ray's idle follows its appearance.
    return animation->animationState().SetAnimation(kSpineTrack, name, loop);
}

void TreasureManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("treasure", treasure);
    visitor.Field("sunRay", sunRay);
    visitor.Field("fadePanel", fadePanel);
    visitor.Field("gameCompletionText", gameCompletionText);
    visitor.Field("treasureSpines", treasureSpines);
    visitor.Field("rewardData", rewardData);
    visitor.Field("audioSource", audioSource);
    visitor.Field("sfxAudioSource", sfxAudioSource);
    visitor.Field("introSounds", introSounds);
    visitor.Field("treasureOpenSound", treasureOpenSound);
    visitor.Field("tapSFX", tapSFX);
    visitor.Field("rewardSound", rewardSound);
}

void TreasureManager::RegisterMethods() {
    using engine::MethodRegistry;
    using T = TreasureManager;
    // The names must match the strings passed to Invoke in this class.
    static const bool registered =
        MethodRegistry::Register<T>("OnClickTreasureAnimation", &T::OnClickTreasureAnimation) &&
        MethodRegistry::Register<T>("EnableNextButton", &T::EnableNextButton) &&
        MethodRegistry::Register<T>("OpenTreasure", &T::OpenTreasure);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
