/*
 * Plays the catch game's sounds on one AudioSource, so a new sound cuts off the one before. The
 * Play methods go through PlaySounds, which sets clip, pitch and loop afresh, so nothing carries
 * over from the last sound; StopAudio and PauseAudioSourse act on the same source.
 */
#include "minigames/InteractiveVoManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RefField.h"

namespace ZQD::YV {

void InteractiveVoManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<InteractiveVoManager>::Fields(visitor);
    visitor.Field("catchGameCaughtOne", catchGameCaughtOne);
    visitor.Field("catchOne", catchOne);
    visitor.Field("catchTwo", catchTwo);
    visitor.Field("catchGameRunningHop", catchGameRunningHop);
    visitor.Field("catchGameStartPosition", catchGameStartPosition);
    visitor.Field("catchGameTransitionToStartPosition", catchGameTransitionToStartPosition);
    visitor.Field("catchThree", catchThree);
}

void InteractiveVoManager::PlaySounds(engine::AudioClip* clip, float speed, bool isLoop) {
    // Counted before the source check, so a hop adds to hops_ even on an object without an
    // AudioSource.
    if (clip && clip == catchGameRunningHop.Get()) ++hops_;
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source || !clip) return;
    source->SetPitch(1.0f);
    source->Stop();
    source->SetClip(clip);
    source->SetPitch(speed);
    source->Play();
    source->SetLoop(isLoop);
}

void InteractiveVoManager::StopAudio() {
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
        source->SetLoop(false);
        source->Stop();
    }
}

void InteractiveVoManager::PauseAudioSourse(bool isPause) {
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
        if (isPause)
            source->Pause();
        else
            source->Play();
    }
}

void InteractiveVoManager::PlayCatchThree() {
    if (catchThree.empty()) return;
    // Draws between the first two clips: a value of 0.3 picks index 0 and 0.7 picks 1. A list of
    // one clip gives 0, and clips after the second are not drawn.
    const std::size_t index = random_.Value() < 0.5f || catchThree.size() < 2 ? 0 : 1;
    PlaySounds(catchThree[index].Get(), 1.0f, false);
}

}  // namespace ZQD::YV
