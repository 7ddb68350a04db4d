/*
 * Plays the maze's clips through PlaySound, which skips unset clips, notes the rest in played_ and
 * sends them to the audio source. The fail voice depends on isFirstFail, a static shared by all
 * maze copies, so a fresh copy does not repeat the first-time voice. Completion is a chain of two
 * coroutines, the second started once the length of the voice is known.
 */
#include "names_game/MazeSoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"

namespace ZQD::NamesOfAllah {

void MazeSoundsManager::Start() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

engine::AudioSource* MazeSoundsManager::Source() {
    // Looked up here as well as in Start, so a sound asked for before Start has run still finds
    // its source.
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    return audioSource.Get();
}

void MazeSoundsManager::PlaySound(engine::AudioClip* clip) {
    if (!clip) return;
    // Noted before the source is looked up, so played_ also lists clips that had no source to
    // sound on.
    played_.push_back(clip);
    if (engine::AudioSource* source = Source()) source->PlayOneShot(clip);
}

void MazeSoundsManager::StopAudioSource() {
    // Acts on the source alone; the completion coroutines keep running and can still play their
    // next clip.
    if (engine::AudioSource* source = Source()) source->Stop();
}

bool MazeSoundsManager::HasFailVoices() const {
    for (const auto& clip : gameFailVO)
        if (clip) return true;
    return false;
}

void MazeSoundsManager::PlayGameFailVO() {
    PlaySound(reSetGameSFX.Get());
    if (isFirstFail) {
        // Cleared before the clip is looked at, so the first failure is used up even when
        // failGameFirstTime is unset.
        isFirstFail = false;
        PlaySound(failGameFirstTime.Get());
        return;
    }
    // Unset entries are dropped before the draw so that it cannot land on silence: three entries
    // with one unset give Range(0, 2), hence index 0 or 1.
    std::vector<engine::AudioClip*> voices;
    for (const auto& clip : gameFailVO)
        if (clip) voices.push_back(clip.Get());
    if (voices.empty()) return;
    PlaySound(voices[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(voices.size())))]);
}

void MazeSoundsManager::PlayGameCompletionSound() { StartCoroutine(PlayGameCompleteionSounds()); }

engine::Routine MazeSoundsManager::PlayGameCompleteionSounds() {
    PlaySound(gameCompletionSFX.Get());
    co_await engine::WaitForSeconds{kCompletionVoiceDelaySeconds};
    PlaySound(gameCompletionVO.Get());
    // A voice of 2 s puts the story 2.2 s after the voice starts, 2.7 s after the effect; with no
    // voice set, the story follows the effect by 0.7 s.
    const float voice = gameCompletionVO ? gameCompletionVO->length() : 0.0f;
    StartCoroutine(PlayGameCompletionStory(voice + kStoryAfterVoiceSeconds));
}

engine::Routine MazeSoundsManager::PlayGameCompletionStory(float delay) {
    co_await engine::WaitForSeconds{delay};
    PlaySound(gameCompletionStoryVO.Get());
}

void MazeSoundsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MazeSoundsManager>::Fields(visitor);
    visitor.Field("letterTouch", letterTouch);
    visitor.Field("gameCompletionVO", gameCompletionVO);
    visitor.Field("gameCompletionSFX", gameCompletionSFX);
    visitor.Field("gameFailVO", gameFailVO);
    visitor.Field("gameCompletionStoryVO", gameCompletionStoryVO);
    visitor.Field("failGameFirstTime", failGameFirstTime);
    visitor.Field("letterPlacementSFX", letterPlacementSFX);
    visitor.Field("reSetGameSFX", reSetGameSFX);
    visitor.Field("drawPathSFX", drawPathSFX);
    visitor.Field("audioSource", audioSource);
}

}  // namespace ZQD::NamesOfAllah
