/*
 * Plays clips that arrive as messages on a named channel. Awake secures a source, listens on the
 * bus and registers the source with StoryMain; Broadcast sends to the channel, and
 * OnBroadcastReceive plays the clip and may schedule its stop. Channel is both the message name
 * and the tag of that delayed stop, so it must not change between Awake and OnDestroy.
 */
#include "story/AudioMessenger_Receiver.h"

#include <exception>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "story/StoryMain.h"

namespace {
constexpr std::uintptr_t kStepTag = 0x41524543;  // this receiver's OnStepChange entry
}

void AudioMessenger_Receiver::Awake() {
    if (!audioSource) {
        engine::AudioSource* source = GetComponent<engine::AudioSource>();
        if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
        audioSource = engine::Ref<engine::AudioSource>(source);
    }
    const engine::Ref<AudioMessenger_Receiver> self(this);
    token_ = engine::MessageBus::Listen(Channel, [self](engine::AudioClip* clip, float seconds) {
        if (AudioMessenger_Receiver* receiver = self.Get()) receiver->OnBroadcastReceive(clip, seconds);
    });
    StoryMain* main = StoryMain::Instance();
    // Without StoryMain the receiver still plays broadcasts, but step changes do not stop it and
    // GetAudioSource cannot find it.
    if (!main) return;
    if (!ManuallyStopAudio)
        main->OnStepChange.AddBound(this, kStepTag, [self] {
            if (AudioMessenger_Receiver* receiver = self.Get()) receiver->StopAudio();
        });
    main->AddAudioData(Channel, audioSource.Get());
}

void AudioMessenger_Receiver::OnDestroy() {
    // Exceptions are logged here so that none leaves the teardown.
    try {
        engine::MessageBus::Unlisten(token_);
        token_ = 0;
        if (StoryMain* main = StoryMain::StoredInstance()) main->OnStepChange.RemoveBound(this, kStepTag);
        engine::Tasks::KillByTag(Channel);
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("AudioMessenger_Receiver on channel \"{}\": {}", Channel, error.what()));
    }
}

void AudioMessenger_Receiver::OnBroadcastReceive(engine::AudioClip* clip, float delay) {
    // Cancels the stop left by the previous clip. Otherwise a clip started 2 s into a 5 s delay
    // would be cut off after 3 s.
    engine::Tasks::KillByTag(Channel);
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->SetClip(clip);
    source->Stop();
    source->Play();
    // With zero or a negative delay no stop is scheduled.
    if (delay > 0.0f) {
        const engine::Ref<engine::AudioSource> target(source);
        engine::Tasks::Delay(
            delay,
            [target] {
                if (engine::AudioSource* playing = target.Get()) playing->Stop();
            },
            Channel);
    }
}

void AudioMessenger_Receiver::StopAudio() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

engine::AudioSource* AudioMessenger_Receiver::GetAudioSource(const std::string& channel) {
    if (StoryMain* main = StoryMain::Instance()) {
        const auto found = main->AudioList.find(channel);
        if (found != main->AudioList.end()) return found->second.audioSource.Get();
    }
    // Reached both when StoryMain is absent and when the channel is not in its list.
    engine::Debug::Log(fmt::format("AudioMessenger_Receiver: no receiver serves audio channel \"{}\"", channel));
    return nullptr;
}

bool AudioMessenger_Receiver::Broadcast(const std::string& channel, engine::AudioClip* clip, float seconds) {
    return engine::MessageBus::Broadcast(channel, clip, seconds);
}

void AudioMessenger_Receiver::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Channel", Channel);
    visitor.Field("ManuallyStopAudio", ManuallyStopAudio);
    visitor.Field("audioSource", audioSource);
}
