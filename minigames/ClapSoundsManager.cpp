/*
 * Plays the clap game's sounds through two helpers: OneShot adds a clip to what the source is
 * playing, and Replace stops the source and gives it a new clip. The named methods only choose
 * source, clip and helper, and draw from a list through Random where there are several takes.
 * Awake registers the copy that callers such as the hand script reach through instance. Unset
 * sources and clips are passed along as null and dropped in the helpers, so callers need no checks
 * of their own.
 */
#include "minigames/ClapSoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"

namespace ZQD::YV::CL {

void SoundsManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("handAppear", handAppear);
    visitor.Field("handDisAppear", handDisAppear);
    visitor.Field("handTapped", handTapped);
    visitor.Field("clapGameStart", clapGameStart);
    visitor.Field("gameCompletedVO", gameCompletedVO);
    visitor.Field("gameEndSFXOne", gameEndSFXOne);
    visitor.Field("gameEndSFXTwo", gameEndSFXTwo);
    visitor.Field("gameEndSFXThree", gameEndSFXThree);
    visitor.Field("tapHandOnTime", tapHandOnTime);
    visitor.Field("handOffWithoutTap", handOffWithoutTap);
    visitor.Field("tapAllHands", tapAllHands);
    visitor.Field("lessHalfPercentagOfHands", lessHalfPercentagOfHands);
    visitor.Field("moreHalfPercentagOfHands", moreHalfPercentagOfHands);
    visitor.Field("gameEndVoOne", gameEndVoOne);
    visitor.Field("gameEndVoTwo", gameEndVoTwo);
    visitor.Field("gameEndVoThree", gameEndVoThree);
    visitor.Field("audioSource", audioSource);
    visitor.Field("audioSourceSFX", audioSourceSFX);
}

void SoundsManager::Awake() {
    SoundsManager* current = instance.Get();
    // The test against this lets a copy that is already registered pass. A later copy returns
    // before the assignment, so instance stays with the first.
    if (current && current != this) {
        engine::Debug::LogWarning("CL::SoundsManager: another clap game's sounds are alive; this copy goes");
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<SoundsManager>(this);
}

// The upper bound of Range is exclusive, so a list of 3 clips gives index 0, 1 or 2. Draws are
// independent, so the same clip can come twice running. An unset entry gives null, as an empty
// list does.
engine::AudioClip* SoundsManager::Random(const Clips& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(random_.Range(0, static_cast<int>(list.size())))].Get();
}

void SoundsManager::OneShot(engine::AudioSource* source, engine::AudioClip* clip) {
    if (source && clip) source->PlayOneShot(clip);
}

void SoundsManager::Replace(engine::AudioSource* source, engine::AudioClip* clip) {
    // Checked before Stop, so a missing clip leaves the present sound playing instead of silencing
    // the source.
    if (!source || !clip) return;
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

void SoundsManager::PlayClapGameStart() { OneShot(audioSource.Get(), clapGameStart.Get()); }
void SoundsManager::HandAppearSound() { OneShot(audioSourceSFX.Get(), handAppear.Get()); }
void SoundsManager::HandDisappearSound() { OneShot(audioSourceSFX.Get(), handDisAppear.Get()); }
// A tap calls this and TapHandOnTime together; the effect and the voice go to different sources.
void SoundsManager::HandTappedSound() { OneShot(audioSourceSFX.Get(), handTapped.Get()); }
void SoundsManager::TapHandOnTime() { OneShot(audioSource.Get(), Random(tapHandOnTime)); }
void SoundsManager::HandOffWithoutTap() { OneShot(audioSource.Get(), Random(handOffWithoutTap)); }
void SoundsManager::TapAllHands() { OneShot(audioSource.Get(), Random(tapAllHands)); }
void SoundsManager::MoreHalfPercentagOfHands() { OneShot(audioSource.Get(), Random(moreHalfPercentagOfHands)); }
void SoundsManager::LessHalfPercentagOfHands() { OneShot(audioSource.Get(), Random(lessHalfPercentagOfHands)); }
void SoundsManager::GameCompletedVO() { OneShot(audioSource.Get(), gameCompletedVO.Get()); }
void SoundsManager::PlayVerSFXOne() { Replace(audioSource.Get(), Random(gameEndVoOne)); }
void SoundsManager::PlayVerSFXThree() { Replace(audioSource.Get(), Random(gameEndVoTwo)); }
void SoundsManager::PlayVerSFXTwo() { Replace(audioSource.Get(), Random(gameEndVoThree)); }

// Plays on the caller's source, not on the two held here, and picks a fixed clip with no draw. A
// kind other than the first two falls through to gameEndSFXThree.
void SoundsManager::PlayGameEndVO(engine::AudioSource* source, GameEndVOs kind) {
    engine::AudioClip* clip = kind == GameEndVOs::TapAllHands        ? gameEndSFXOne.Get()
                              : kind == GameEndVOs::TapMoreThenFifty ? gameEndSFXTwo.Get()
                                                                     : gameEndSFXThree.Get();
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

// Both ways use the voice source: one shot leaves a running voice alone, otherwise the clip takes
// its place. PlaySFX is the way to the effects source.
void SoundsManager::PlaySound(engine::AudioClip* clip, bool playOneShot) {
    if (playOneShot)
        OneShot(audioSource.Get(), clip);
    else
        Replace(audioSource.Get(), clip);
}

void SoundsManager::PlaySFX(engine::AudioClip* clip) { OneShot(audioSourceSFX.Get(), clip); }

}  // namespace ZQD::YV::CL
