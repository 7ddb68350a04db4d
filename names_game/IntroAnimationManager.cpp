/*
 * Runs the narration as timed steps in which the length of the sound clip, not of the animation,
 * decides when the next step follows. The intro hands over by calling the shell's Next handler,
 * the story starts playback and leaves going on to the player, and the outro ends on the closing
 * screen. They share one audio source and one skeleton track, so whatever starts later replaces
 * what was playing.
 */
#include "names_game/IntroAnimationManager.h"

#include "names_game/GameManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

namespace ZQD::NamesOfAllah {

void TigerSpinesDataClass::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("idleSpine", idleSpine);
    visitor.Field("introSpine", introSpine);
    visitor.Field("storySpine", storySpine);
    visitor.Field("outroSpine", outroSpine);
}

void IntroAnimationManager::Start() { StartCoroutine(PlayIntroAnimationClip()); }

engine::Routine IntroAnimationManager::PlayIntroAnimationClip() {
    co_await engine::WaitForSeconds{kIntroDelaySeconds};
    SetTigerSpine(TigerSpines::Intro);
    PlayClip(introClip.Get());
    // A missing clip counts as 0 s, so the intro then moves on about 0.3 s after the start instead
    // of hanging.
    co_await engine::WaitForSeconds{Length(introClip.Get())};
    // The panel was hidden meanwhile (an earlier Next press): that press ended the intro.
    if (!gameObject()->activeInHierarchy()) co_return;
    SetTigerSpine(TigerSpines::Idle);
    // The shell takes this for a player's press. Sent after the intro had already ended, it would
    // start the story over the first entry, hence the check before it.
    if (GameManager* shell = GameManager::Instance()) shell->OnClickNextButton();
}

void IntroAnimationManager::PlayStory() {
    if (GameManager* shell = GameManager::Instance())
        if (shell->nextButton) shell->nextButton->gameObject()->SetActive(true);
    SetTigerSpine(TigerSpines::Story);
    PlayClip(storyClip.Get());
}

void IntroAnimationManager::PlayOutro() {
    PlayClip(outroClip.Get());
    SetTigerSpine(TigerSpines::Outro);
    StartCoroutine(EnableBuraqScreen());
}

engine::Routine IntroAnimationManager::EnableBuraqScreen() {
    // With an outro clip of 12 s the closing screen comes 13 s after PlayOutro.
    co_await engine::WaitForSeconds{Length(outroClip.Get()) + kClosingScreenDelaySeconds};
    if (buraqScreen) {
        // Showing the screen alone is not enough while its parent is hidden, so the parent is
        // switched on first.
        if (engine::Transform* parent = buraqScreen->transform()->parent()) parent->gameObject()->SetActive(true);
        buraqScreen->SetActive(true);
    }
    if (GameManager* shell = GameManager::Instance()) shell->HideHomeButton();
    gameObject()->SetActive(false);
}

void IntroAnimationManager::SetTigerSpine(TigerSpines spine) {
    if (!tigerSpineOutro) return;
    const std::string* name = &tigerSpinesData.idleSpine;
    switch (spine) {
        case TigerSpines::Idle: name = &tigerSpinesData.idleSpine; break;
        case TigerSpines::Intro: name = &tigerSpinesData.introSpine; break;
        case TigerSpines::Story: name = &tigerSpinesData.storySpine; break;
        case TigerSpines::Outro: name = &tigerSpinesData.outroSpine; break;
    }
    // An unset name or a skeleton that is not ready leaves the current animation running.
    if (name->empty() || !tigerSpineOutro->valid()) return;
    tigerSpineOutro->animationState().SetAnimation(0, *name, spine == TigerSpines::Idle);
}

void IntroAnimationManager::PlayClip(engine::AudioClip* clip) {
    // Returning before the source is touched means that a missing clip does not cut off the sound
    // still playing.
    if (!audioSource || !clip) return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

float IntroAnimationManager::Length(const engine::AudioClip* clip) { return clip ? clip->length() : 0.0f; }

void IntroAnimationManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("tigerSpine", tigerSpine);
    visitor.Field("tigerSpineOutro", tigerSpineOutro);
    visitor.Field("audioSource", audioSource);
    visitor.Field("introClip", introClip);
    visitor.Field("storyClip", storyClip);
    visitor.Field("outroClip", outroClip);
    visitor.Field("tigerSpinesData", tigerSpinesData);
    visitor.Field("buraqScreen", buraqScreen);
}

}  // namespace ZQD::NamesOfAllah
