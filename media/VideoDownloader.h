#pragma once
// VideoDownloader: the controller of the video player scene ("VideoLoader"). It plays the selected video
// (DataControllerSynopsisScene::catalogBundle) on its media player: the file "<app data>/Video/<item id>.mp4"
// when it exists (files are shared by the account's profiles, whoever recorded the download), else the
// URL VideoAndAudioLoader::videoOrAudioUrl as a stream.
//
// What a caller must know:
// - instance is the live controller: the first that wakes; a later live copy destroys its own object.
// - First frame: the handlers of the no-internet popup's yes button and of the recommendation panel's
//   replay are subscribed once each; the source is chosen; the open routine starts; loading popups go.
//   An item id that is not a safe file name is refused (logged): no path is built and nothing opens.
// - Open routine: one frame later; offline with no file it opens nothing, shows the no-internet popup
//   and sets DataManager::ContinueVideo (a later start resumes the saved position). Otherwise the player
//   opens the source with looping off and starts by itself. The player's events are attached once per
//   controller, so a replay, which opens the media again from its start, handles each event once.
// - Player events: started sends "Content Play" and, when ContinueVideo is set, clears it and jumps to
//   the saved position; the end raises MakeVideoPopUp (VideoFinished); an error logs one line and, for
//   a stream, shows the no-internet popup.
// - Every frame: a stream that plays while offline pauses and shows the no-internet popup (one at a
//   time); watching time (contentDuration) adds the frame time while playing; the position slider
//   (tracking) follows the player unless the child holds it (OnSliderDown/OnSliderUp; the release seeks);
//   timeText shows the position in whole seconds.
// - Saving (SaveVideoBook) keeps the slider's fraction in the child's UserState::Video with the bookmark,
//   the half-way mark between 0.01 and 0.8 and completion from 0.8 (a single-precision 0.8 completes).
//   NOTE: it saves only once the player reported a timeline: a visit that never opened the media (offline
//   without a file) or left before it started keeps the stored marks. It runs, with the profile written,
//   when the app is paused, when it quits and when the controller goes; leaving also sends "Content Stop".
// - Controls callable by name: PlayPause, OnSliderDown, OnSliderUp, ReplayVideo.
// - MakeVideoPopUp (static): the video has played to its end; the popup factory listens.
// - Main thread only.
#include <optional>
#include <string>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class RawImage;
class Routine;
class Slider;
class Text;
class VideoPlayer;
}  // namespace engine
class PlayerProfile;

class VideoDownloader : public engine::ScriptBehaviour {
public:
    VideoDownloader();

    static inline engine::Ref<VideoDownloader> instance;
    static inline engine::Event<> MakeVideoPopUp;

    // ---- scene configuration ----
    engine::Ref<engine::VideoPlayer> mediaPlayer;
    engine::Ref<engine::Slider> tracking;
    // Shows the player's picture.
    engine::Ref<engine::RawImage> screen;
    // The position as minutes and seconds ("01:05"), if the scene has a label for it.
    engine::Ref<engine::Text> timeText;

    // ---- state ----
    std::string videoUrl;
    bool isStreaming = false;
    float contentDuration = 0.0f;
    // Calls of each player event handler (for checking that a replay attaches nothing twice).
    int startedHandled = 0;
    int finishedHandled = 0;
    int errorsHandled = 0;

    // The media player reports that playing has finished.
    void VideoFinished() { MakeVideoPopUp.Invoke(); }

    void OnNoInternetYesButton(bool online);
    void ReplayVideo();
    void PlayPause();
    void OnSliderDown() { slide_ = true; }
    void OnSliderUp();

    void SaveVideoBook();
    void VideoCompletionTask();
    // Jumps to the saved position of the selected video, if any.
    void UpdateFrameCount();

    // The player's timeline: start and length in seconds, both 0 before it knows its media.
    double TimelineStart() const;
    double TimelineLength() const;

    std::optional<AnalyticsEvent> ContentPlayEvent() const;
    std::optional<AnalyticsEvent> ContentFinishEvent() const;
    std::optional<AnalyticsEvent> ContentStopEvent() const;

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        MakeVideoPopUp.Clear();
        instance = {};
    }

    static constexpr const char* kNoInternetPopUpTag = "NoInternetPopUp";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine OpenVideo(std::string source);
    void AttachPlayerEvents();
    void DetachPlayerEvents();
    void OnStarted();
    void OnFinished();
    void OnError(const std::string& message);
    void SpawnInternetPopUp();
    void SaveAndWrite();
    float SliderValue() const;
    void SendEvent(std::optional<AnalyticsEvent> e) const;
    static bool SelectedIsVideo();
    static bool Offline();
    static PlayerProfile* CurrentProfile();

    bool started_ = false;
    bool attached_ = false;
    bool slide_ = false;
};

inline const engine::ResetRegistration registerVideoDownloaderReset{engine::ResetStage::AppManagers, "VideoDownloader",
                                                                    &VideoDownloader::ResetForTests};
