#pragma once
// ZorlaContentAnalytics_Audio: the content analytics of an audio book, one start and one finish event per
// episode. It listens to the scene's audio-book player (AudioControllerClass::instance).
// - First frame: the base step (which does nothing for an audio book), then, when the selected bundle is
//   an audio book, subscribes to the player's episode-ready, finished, paused and playing events. Without
//   a player it logs one warning and sends nothing.
// - Episode ready: play time back to 0, currentSubContentName = the episode name, "Content Start"
//   ("content_start_type" = currentContentStartType, unset and so sent as none, "MediaType" = "Audio",
//   then the audio basic parameters).
// - Paused: counting off; playing: counting on; so paused time is not counted.
// - Finished: "Content Finish" ("Content Duration" = the episode's play time, then the audio basic
//   parameters).
// - Destroyed: unsubscribes from the player when it still exists.
// - Main thread only.
#include <string>

#include "backend/ZorlaContentAnalytics.h"
#include "media/AudioControllerClass.h"
#include "platform/engine/Ref.h"

class ZorlaContentAnalytics_Audio : public ZorlaContentAnalytics {
public:
    // The scene's audio-book player, taken from AudioControllerClass::instance on first use.
    engine::Ref<AudioControllerClass> player;

protected:
    void Start() override;
    void OnDestroy() override;
    AnalyticsEvent& AddContentStartedEventParamters(AnalyticsEvent& e) override;

private:
    AudioControllerClass* Player();
    void OnAudioTrackReady(const std::string& episodeName);
    void OnAudioTrackFinished();
};
