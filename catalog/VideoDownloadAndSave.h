#pragma once
// VideoDownloadAndSave: the synopsis screen's download control for the titles saved as whole media files.
// For a Video bundle it registers the video with QueuedDownloadManager, toggles it between running and
// paused on each tap, and shows the state on its button: a progress ring, a turning ring while the item
// waits in the queue, a pause mark while it runs and a tick once the file is downloaded. For an Audio
// bundle the episode rows (AudioList) download each episode; this control is the bundle's main button:
// one tap presses the button of every missing episode and the ring shows their average progress. Other
// content types leave it inert.
//
// What a caller must know:
// - Media files live at <app data>/<BundleType name>/<item id>.mp4 (video) or <episode item id>.mp3
//   (audio episode); GetFilePath creates the folder when missing.
// - The control comes alive at the synopsis screen's first frame (Start) and reads the selected title from
//   DataControllerSynopsisScene::catalogBundle and the chosen URL from VideoAndAudioLoader. An item id that
//   is not a safe file name (DownloadItemId) is refused with one error line: nothing is registered and
//   the control stays inert. Any other error there is logged and leaves the control without subscriptions.
// - The back end (simple or chunked) is the one QueuedDownloadManager fixed when it came alive, so the
//   control and the manager never read it differently after a remote-configuration refresh.
// - When it comes alive online and the account record has no e-mail, the record gets kPlaceholderEmail, so
//   the downloaded list is kept under that address.
// - Button states: idle/paused: pause mark hidden, ring at its last fill; queued: ring 0.4, turning
//   rotatingSpeed degrees clockwise every third frame; running: pause mark shown, ring percent / 100;
//   downloaded: pause mark hidden, ring 0, tick image, not interactable. A video download that fails
//   (the manager's progress report with the flag false) puts the button back in the idle state, and the
//   next tap starts the item anew.
// - Connectivity: lost pauses the video and shows the shared no-internet popup (one at most); back
//   removes it and resumes.
// - Destroying it (the screen closes) drops every subscription and calls QueuedDownloadManager::Release;
//   running downloads go on.
// - Main thread only; QueuedDownloadManager must exist before the control comes alive.
#include <memory>
#include <string>

#include "catalog/BundleType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class Coroutine;
class Image;
class Sprite;
}  // namespace engine
class AudioList;
class QueuedDownloadManager;

class VideoDownloadAndSave : public engine::ScriptBehaviour {
public:
    VideoDownloadAndSave() { OptOutOfFrameCalls(); }

    // The account address of a device that has not signed in with an e-mail (a deployment setting).
    static constexpr const char* kPlaceholderEmail = "guest@zorla-stories.local";

    // ---- set by the scene ----
    engine::Ref<engine::Image> slider;  // the progress ring (radial fill)
    engine::Ref<engine::Sprite> tick;
    engine::Ref<engine::Button> download;
    engine::Ref<engine::GameObject> pauseDownload;
    engine::Ref<AudioList> _audioList;
    engine::Ref<engine::GameObject> noInternetPopUp;
    bool noInternetBool = false;
    float rotatingSpeed = 5.0f;

    // ---- run time ----
    std::string itemID;
    int ChunkValue = 0;
    bool AnimationStarted = false;
    bool isPlaying = false;  // the audio main button is in its running state
    float progress = 0.0f;   // the audio average, 0..1
    bool cacheMemory = false;
    float videoDownloadProgress = 0.0f;

    static std::string GetItemID();
    static std::string GetFilePath(const std::string& fileName, BundleType bundleType);
    static std::string GetAssetPath();
    static std::string GetURL();

    void playandsaveVideo();
    void checkfromDataTable();
    void StartQueueAnimation(const std::string& id);
    void UpdateSprite(const std::string& id);
    void OnComplete(const std::string& id);
    void UpdateProgressSlider(const std::string& id, float progress, bool status);
    void OnInternetStatusUpdate(bool status);
    void StartAudioAnimation();
    void RegisterMainButtonAnimation();
    void CancelAudioAnimation();
    void PauseDownload();
    void okPopUpButton();
    void OnNoInternetYesButtonClick();
    engine::Routine CheckIfDownloadQueued(std::string id);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static BundleType SelectedType(bool& known);
    static QueuedDownloadManager* Manager();
    bool UsesSimpleClient() const;
    void ShowPauseMark(bool shown);
    void SetRing(float fill);
    void ResetRingRotation();
    void ShowDownloaded();
    void StopQueueAnimation(bool resetRotation);
    void StartAudioProgress();
    void StopAudioProgress();
    float AudioAverage() const;
    engine::Routine QueueAnimation();
    engine::Routine ShowAudioDownloadedProgress();
    void Subscribe(bool video, bool audio);
    void Unsubscribe();

    std::shared_ptr<engine::Coroutine> queueAnimation_;
    std::shared_ptr<engine::Coroutine> audioProgress_;
    bool video_ = false;
    bool audio_ = false;
    bool subscribed_ = false;
};
