#pragma once
// PlayAudio: plays Clip on its own source or, with GlobalBroadcast, on the shared source of audio channel
// Channel, reporting start and end to OnStart/OnComplete and (unless IgnoreGlobalCallback) to the channel's
// callbacks in StoryMain.
//
// - Own source: the one on its object; when there is none, one is added that stops on every subscene entry.
//   Either way it does not play on wake and goes to the app mixer's "SFX" group.
// - Channel source: looked up when the component starts and again at each play while still unset, so a
//   receiver made later is found. With none, a play logs one content warning and nothing plays.
// - Every play ends in one report task (tag "DelayedCallbackAudioLocal": OnStart now, OnComplete after the
//   clip's length), the channel trigger, then the clip restarts on the source. Delayed plays are tasks tagged
//   "DelayedTrigger"; the stop timer of PlayAudioAndStop is tagged "DelayedCallback" (it survives steps).
// - PlayWithPitch(m) with m <= 0 (or not a number) logs one content warning and plays nothing.
// - Main thread only.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"

class PlayRandomAudio;

class PlayAudio : public engine::ScriptBehaviour {
public:
    static constexpr const char* kReportTag = "DelayedCallbackAudioLocal";
    static constexpr const char* kDelayTag = "DelayedTrigger";
    static constexpr const char* kStopTag = "DelayedCallback";

    PlayAudio() { OptOutOfFrameCalls(); }

    bool Random = false;
    bool GlobalBroadcast = false;
    bool IgnoreGlobalCallback = false;
    std::string Channel;
    engine::Ref<engine::AudioClip> Clip;
    engine::CallList OnStart{this};
    engine::CallList OnComplete{this};
    engine::TaskHandle handle;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<PlayRandomAudio> randomAudioScript;

    void PlayIfNotPlaying(float delay);
    void PlayOverride(float delay);
    void PlayOverride(engine::AudioClip* clip);
    void PlayWithPitch(float speedMultiplier);
    void PlayAudioAndStop(float time);
    void KillDelayManually();
    void KillLocalDelayManually();

    // Zero within float tolerance (the test every delay of this component uses).
    static bool IsZero(float seconds);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::AudioSource* Source();
    void Internal_Play();
    void RunReport(float length);
    void PlayAfter(float delay);

    bool warnedNoChannel_ = false;
};
