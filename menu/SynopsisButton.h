#pragma once
// SynopsisButton: the content launcher of the synopsis scene ("SynopsisScene") for scene-based titles
// (picture books, interactive stories, games).
//
// - instance is the live launcher: the copy that woke last, absent once it is destroyed. Navigation's
//   scene loader reaches the launcher only through it.
// - LoadScene launches DataControllerSynopsisScene::catalogBundle again through the scene-bundle download
//   manager (AddressablesDownLoadManager::sharedInstance): its scene key is the bundle's scene name; a
//   bundle that is current and downloaded for this child opens at once, otherwise it downloads and the
//   play button waits. Without a selected scene-based bundle, a scene key or a manager it logs and does
//   nothing. SetInteractablePlayTrue marks the synopsis download as complete and makes the play button
//   usable again.
// - From its first frame until it is destroyed it follows the manager's static callbacks for the selected
//   bundle's item id: progress goes to downloadProgress (0 to 1), a finished download calls
//   SetInteractablePlayTrue, a failed one sets downloadFailed and gives the play button back so the child
//   can try again; a content scene of the selected bundle that did not load sets sceneLoadFailed and gives
//   the play button back too. At that first frame it also re-chains a download begun on an earlier visit.
// - bundleItemId (serialized, empty by default) makes a launcher of one fixed title: when set, LoadScene
//   first selects that bundle (DataControllerSynopsisScene::catalogBundle) from CatalogManager's loaded
//   tree, as a tile tap would; a title the tree does not hold (or no catalog yet) is logged and nothing
//   launches. Empty, the launcher serves whatever the tiles selected.
// - SelectTitle selects the fixed title only (as a tile tap would), without launching it: any kind of
//   title, audio books and videos included (these also choose their media URLs, VideoAndAudioLoader).
//   Without a bundleItemId it logs and does nothing.
// - LoadScene and SelectTitle are callable by name, so a scene can wire a button's onClick to them.
// - The continue question for an audio book: ContinuesDataPopUp is its object (the audio-book player shows
//   it); ContinueYes sets yesContinue and starts the player, which seeks to the saved position; ContinueNo
//   clears it and starts at episode 0. Both hide the question and are callable by name. isPlay is set once
//   the player's play button was pressed.
// - The synopsis page (the per-type layout, the short description, the continue question and the
//   enjoying popup) is laid out by BundleCheck at the first frame; every reference it uses may be absent.
// - The registered launcher (instance) is the first one that reaches its first frame while none is
//   registered; only it follows the static callbacks, and a later copy neither replaces it nor
//   unsubscribes anything when destroyed.
// - Play of a scene-based title (LoadScene): offline and not in this child's downloads, the no-internet
//   popup; downloaded, current, no replay asked and half-way, the continue question (a game that does not
//   allow continuing starts from the beginning); otherwise the manager opens or downloads.
// - One launch at a time: presses while a launch is in flight are ignored. A launch ends when its download
//   completes or fails, its content scene loads or fails, or it stops on the way (offline popup, the
//   continue question, no scene location). A failure restores the page: play usable again, the spinner
//   and the loading overlay hidden, the canvases the overlay switched off back on, the item's download
//   client dropped, and one log line naming the title. Every step after an await runs only while the
//   launcher is alive (its routines die with it), so a page the child has left is never touched.
// - The no-internet popup's retry: the launcher follows it for videos and audio books only; for a
//   scene-based title the page's SceneLoader retries (once).
// - LoadScene and SetInteractablePlayTrue are virtual for the per-type launcher variants.
// - Main thread only.
#include <memory>
#include <string>

#include "platform/engine/ResetRegistry.h"
#include "catalog/CatalogBundle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class CatalogItemControllerScript;
class VideoDownloadAndSave;

class SynopsisButton : public engine::ScriptBehaviour {
public:
    SynopsisButton() { OptOutOfFrameCalls(); }

    static inline engine::Ref<SynopsisButton> instance;
    static void ResetForTests() { instance.Reset(); }

    // A description longer than this gets the More marker.
    static constexpr std::size_t kMoreMarkerAfter = 130;
    static constexpr const char* kMoreMarker = " <color=darkblue><b>More</b></color>";
    static constexpr const char* kEnjoyPopupKey = "Enjoypopup";
    static constexpr int kEnjoyPopupAfter = 5;
    static constexpr float kLargeScreenTopX = 110.0f;

    virtual void LoadScene();
    virtual void SetInteractablePlayTrue();
    void SetInteractablePlayFalse();
    void SelectTitle();
    void ContinueYes();
    void ContinueNo();

    // Starts the selected scene-based title from the beginning, without the continue question.
    void GameLoad();
    // The continue question's answers (all types).
    void YesbuttonPressed();
    void NoButtonPressed();
    // Play and download of a video or an audio book.
    void LoadVideoAndAudioScene();
    void DownloadVideoORAudioFromDownloadButton();
    void PlayorPauseAudioandVideo();
    void ResumeDownloadORPlayVideo();
    void OnNoInternetYesClick(bool);
    void SetDownloadSlider(const std::string& id, float value);
    void OnComplete(const std::string& id);
    void waitForChangeButton();
    // Restarts the loaded content scene (the recommendation panel's replay).
    void ReplayScene();
    void showMoreText();
    bool CheckifFileExists() const;
    // The enjoying-popup check (the home scene calls it).
    void TotalContent();
    void BundleCheck();
    bool GetPauseState() const { return pause; }
    void SetPauseState(bool value) { pause = value; }

    // The short description shown on the page: the cut text, and the More marker when it is long.
    static std::string ShortDescription(const std::string& description);
    // A launch is in flight (presses are ignored).
    bool IsLaunching() const { return launching_; }

    // The child chose to continue a half-heard audio book.
    static inline bool yesContinue = false;
    // The audio-book player's play button has been pressed.
    bool isPlay = false;
    engine::Ref<engine::GameObject> ContinuesDataPopUp;

    void Fields(engine::FieldVisitor& visitor) override;

    // ---- the page (scene references; any may be absent) ----
    engine::Ref<engine::RectTransform> parentTop;
    engine::Ref<CatalogItemControllerScript> tileTemplate;
    engine::Ref<CatalogItemControllerScript> audioTileTemplate;
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::RectTransform> audioPanel;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> pageDescription;
    engine::Ref<engine::GameObject> moreTextPage;
    engine::Ref<engine::GameObject> downloadandPlayButton;
    engine::Ref<engine::GameObject> downloadButton;
    engine::Ref<engine::GameObject> PlayButton;
    engine::Ref<engine::GameObject> listofAudioButton;
    engine::Ref<engine::GameObject> audioPlayer;
    engine::Ref<engine::Slider> downloadSlider;
    engine::Ref<engine::Image> downloadImageIcon;
    engine::Ref<engine::Sprite> Pause;
    engine::Ref<engine::Text> PlayButtonText;
    engine::Ref<engine::GameObject> SceneLoaderGameObj;
    engine::Ref<engine::GameObject> Popup;
    engine::Ref<VideoDownloadAndSave> _videoDownloadAndSave;
    // The tile BundleCheck made.
    engine::Ref<CatalogItemControllerScript> tile;

    bool found = false;
    bool currentVersion = false;
    bool progressUpdated = false;
    bool downloadedComplete = false;
    bool continuePopUpAudio = false;
    bool pause = false;
    int totalContent = 0;

    // The download-and-play button (on downloadandPlayButton).
    engine::Ref<engine::Button> playButton;
    // The item id of the one title this launcher opens; empty: the selected bundle.
    std::string bundleItemId;
    // The synopsis download has completed (the play button may start the title).
    bool isDownloadComplete = false;
    // The last download fraction reported for the selected bundle, 0 to 1.
    float downloadProgress = 0.0f;
    // The last download of the selected bundle did not succeed.
    bool downloadFailed = false;
    // The last attempt to open the selected bundle's scene did not load it.
    bool sceneLoadFailed = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The two content-bundle starts, one place each so that a variant (or a test) can stand in for them.
    // A start that throws is handled by the caller (the fallback key).
    virtual void StartDownloadOrPlay(const std::string& id, const std::string& key);
    virtual void StartSceneLoad(const std::string& key);

private:
    engine::Routine ComingAlive();
    engine::Routine PlayRoutine();
    engine::Routine LaunchSequence(std::shared_ptr<QX::CatalogBundle> bundle);
    // A launch starts (play held) and ends (play usable again).
    void BeginLaunch();
    void EndLaunch();
    void RestorePage(const std::string& title, const std::string& reason);
    void ShowNoInternetPopup();
    void ShowContinueQuestion(bool show);
    bool SelectedIsHalfway() const;
    bool SelectedIsBookmarked() const;
    void StartLaunch();
    void OnContentSceneLoaded(const std::string& sceneName);
    void Register();
    // The selected bundle's item id, empty without one.
    static std::string SelectedItemId();
    // Selects bundleItemId's bundle from the loaded catalog; false (logged) when it is not there.
    bool SelectFixedTitle();
    static void RegisterMethods();
    void OnDownloadProgress(const std::string& id, float fraction);
    void OnDownloadComplete(const std::string& id);
    void OnDownloadFailed(const std::string& id, const std::string& reason);
    void OnSceneLoadFailed(const std::string& key, const std::string& reason);
    void SetPlayInteractable(bool interactable);

    bool following_ = false;
    bool launching_ = false;
    bool layoutDone_ = false;
};
inline const engine::ResetRegistration registerSynopsisButtonReset{engine::ResetStage::AppManagers, "SynopsisButton",
                                                                   &SynopsisButton::ResetForTests};
