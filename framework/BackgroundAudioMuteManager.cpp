/*
 * Pauses playing audio sources and lets them go on later, with one list for app pause and another
 * for loss of focus. Each list is filled by its own event and released by that event's
 * counterpart.
 */
#include "framework/BackgroundAudioMuteManager.h"

#include "platform/engine/Runtime.h"

void BackgroundAudioMuteManager::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

std::vector<engine::Ref<engine::AudioSource>> BackgroundAudioMuteManager::HoldPlayingSources() {
    std::vector<engine::Ref<engine::AudioSource>> held;
    for (engine::AudioSource* source : engine::Runtime::Get().FindObjectsOfType<engine::AudioSource>()) {
        // Sources that are inactive or not playing stay out of the snapshot, so Release does not
        // touch sounds that were silent before the hold.
        if (!source->isActiveAndEnabled() || !source->isPlaying()) continue;
        source->Pause();
        held.emplace_back(source);
    }
    return held;
}

void BackgroundAudioMuteManager::Release(const std::vector<engine::Ref<engine::AudioSource>>& sources) {
    for (const engine::Ref<engine::AudioSource>& ref : sources) {
        engine::AudioSource* source = ref.Get();
        if (!source) continue;
        source->SetPitch(1.0f);
        source->UnPause();
    }
}

void BackgroundAudioMuteManager::OnApplicationPause(bool paused) {
    if (paused)
        AudioSourceList = HoldPlayingSources();
    else
        Release(AudioSourceList);
}

void BackgroundAudioMuteManager::OnApplicationFocus(bool focused) {
    if (!focused)
        FocusAudioSourceList = HoldPlayingSources();
    else
        Release(FocusAudioSourceList);
}
