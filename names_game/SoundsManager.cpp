/*
 * Sends clips to three sources so that they can overlap: voices go to the manager's own source,
 * the completion effect to sfxAudioSource and the rubbing sound to a source the caller passes in.
 * A missing clip or source makes a call do nothing audible.
 */
#include "names_game/SoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"

namespace ZQD::NamesOfAllah {

// The clip is noted before the source is looked up, so played() lists it even when this object has
// no audio source.
void SoundsManager::PlaySound(engine::AudioClip* clip) {
    if (!clip) return;
    played_.push_back(clip);
    if (auto* source = GetComponent<engine::AudioSource>()) {
        source->SetClip(clip);
        source->Play();
    }
}

// Counts of 0 and 1 return early because the loop below needs a second index to end. For an empty
// list the returned 0 is no valid index, so a caller must test goldRub first, as PlayWellDone
// does.
int SoundsManager::GetRandomIndex() {
    const int count = static_cast<int>(goldRub.size());
    if (count <= 1) return lastIndex = 0;
    const int first = engine::Random::Range(0, count);
    int index = first;
    while (index == first) index = engine::Random::Range(0, count);
    return lastIndex = index;
}

void SoundsManager::PlayWellDone() {
    if (goldRub.empty()) {
        if (!warned_) engine::Debug::LogWarning("SoundsManager: no well-done voice to play");
        warned_ = true;
        return;
    }
    PlaySound(goldRub[GetRandomIndex()].Get());
}

void SoundsManager::PlayScratchEraseSound(engine::AudioSource* source) {
    if (!source || !scratchRub) return;
    source->SetClip(scratchRub.Get());
    source->Play();
}

void SoundsManager::PlayScratchcardCompletionSFX() {
    if (!sfxAudioSource || !gameCompletionSfx) return;
    sfxAudioSource->SetClip(gameCompletionSfx.Get());
    sfxAudioSource->Play();
}

void SoundsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<SoundsManager>::Fields(visitor);
    visitor.Field("sfxAudioSource", sfxAudioSource);
    visitor.Field("zovuvuro", zovuvuro);
    visitor.Field("scratchRub", scratchRub);
    visitor.Field("gameCompletionSfx", gameCompletionSfx);
    visitor.Field("goldRub", goldRub);
    visitor.Field("rubAwayTheGold", rubAwayTheGold);
}

}  // namespace ZQD::NamesOfAllah
