/*
 * Plays the notebook's sounds through two sources: audioSource for voices, dragging and dropping,
 * and sfxAudioSource for the appear effect. Play swaps the clip of audioSource, so a new voice
 * replaces the one before, while PlayOneShot layers a sound over whatever is running. A missing
 * source or clip leaves the call silent.
 */
#include "names_game/NotebookSoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"

namespace ZQD::NamesOfAllah {

void NotebookSoundsManager::Start() {
    // Fields does not visit audioSource, so it is looked up here, and it must be set before the
    // intro is requested or Play would return silently.
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    PlayGameIntroSound();
}

void NotebookSoundsManager::Play(engine::AudioClip* clip) {
    if (!audioSource || !clip) return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

void NotebookSoundsManager::PlayGameIntroSound() { Play(gameIntoSound.Get()); }

void NotebookSoundsManager::PlayDragStickerSound() { Play(dragSound.Get()); }

void NotebookSoundsManager::PlayDropStickerOnNotebookSound() {
    if (!audioSource) return;
    if (dropStickerSFX) audioSource->PlayOneShot(dropStickerSFX.Get());
    // An empty list has no index to draw, so the effect above then plays without a voice.
    if (!dropStickerSound.empty()) {
        engine::AudioClip* voice =
            dropStickerSound[engine::Random::Range(0, static_cast<int>(dropStickerSound.size()))].Get();
        if (voice) audioSource->PlayOneShot(voice);
    }
}

void NotebookSoundsManager::PlayStickerAppearSFX() {
    if (sfxAudioSource && stickerAppearSFX) sfxAudioSource->PlayOneShot(stickerAppearSFX.Get());
}

void NotebookSoundsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<NotebookSoundsManager>::Fields(visitor);
    visitor.Field("gameIntoSound", gameIntoSound);
    visitor.Field("dragSound", dragSound);
    visitor.Field("dropStickerSFX", dropStickerSFX);
    visitor.Field("dropStickerSound", dropStickerSound);
    visitor.Field("sfxAudioSource", sfxAudioSource);
    visitor.Field("stickerAppearSFX", stickerAppearSFX);
}

}  // namespace ZQD::NamesOfAllah
