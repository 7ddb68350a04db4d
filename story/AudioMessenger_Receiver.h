#pragma once
// AudioMessenger_Receiver: the one audio source of an audio channel. It plays every (clip, seconds)
// broadcast on Channel and registers its source with StoryMain (the first receiver of a name wins; later
// ones still play).
//
// - A broadcast kills the receiver's tasks tagged Channel (its pending stop), restarts the source with the
//   clip and, for seconds > 0, stops it that much later (task tagged Channel). Only the newest is heard.
// - Unless ManuallyStopAudio, the source stops on every subscene entry (StoryMain::OnStepChange).
// - Destroyed: stops listening and kills its Channel tasks; a failure there is logged, never passed on.
// - GetAudioSource(channel) is the source StoryMain registered for the channel; an unregistered channel
//   gives null and one debug line.
// - Main thread only.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/MessageBus.h"
#include "story/IMessengerReceiver.h"

class AudioMessenger_Receiver : public engine::ScriptBehaviour, public IMessengerReceiver {
public:
    AudioMessenger_Receiver() { OptOutOfFrameCalls(); }

    std::string Channel;
    bool ManuallyStopAudio = false;
    engine::Ref<engine::AudioSource> audioSource;

    std::string GetMessengerName() override { return "AudioGlobalReceiver"; }
    void SetMessengerChannel(const std::string& channel) override { Channel = channel; }

    void OnBroadcastReceive(engine::AudioClip* clip, float delay);
    void StopAudio();
    engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }
    static engine::AudioSource* GetAudioSource(const std::string& channel);

    // The one broadcast form receivers hear (the payload types must match theirs exactly).
    static bool Broadcast(const std::string& channel, engine::AudioClip* clip, float seconds);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::MessageBus::Token token_ = 0;
};
