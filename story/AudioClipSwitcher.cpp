/*
 * Selecting and playing are separate steps: SwitchAudioClip only changes the current name, and
 * PlayAudio looks that name up through GetClip and starts it. A switch is therefore not heard
 * until PlayAudio is called.
 */
#include "story/AudioClipSwitcher.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void AudioClipSwitcher::Awake() {
    // A source assigned beforehand wins; the object's own is only the fallback.
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

engine::AudioClip* AudioClipSwitcher::GetClip() const {
    // The first entry with the name wins, so a later duplicate is never played, and its clip may
    // be null.
    for (const auto& entry : clips)
        if (entry.clipName == currentClipName) return entry.clip.Get();
    return nullptr;
}

void AudioClipSwitcher::PlayAudio() {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    engine::AudioClip* clip = GetClip();
    if (!clip) {
        engine::Debug::LogWarning(fmt::format("AudioClipSwitcher on {}: no clip named \"{}\"; nothing plays",
                                              gameObject()->name(), currentClipName));
        return;
    }
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

void AudioClipSwitcher::SwitchAudioClip(const std::string& clipName) {
    for (const auto& entry : clips)
        if (entry.clipName == clipName) {
            currentClipName = clipName;
            return;
        }
}

void AudioClipSwitcher::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("clips", clips);
    visitor.Field("audioSource", audioSource);
    visitor.Field("currentClipName", currentClipName);
}
