/*
 * Plays a fixed sequence with no input, as one coroutine that awaits another. StartGame walks
 * wordsData in order, timing each step by its clip, then awaits GameCompletionAnimation, which
 * clears the letters and leads to ShowName. Missing letters, clips or the name sprite shorten or
 * skip their own effect, but the sequence still reaches ShowName, where Next is enabled.
 */
#include "names_game/NameJoinManager.h"

#include "names_game/GameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

void NameJoiningDataClass::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("letter", letter);
    visitor.Field("audioClip", audioClip);
}

void NameJoinManager::Start() { StartCoroutine(StartGame()); }

engine::Routine NameJoinManager::StartGame() {
    co_await engine::WaitForSeconds{kStartDelaySeconds};
    for (std::size_t i = 0; i < wordsData.size(); ++i) {
        engine::AudioClip* clip = wordsData[i].audioClip.Get();
        PlayOneShot(clip);
        if (wordsData[i].letter)
            engine::DOFade(wordsData[i].letter.Get(), 1.0f, kLetterFadeSeconds)->SetEase(engine::Ease::Linear);
        // The last letter has no follower to bring up. A preview is over before that letter's own
        // fade begins, since the wait below is at least 1 s and the fade takes 0.3 s.
        if (i + 1 < wordsData.size() && wordsData[i + 1].letter)
            engine::DOFade(wordsData[i + 1].letter.Get(), targetFade, kLetterFadeSeconds)
                ->SetEase(engine::Ease::Linear);
        // A clip of 1.5 s holds the next letter back for 2.5 s; with no clip the wait is 1 s.
        co_await engine::WaitForSeconds{(clip ? clip->length() : 0.0f) + kAfterClipSeconds};
    }
    co_await GameCompletionAnimation();
}

engine::Routine NameJoinManager::GameCompletionAnimation() {
    for (NameJoiningDataClass& data : wordsData)
        if (data.letter) engine::DOFade(data.letter.Get(), 0.0f, kLettersOutSeconds)->SetEase(engine::Ease::Linear);
    // Shorter than the 0.5 s fade started above, so the letters are still fading for another 0.2 s
    // when the name appears.
    co_await engine::WaitForSeconds{kNameDelaySeconds};
    // With no sprite there is no tween to carry the callback, so ShowName is called directly and
    // Next is still enabled.
    if (!AlHaadiy) {
        ShowName();
        co_return;
    }
    engine::Ref<NameJoinManager> self(this);
    // A fade of zero length makes the name opaque at once; ShowName waits for its completion so
    // that the growing starts on a visible name.
    engine::DOFade(AlHaadiy.Get(), 1.0f, 0.0f)->SetEase(engine::Ease::Linear)->OnComplete([self] {
        if (NameJoinManager* alive = self.Get()) alive->ShowName();
    });
}

void NameJoinManager::ShowName() {
    // Both clips start in the same call and sound over each other.
    PlayOneShot(gameCompletionSFX.Get());
    PlayOneShot(AlHaadiyWordSound.Get());
    if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
    if (AlHaadiy) engine::DOScale(AlHaadiy->transform(), targetScale, kGrowSeconds)->SetEase(engine::Ease::Linear);
}

void NameJoinManager::PlayOneShot(engine::AudioClip* clip) {
    if (!clip) return;
    // Kept even when the object has no AudioSource, so the list shows what was asked for, not what
    // was audible.
    played_.push_back(clip);
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void NameJoinManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("AlHaadiy", AlHaadiy);
    visitor.Field("AlHaadiyWordSound", AlHaadiyWordSound);
    visitor.Field("gameCompletionSFX", gameCompletionSFX);
    visitor.Field("targetFade", targetFade);
    visitor.Field("targetScale", targetScale);
    visitor.Field("wordsData", wordsData);
}

}  // namespace ZQD::NamesOfAllah
