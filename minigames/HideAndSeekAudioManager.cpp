/*
 * Picks and plays the voices of the hide-and-seek game on one audio source. The found voice
 * reports its length so that the caller can time its own wait, while the replay voice does the
 * waiting itself and then runs a callback. Both draw their clip through DrawListIndex.
 */
#include "minigames/HideAndSeekAudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RefField.h"

namespace ZQD::YV {

void HideAndSeekAudioManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<HideAndSeekAudioManager>::Fields(visitor);
    visitor.Field("startGameIntroVO", startGameIntroVO);
    visitor.Field("pemrodFoundVO", pemrodFoundVO);
    visitor.Field("rePlayVO", rePlayVO);
}

// With 4 clips this is Range(0, 3), giving 0, 1 or 2; with 1 clip it is the empty Range(0, 0),
// which gives 0.
int HideAndSeekAudioManager::DrawListIndex(int count) { return random_.Range(0, count - 1); }

float HideAndSeekAudioManager::PlaySound(engine::AudioClip* clip) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    // A length of 0 tells the caller that nothing plays and there is nothing to wait for.
    if (!source || !clip) return 0.0f;
    source->Stop();
    source->SetClip(clip);
    source->Play();
    return clip->length();
}

float HideAndSeekAudioManager::RandomPemrodFoundVO() {
    if (pemrodFoundVO.empty()) return 0.0f;
    const int index = DrawListIndex(static_cast<int>(pemrodFoundVO.size()));
    return PlaySound(pemrodFoundVO[static_cast<std::size_t>(index)].Get());
}

engine::Routine HideAndSeekAudioManager::RandomRestartGameVO(std::function<void()> completionCallback) {
    float seconds = 0.0f;
    if (!rePlayVO.empty()) {
        engine::AudioClip* clip =
            rePlayVO[static_cast<std::size_t>(DrawListIndex(static_cast<int>(rePlayVO.size())))].Get();
        engine::AudioSource* source = GetComponent<engine::AudioSource>();
        if (source && clip) {
            source->SetClip(clip);
            source->Play();
            seconds = clip->length();
        }
    }
    // The callback runs after a suspension in both branches, so it is not called from inside the
    // caller's own StartCoroutine.
    if (seconds > 0.0f)
        co_await engine::WaitForSeconds(seconds);
    else
        co_await engine::NextFrame{};
    if (completionCallback) completionCallback();
}

}  // namespace ZQD::YV
