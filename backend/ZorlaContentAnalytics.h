#pragma once
// ZorlaContentAnalytics: the play-time and start/finish analytics of one content scene. A content scene
// carries exactly one component of a variant (picture book, step pages, audio); this base holds what they
// share. The title is always the selected bundle (DataControllerSynopsisScene::catalogBundle).
//
// What a caller must know:
// - SessionTime counts scaled seconds (Time::deltaTime) every frame while stopCountSesssion is false; the
//   variants reset it and switch counting off and on as their content starts, pauses and ends.
// - The base's first frame (Start): when the story menu's model exists (StoryManager) and the selected
//   bundle is neither an audio book nor a video, it runs Init(), sets currentContentStartType to
//   "Downloaded" and currentSubContentName to the bundle's display name. Otherwise it does nothing. A
//   variant that overrides Start calls this one first.
// - Every event goes through AnalyticsMaster::TrackEvent with queueing allowed; nothing is sent once the
//   analytics master is gone (shutdown).
// - The parameter builders never fail: missing data (no selected bundle, no in-story overlay, an episode
//   index outside the item list) ends the builder there, and the event goes out with the parameters added
//   so far.
// - currentSubContentName is shared by every variant and read by the downloads screen.
// - Main thread only.
#include <optional>
#include <string>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/RefField.h"

class ZorlaContentAnalytics : public engine::ScriptBehaviour {
public:
    // Play time of the current play, in seconds.
    float SessionTime = 0.0f;
    // Counting is off.
    bool stopCountSesssion = false;
    // How the title was started: "Downloaded" once the first-frame step has run, unset otherwise.
    std::optional<std::string> currentContentStartType;
    // The part being played: an episode name for audio, empty for books.
    static inline std::string currentSubContentName;

    // Appends, in order: "ContentName", "ContentType", "category_name", "content_length" (the overlay's
    // currentStoryDuration), "sub_content_name", "resume" (true), "Content Source" ("Synopsis Scene").
    static AnalyticsEvent& BasicParamters(AnalyticsEvent& e);
    // Appends, in order: "ContentName", "ContentType", "category_name", "content_length" (the background
    // audio's duration in ms), "sub_content_name" (the display name of the episode at AudioEpisodeIndex),
    // "resume" (AudioControllerClass::pauseBGAudio).
    static AnalyticsEvent& BasicParametersAudio(AnalyticsEvent& e);

    void Fields(engine::FieldVisitor& visitor) override;

    // Static state back to its initial value (tests).
    static void ResetForTests() { currentSubContentName.clear(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override {}

    // Returns e with the variant's start parameters added; the base adds none.
    virtual AnalyticsEvent& AddContentStartedEventParamters(AnalyticsEvent& e) { return e; }
    // Run by the first-frame step (story menu only); the base does nothing.
    virtual void Init() {}

    // A selected bundle exists and is neither an audio book nor a video.
    static bool SelectedIsSceneContent();
    // A selected bundle exists and is an audio book.
    static bool SelectedIsAudio();

    // "ContentStarted": the variant's start parameters, then the basic parameters.
    void SendContentStarted();
    // "content_finish": "Content Duration" = SessionTime, then the basic parameters.
    void SendContentFinish();
    static void Send(AnalyticsEvent e);
};

inline const engine::ResetRegistration registerZorlaContentAnalyticsReset{
    engine::ResetStage::AppManagers, "ZorlaContentAnalytics", &ZorlaContentAnalytics::ResetForTests};
