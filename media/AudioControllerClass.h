#pragma once
// AudioControllerClass: the audio-book player of the synopsis screen: play/pause, 30-second skips, a progress
// slider with elapsed and total time, the episode title, the continue question, and the child's progress
// marks. It plays the selected bundle's episodes (DataControllerSynopsisScene::catalogBundle, an Audio
// bundle) through QXBackgroundAudio, which moves on to the next episode by itself.
//
// What a caller must know:
// - instance is the live player: the first copy that wakes; a later live copy destroys its own object.
// - Nothing runs (first frame, per frame, connectivity) unless the selected title is an audio book.
// - Each episode plays from its downloaded file when it is recorded as downloaded for the current child
//   AND its file is at the final path ("<app data>/Audio/<item id>.mp3"); otherwise it streams, so a list
//   mixing downloaded and missing episodes plays through. An episode id that is not a safe file name is
//   logged and streamed, never joined into a path.
// - Progress is kept in the current child's profile: UserState::Audio (position ms), Halfway, IsCompleted,
//   BookMark::IsCompleted and PlayerAchievements::Audio (one per finished title). It is saved on focus
//   changes, pause, quit and destroy. NOTE: the slider and GetTime divide whole seconds (position div 1000
//   by duration div 1000), which the end check relies on; a whole-second duration of 0 or less (under 1 s,
//   or -1 before the service reported one) gives slider 0 and saves no marks, so a visit that never played
//   leaves the stored position alone.
// - Instance events: OnAudioTrackReady(title) when a new start was handed to the service; OnAudioTrackPlay
//   after a start or resume; OnAudioTrackPause when play/pause pauses; OnAudioTrackFinished once the whole
//   title is finished and counted; OnAudioUpdate(seconds) every frame while sound plays and the slider is
//   not held. Subscribe on the player and unsubscribe while it still exists.
// - AudioCompleteRecommendationAction (static) is raised when the whole audio book has ended, in front or
//   found on return from the background (once per end); the popup factory answers it.
// - pauseBGAudio (static): true while playback runs at the player's request.
// - Analytics: "Content Play" at every start and resume, "Content Stop" when destroyed after more than a
//   whole second of listening.
// - Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AnalyticsEvent.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine
namespace QX {
struct CatalogBundle;
struct CatalogItem;
}  // namespace QX
class PlayerProfile;
class SynopsisButton;

class AudioControllerClass : public engine::ScriptBehaviour {
public:
    AudioControllerClass();

    static inline engine::Ref<AudioControllerClass> instance;
    static inline bool pauseBGAudio = false;
    static inline engine::Event<> AudioCompleteRecommendationAction;

    engine::Event<const std::string&> OnAudioTrackReady;
    engine::Event<> OnAudioTrackPlay;
    engine::Event<> OnAudioTrackPause;
    engine::Event<> OnAudioTrackFinished;
    engine::Event<float> OnAudioUpdate;

    // ---- scene configuration ----
    engine::Ref<engine::Slider> track;
    engine::Ref<engine::Slider> audioPlayerSlider;
    engine::Ref<engine::Text> runningText;
    engine::Ref<engine::Text> totalTime;
    engine::Ref<engine::Text> audioPlayerTitleText;
    engine::Ref<engine::Image> audioplayerImage;
    engine::Ref<engine::Sprite> play;
    engine::Ref<engine::Sprite> pause;
    engine::Ref<engine::GameObject> AudioButtonObj;
    engine::Ref<engine::Button> AudioPlaybutton;
    engine::Ref<engine::Button> RewindButton;
    engine::Ref<engine::Button> ForwardButton;
    engine::Ref<SynopsisButton> _synopsisButton;

    // ---- state ----
    std::shared_ptr<QX::CatalogItem> catalogItem;
    std::string path;
    std::string name;
    std::string imagePath;
    std::string imageTitle;
    std::vector<std::string> pathList;
    std::vector<std::string> nameList;
    std::string json;
    std::string nameListJson;
    bool streamBtnClick = false;
    bool isPlaying = false;
    bool continuepopupflag = false;
    bool streamingCheck = false;
    bool noInternetResume = false;
    int CurrentAudioPosition = -1;
    int totalDuration = 0;
    float contentDuration = 0.0f;
    bool slide = false;
    std::string startType;
    engine::Ref<engine::GameObject> InternetPopUp;

    // ---- called by other screens ----
    void initializAudioClass();
    void Play();
    void InitializeAudioEpisode();
    std::string GetPathLists(const std::shared_ptr<QX::CatalogBundle>& bundle);
    float GetTime();
    int GetCurrentPosition();
    int GetDuration();
    std::string GetItemId() const;

    // ---- controls ----
    void onPlayCLick();
    void forward30secs();
    void back30sec();
    void OnPointerDown() { slide = true; }
    void OnPointerUp();
    void onPointerClick(float value);
    void SetPLayButtonTrue();
    void SetCurrentEpisodeIndex();
    void ResumeFromPoint();
    void UpdateStreaming(bool value);
    void NoInternetResumeAudio();
    void SpawnInternetPopUp();
    void DeleteInternetPopUp();
    void InitializeMethods();
    void UnInitializeMethods();

    // ---- handlers ----
    void OnYesButtonInternetClick(bool online);
    void ChangeSprite(bool isPaused);
    void OnReplay();
    void OnSeekComplete(int) {}

    // ---- bookkeeping ----
    void OnPlayComplete();
    void OnCurrentIndexUpdated(int index, bool isValidIndex);
    void saveAudioState();
    void SaveAudioBook();
    void AddCompletedSingleEpisode(const std::shared_ptr<QX::CatalogItem>& episode);
    void PlaynextEpisode(const std::shared_ptr<QX::CatalogItem>& episode);
    void IncrementAudioBookCount();
    void FireRecommendationFromPlayComplete();
    bool RecommendationCheckFromPlugin();

    // ---- shared steps ----
    std::shared_ptr<QX::CatalogItem> AssignAudioEpisodeCatalogItem();
    bool CheckifFileExists();
    std::string getPathofAudio(const std::shared_ptr<QX::CatalogItem>& episode);
    void SetText(const std::shared_ptr<QX::CatalogItem>& episode);
    void SetAudioPlayer();
    static std::string TimeConversionAudioStreaming(long long milliseconds);
    // The episode is recorded as downloaded for the current child and its file is at the final path.
    static bool IsEpisodeDownloaded(const QX::CatalogItem& episode);
    // "<app data>/Audio/<id>.mp3", or empty (logged) for an id that is not a safe file name.
    static std::string LocalPathOf(const QX::CatalogItem& episode);
    // The episode's URL by the music setting.
    static std::string UrlOf(const QX::CatalogItem& episode);

    // The two events as they are sent; none without a bundle ("Content Stop": nor under a whole second).
    std::optional<AnalyticsEvent> ContentPlayEvent() const;
    std::optional<AnalyticsEvent> ContentStopEvent() const;

    static constexpr const char* kTitleCheckMethod = "IncrementAudioBookCount";
    static constexpr const char* kRecommendationTag = "Recommendation";
    static constexpr const char* kNoInternetPopUpTag = "NoInternetPopUp";

    void Fields(engine::FieldVisitor& visitor) override;

    // Static state back to its initial values (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static bool SelectedIsAudio();
    static std::shared_ptr<QX::CatalogBundle> Bundle();
    static PlayerProfile* CurrentProfile();
    static bool Offline();
    static bool SoundPlaying();
    int EpisodeCount() const;
    bool HalfwayHoldsCurrent() const;
    void ShowSprite(bool playing);
    void SetControlsInteractable(bool interactable);
    void DestroyRecommendationPanel();
    void SendContentPlay();
    void SendContentStop();
    void SubscribeBridge();
    void UnsubscribeAll();
    void ShowContinueQuestion();

    bool started_ = false;
    bool subscribed_ = false;
    // The background end of this playback was reported; a later focus gain does not report it again.
    bool backgroundEndReported_ = false;
    // The whole title was counted finished since the last new start: saves record nothing more.
    bool titleFinished_ = false;
    // The per-frame step has logged that it waits for the connection.
    bool offlineLogged_ = false;
};

inline const engine::ResetRegistration registerAudioControllerClassReset{
    engine::ResetStage::AppManagers, "AudioControllerClass", &AudioControllerClass::ResetForTests};
