/*
 * Plays the puzzle's voices and effects by one shared pattern: leave on a missing clip, append the
 * clip to played_, then play it if its audio source is there. Random picks go through PlayOneOf
 * into PlaySound, and drag and drop effects through PlayEffect. The name's flight differs: it
 * switches the ambience on first and leaves its last sound to a coroutine.
 */
#include "names_game/PuzzleAudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"

namespace ZQD::NamesOfAllah {

void PuzzleAudioManager::OnEnable() { PlayJungleBGSFX(false); }

void PuzzleAudioManager::OnDestroy() {
    // The base OnDestroy has to be called by hand, since this override replaces it and the
    // singleton's own teardown would otherwise be skipped.
    PlayJungleBGSFX(false);
    ZQD::Singleton<PuzzleAudioManager>::OnDestroy();
}

void PuzzleAudioManager::PlaySound(engine::AudioClip* audioClip) {
    if (!audioClip) return;
    // Recorded before the source is looked up, so played() lists the clip even when the object has
    // no AudioSource.
    played_.push_back(audioClip);
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->SetClip(audioClip);
        source->Play();
    }
}

void PuzzleAudioManager::PlayOneOf(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
    // An empty list was reported by the scene check when the scene loaded.
    if (clips.empty()) return;
    // The upper bound is exclusive: three clips give index 0, 1 or 2.
    PlaySound(clips[engine::Random::Range(0, static_cast<int>(clips.size()))].Get());
}

void PuzzleAudioManager::PlayWrongPlacementSound() { PlayOneOf(wrongPlacement); }

void PuzzleAudioManager::PlayCorrentPlacementSound() { PlayOneOf(correntPlacement); }

void PuzzleAudioManager::PlayEffect(engine::AudioClip* clip) {
    if (!clip) return;
    played_.push_back(clip);
    if (sfxAudioSource) {
        sfxAudioSource->SetClip(clip);
        sfxAudioSource->Play();
    }
}

void PuzzleAudioManager::PlayGameCompletionSFX() {
    if (!gameCompletionSFX) return;
    played_.push_back(gameCompletionSFX.Get());
    if (sfxAudioSource) sfxAudioSource->PlayOneShot(gameCompletionSFX.Get());
}

void PuzzleAudioManager::MoveNmaeInsideTheBookSFX() {
    PlayJungleBGSFX(true);
    if (nameMoveIntoTheBookSFX) {
        played_.push_back(nameMoveIntoTheBookSFX.Get());
        if (sfxAudioSource) sfxAudioSource->PlayOneShot(nameMoveIntoTheBookSFX.Get());
    }
    // A coroutine needs an active object, so on an inactive one only the landing sound is left
    // out.
    if (gameObject()->activeInHierarchy()) StartCoroutine(PlaceNameOnBookSFX());
}

engine::Routine PuzzleAudioManager::PlaceNameOnBookSFX() {
    // The wait counts from the start of the flight sound, not from its end.
    co_await engine::WaitForSeconds{kPlaceNameDelaySeconds};
    if (!placeNameInsideBookSFX) co_return;
    played_.push_back(placeNameInsideBookSFX.Get());
    if (sfxAudioSource) sfxAudioSource->PlayOneShot(placeNameInsideBookSFX.Get());
}

void PuzzleAudioManager::PlayJungleBGSFX(bool isEnabled) {
    if (jungleLoopSFX) jungleLoopSFX->SetEnabled(isEnabled);
}

void PuzzleAudioManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<PuzzleAudioManager>::Fields(visitor);
    visitor.Field("dragPiecesIntro", dragPiecesIntro);
    visitor.Field("dragSFX", dragSFX);
    visitor.Field("dropOnCorrentPlacementSFX", dropOnCorrentPlacementSFX);
    visitor.Field("wrongPlacement", wrongPlacement);
    visitor.Field("correntPlacement", correntPlacement);
    visitor.Field("gameCompletionSFX", gameCompletionSFX);
    visitor.Field("stageOneCompletionVO", stageOneCompletionVO);
    visitor.Field("stageTwoCompletionVO", stageTwoCompletionVO);
    visitor.Field("sfxAudioSource", sfxAudioSource);
    visitor.Field("nameMoveIntoTheBookSFX", nameMoveIntoTheBookSFX);
    visitor.Field("placeNameInsideBookSFX", placeNameInsideBookSFX);
    visitor.Field("jungleLoopSFX", jungleLoopSFX);
}

}  // namespace ZQD::NamesOfAllah
