/*
 * Reports each episode of an audio book by binding four handlers to the player. Ready resets the
 * clock that the inherited Update advances, pause and play stop and restart it, and finished puts
 * its value into the closing event.
 */
#include "backend/ZorlaContentAnalytics_Audio.h"

#include <utility>

#include "platform/engine/Debug.h"

void ZorlaContentAnalytics_Audio::Start() {
    ZorlaContentAnalytics::Start();
    if (!SelectedIsAudio()) return;
    AudioControllerClass* target = Player();
    if (!target) {
        engine::Debug::LogWarningFormat(
            "ZorlaContentAnalytics_Audio on \"{}\": no audio-book player in the scene; episodes are not tracked",
            name());
        return;
    }
    // Each binding names this object as its owner, which is how OnDestroy finds and removes it. A
    // further binding added here needs its own removal there.
    target->OnAudioTrackReady.AddBound(this, 0, [this](const std::string& episode) { OnAudioTrackReady(episode); });
    target->OnAudioTrackFinished.AddBound(this, 0, [this] { OnAudioTrackFinished(); });
    target->OnAudioTrackPause.AddBound(this, 0, [this] { stopCountSesssion = true; });
    target->OnAudioTrackPlay.AddBound(this, 0, [this] { stopCountSesssion = false; });
}

void ZorlaContentAnalytics_Audio::OnDestroy() {
    // Reads the stored reference and not Player(), which could look up a player that was never
    // subscribed to.
    if (AudioControllerClass* target = player.Get()) {
        target->OnAudioTrackReady.RemoveAllBound(this);
        target->OnAudioTrackFinished.RemoveAllBound(this);
        target->OnAudioTrackPause.RemoveAllBound(this);
        target->OnAudioTrackPlay.RemoveAllBound(this);
    }
}

AnalyticsEvent& ZorlaContentAnalytics_Audio::AddContentStartedEventParamters(AnalyticsEvent& e) {
    return e.Add({"content_start_type", currentContentStartType}).Add({"MediaType", "Audio"});
}

AudioControllerClass* ZorlaContentAnalytics_Audio::Player() {
    // The lookup runs only while the field is empty, so a player assigned beforehand is kept.
    if (!player) player = AudioControllerClass::instance;
    return player.Get();
}

void ZorlaContentAnalytics_Audio::OnAudioTrackReady(const std::string& episodeName) {
    // Clock and episode name are updated before the selection check, so they change even when no
    // event is sent.
    SessionTime = 0.0f;
    currentSubContentName = episodeName;
    if (!SelectedIsAudio()) return;
    AnalyticsEvent e("Content Start");
    AddContentStartedEventParamters(e);
    Send(std::move(BasicParametersAudio(e)));
}

void ZorlaContentAnalytics_Audio::OnAudioTrackFinished() {
    AnalyticsEvent e("Content Finish");
    // At normal time scale, 30 seconds played, a pause of 10 and 20 more played give 50.
    e.Add({"Content Duration", SessionTime});
    Send(std::move(BasicParametersAudio(e)));
}
