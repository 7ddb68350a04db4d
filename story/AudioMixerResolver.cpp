/*
 * Rebinds the audio sources under one object to the default mixer's groups by name; a source
 * without a group, or whose group name matches nothing, keeps its routing.
 */
#include "story/AudioMixerResolver.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"

void AudioMixerResolver::Awake() {
    for (engine::AudioSource* source : GetComponentsInChildren<engine::AudioSource>(true)) {
        engine::AudioMixerGroup* group = source->outputAudioMixerGroup();
        if (!group) continue;
        const auto matches = engine::AudioMixer::Default().FindMatchingGroups(group->name());
        if (!matches.empty()) source->SetOutputAudioMixerGroup(matches.front());
    }
}
