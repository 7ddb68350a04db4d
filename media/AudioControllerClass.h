#pragma once
// AudioControllerClass: the audio-book player of an audio content scene. For now it carries only the
// shared instance and the events its listeners use; playback, the episode list and the background-audio
// bridge come with the media players.
// - instance: the player of the open audio scene; set when it wakes, reads absent once it is destroyed.
// - Instance events (subscribe on the player, unsubscribe while it still exists):
//   OnAudioTrackReady(episode name) when it starts playing an episode; OnAudioTrackPlay when playback
//   starts or resumes; OnAudioTrackPause when the stream is paused from the play button;
//   OnAudioTrackFinished when an episode has finished; OnAudioUpdate(seconds) every frame while it plays.
// - AudioCompleteRecommendationAction (static): the last episode of the title has completed while the
//   background audio is not playing.
// - pauseBGAudio (static): the player's paused-in-background state.
// - Main thread only.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

class AudioControllerClass : public engine::ScriptBehaviour {
public:
    AudioControllerClass() { OptOutOfFrameCalls(); }

    static inline engine::Ref<AudioControllerClass> instance;
    static inline bool pauseBGAudio = false;
    static inline engine::Event<> AudioCompleteRecommendationAction;

    engine::Event<const std::string&> OnAudioTrackReady;
    engine::Event<> OnAudioTrackPlay;
    engine::Event<> OnAudioTrackPause;
    engine::Event<> OnAudioTrackFinished;
    engine::Event<float> OnAudioUpdate;

    // Static state back to its initial values (tests).
    static void ResetForTests() {
        instance = {};
        pauseBGAudio = false;
        AudioCompleteRecommendationAction.Clear();
    }

protected:
    void Awake() override { instance = engine::Ref<AudioControllerClass>(this); }
    void OnDestroy() override {
        if (instance.Get() == this) instance = {};
    }
};

inline const engine::ResetRegistration registerAudioControllerClassReset{
    engine::ResetStage::AppManagers, "AudioControllerClass", &AudioControllerClass::ResetForTests};
