/*
 * Runs the page of the selected title: it lays the page out, starts or replays the title, asks
 * whether to continue, and follows downloads. A scene-based title goes from LoadScene through
 * PlayRoutine and LaunchSequence to the download manager, whose callbacks come back to OnComplete,
 * OnDownloadFailed and OnSceneLoadFailed; videos and audio books go through LoadVideoAndAudioScene
 * and the answer handlers instead. The selection is the shared
 * DataControllerSynopsisScene::catalogBundle, which can change during a wait, so callbacks and
 * coroutines compare against it. launching_ admits one launch at a time and has to be cleared on
 * each way out. Register subscribes the callbacks and OnDestroy removes them.
 */
#include "menu/SynopsisButton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>

#include "catalog/AddressablesDownLoadManager.h"
#include "catalog/BundleType.h"
#include "catalog/CatalogBundle.h"
#include "catalog/CatalogContainer.h"
#include "catalog/CatalogManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "account_ui/EnjoyingZorlaPopUp.h"
#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/RecommendationPanelScript.h"
#include "backend/PlayerDataManager.h"
#include "catalog/VideoDownloadAndSave.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneLoader.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "media/AudioControllerClass.h"
#include "media/VideoAndAudioLoader.h"
#include "menu/CatalogItemControllerScript.h"
#include "menu/SpinnerLoader.h"
#include "menu/contentLoadingScreen.h"
#include "platform/book/PageCurlBook.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/serial/Instantiate.h"
#include "platform/serial/Resources.h"
#include "platform/services/ContentSystem.h"
#include "story/InGameScreen.h"

namespace {

constexpr std::uintptr_t kCallbackTag = 0x5342;  // identifies this launcher's entries on the manager's callbacks
constexpr const char* kRecommendationTag = "Recommendation";

// These types open as a downloaded scene. The remaining ones, video and audio, use the media path,
// and much of the page branches on this split.
bool IsSceneType(BundleType type) {
    return type == BundleType::Picture || type == BundleType::Interactive || type == BundleType::Games;
}

bool Offline() { return InternetChecker::InternetReachability() == 0; }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

// Runs during both Start and OnDestroy; a failure is logged here so that the rest of the page's
// setup or teardown still happens.
void DestroyRecommendationPanel() {
    try {
        if (engine::GameObject* panel = engine::GameObject::FindWithTag(kRecommendationTag))
            engine::Object::Destroy(panel);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Exception due to destroying recommendation is ") + error.what());
    }
}

// Tests whether the id is present, not the bool stored with it. An absent map counts as not
// holding the id.
bool Holds(const std::optional<std::map<std::string, bool>>& map, const std::string& id) {
    return map && map->count(id) > 0;
}

// The screen diagonal in inches and whether the device counts as a tablet.
bool LargeScreen() {
    const float dpi = engine::Screen::dpi();
    const float width = static_cast<float>(engine::Screen::width()) / dpi;
    const float height = static_cast<float>(engine::Screen::height()) / dpi;
    const float diagonal = std::sqrt(width * width + height * height);
    const int longer = std::max(engine::Screen::width(), engine::Screen::height());
    // The lower bound of 1 keeps the integer division below from dividing by zero.
    const int shorter = std::max(1, std::min(engine::Screen::width(), engine::Screen::height()));
    // longer / shorter is an integer division, so "< 2" means an aspect ratio below 2:1. A
    // 2048x1536 screen at 264 dpi has a diagonal of about 9.7 inches and ratio 1, so it is large.
    // A 2400x1080 screen at 400 dpi has about 6.6 inches but ratio 2, so it is no tablet, and it
    // also misses the 7 inch limit.
    const bool tablet = diagonal > 6.5f && longer / shorter < 2;
    return tablet || diagonal > 7.0f;
}

}  // namespace

void SynopsisButton::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("playButton", playButton);
    visitor.Field("bundleItemId", bundleItemId);
    visitor.Field("ContinuesDataPopUp", ContinuesDataPopUp);
    visitor.Field("parentTop", parentTop);
    visitor.Field("tileTemplate", tileTemplate);
    visitor.Field("audioTileTemplate", audioTileTemplate);
    visitor.Field("parent", parent);
    visitor.Field("audioPanel", audioPanel);
    visitor.Field("buttonText", buttonText);
    visitor.Field("description", description);
    visitor.Field("pageDescription", pageDescription);
    visitor.Field("moreTextPage", moreTextPage);
    visitor.Field("downloadandPlayButton", downloadandPlayButton);
    visitor.Field("downloadButton", downloadButton);
    visitor.Field("PlayButton", PlayButton);
    visitor.Field("listofAudioButton", listofAudioButton);
    visitor.Field("audioPlayer", audioPlayer);
    visitor.Field("downloadSlider", downloadSlider);
    visitor.Field("downloadImageIcon", downloadImageIcon);
    visitor.Field("Pause", Pause);
    visitor.Field("PlayButtonText", PlayButtonText);
    visitor.Field("SceneLoaderGameObj", SceneLoaderGameObj);
    visitor.Field("Popup", Popup);
    visitor.Field("_videoDownloadAndSave", _videoDownloadAndSave);
}

// Awake of each launcher calls this; the function-local static makes the registration run once per
// process.
void SynopsisButton::RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<SynopsisButton>("LoadScene", &SynopsisButton::LoadScene) &&
        engine::MethodRegistry::Register<SynopsisButton>("SelectTitle", &SynopsisButton::SelectTitle) &&
        engine::MethodRegistry::Register<SynopsisButton>("ContinueYes", &SynopsisButton::ContinueYes) &&
        engine::MethodRegistry::Register<SynopsisButton>("ContinueNo", &SynopsisButton::ContinueNo) &&
        engine::MethodRegistry::Register<SynopsisButton>("GameLoad", &SynopsisButton::GameLoad) &&
        engine::MethodRegistry::Register<SynopsisButton>("YesbuttonPressed", &SynopsisButton::YesbuttonPressed) &&
        engine::MethodRegistry::Register<SynopsisButton>("NoButtonPressed", &SynopsisButton::NoButtonPressed) &&
        engine::MethodRegistry::Register<SynopsisButton>("LoadVideoAndAudioScene",
                                                         &SynopsisButton::LoadVideoAndAudioScene) &&
        engine::MethodRegistry::Register<SynopsisButton>("DownloadVideoORAudioFromDownloadButton",
                                                         &SynopsisButton::DownloadVideoORAudioFromDownloadButton) &&
        engine::MethodRegistry::Register<SynopsisButton>("ReplayScene", &SynopsisButton::ReplayScene) &&
        engine::MethodRegistry::Register<SynopsisButton>("showMoreText", &SynopsisButton::showMoreText);
    (void)registered;
}

void SynopsisButton::Awake() {
    RegisterMethods();
    StartCoroutine(ComingAlive());
}

// Brings the page into its "downloaded" state when the title is already on the device in the
// current version, so that no new download event is needed for it.
engine::Routine SynopsisButton::ComingAlive() {
    const engine::Ref<SynopsisButton> self(this);
    if (engine::RectTransform* top = parentTop.Get(); top && LargeScreen())
        top->SetAnchoredPosition({kLargeScreenTopX, top->anchoredPosition().y});
    // The local shared_ptr keeps the bundle alive across the wait and is compared with the
    // selection afterwards to notice a change of title.
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle || !IsSceneType(bundle->ClassType())) {
        // Videos and audio books do not go through the scene loader, so its object is switched off
        // and nothing is looked up.
        SetActive(SceneLoaderGameObj, false);
        co_return;
    }
    SetActive(SceneLoaderGameObj, true);
    const std::string key = bundle->customData.GetSceneName();
    AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get();
    found = AddressablesDownLoadManager::CheckIfDownloaded(bundle);
    currentVersion = manager && manager->CheckVersion(key);
    auto lookup = engine::ContentSystem::LoadResourceLocationsAsync(key);
    co_await std::static_pointer_cast<engine::AsyncOperation>(lookup);
    // Only this launcher's routine runs here, so the launcher is alive; the page may show another title now.
    const bool valid = lookup->status() == engine::ContentOperationStatus::Succeeded && !lookup->result().empty();
    // OnComplete is the same handler a finished download reaches, so both cases leave the slider,
    // the icon and the play button alike. A missing content location, a missing download or an old
    // version leaves the page as it was laid out.
    if (valid && found && currentVersion && DataControllerSynopsisScene::catalogBundle == bundle)
        OnComplete(bundle->itemId);
    // Released last, because the result is still read through the handle above.
    engine::ContentSystem::Release(lookup);
}

// The layout comes first, then the subscriptions, then the actions that depend on the title.
// Without a selected bundle the page ends up registered but starts nothing.
void SynopsisButton::Start() {
    BundleCheck();
    // While another launcher is alive and registered, this one subscribes nothing, so a download
    // event is not handled twice.
    if (!instance.Get()) Register();
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    DataControllerSynopsisScene::SetLastLoadedBundle(bundle);
    DestroyRecommendationPanel();
    if (!bundle) return;
    const BundleType type = bundle->ClassType();
    if (type == BundleType::Video || type == BundleType::Audio) VideoAndAudioLoader::VideoWithoutMusic(bundle);
    if (type == BundleType::Picture) DataManager::ShouldRemoveFilter = true;
    if (InGameScreen::shouldReplay) {
        // The request is cleared before it is carried out, so the next page that starts does not
        // replay again.
        InGameScreen::shouldReplay = false;
        ReplayScene();
    }
}

// Subscribes this launcher to the static callbacks. Each entry is bound to this, which is how
// OnDestroy finds it again, and captures a Ref rather than the raw pointer, so a late call on a
// destroyed launcher does nothing. The type of the title selected at this moment decides which of
// the two retry events is followed.
void SynopsisButton::Register() {
    instance = engine::Ref<SynopsisButton>(this);
    const engine::Ref<SynopsisButton> self(this);
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    if (bundle && IsSceneType(bundle->ClassType())) {
        RecommendationPanelScript::ReplayPressed.AddBound(this, kCallbackTag, [self] {
            if (SynopsisButton* launcher = self.Get()) launcher->ReplayScene();
        });
    } else {
        // A scene-based title's retry is the page's SceneLoader's (it drops the client and relaunches);
        // following it here too would launch the title twice.
        NoInternetPopUpScript::OnInternetYesButtonClick.AddBound(this, kCallbackTag, [self](bool online) {
            if (SynopsisButton* launcher = self.Get()) launcher->OnNoInternetYesClick(online);
        });
    }
    AddressablesDownLoadManager::ProgressCallback.AddBound(this, kCallbackTag,
                                                           [self](const std::string& id, float fraction) {
                                                               if (SynopsisButton* launcher = self.Get())
                                                                   launcher->SetDownloadSlider(id, fraction);
                                                           });
    AddressablesDownLoadManager::OnCompleteCallBack.AddBound(this, kCallbackTag, [self](const std::string& id) {
        if (SynopsisButton* launcher = self.Get()) launcher->OnComplete(id);
    });
    AddressablesDownLoadManager::OnFailedCallBack.AddBound(this, kCallbackTag,
                                                           [self](const std::string& id, const std::string& reason) {
                                                               if (SynopsisButton* launcher = self.Get())
                                                                   launcher->OnDownloadFailed(id, reason);
                                                           });
    AddressablesDownLoadManager::OnSceneLoadFailedCallBack.AddBound(
        this, kCallbackTag, [self](const std::string& key, const std::string& reason) {
            if (SynopsisButton* launcher = self.Get()) launcher->OnSceneLoadFailed(key, reason);
        });
    engine::SceneManager::sceneLoaded.AddBound(this, kCallbackTag, [self](engine::Scene scene, engine::LoadSceneMode) {
        if (SynopsisButton* launcher = self.Get()) launcher->OnContentSceneLoaded(scene.name());
    });
    // Tells OnDestroy that there are subscriptions to remove.
    following_ = true;

    // A download begun on an earlier visit reports to this launcher too.
    const std::string id = SelectedItemId();
    if (AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get();
        manager && !id.empty())
        manager->RegisterCompletionMethods(id);
}

void SynopsisButton::OnDestroy() {
    // A launcher that was never registered subscribed nothing and leaves the registered one alone.
    if (!following_) return;
    AddressablesDownLoadManager::ProgressCallback.RemoveAllBound(this);
    AddressablesDownLoadManager::OnCompleteCallBack.RemoveAllBound(this);
    AddressablesDownLoadManager::OnFailedCallBack.RemoveAllBound(this);
    AddressablesDownLoadManager::OnSceneLoadFailedCallBack.RemoveAllBound(this);
    // Register followed one of these two events according to the title's type. The selection may
    // have changed since, so both are cleared without asking for the type again.
    RecommendationPanelScript::ReplayPressed.RemoveAllBound(this);
    NoInternetPopUpScript::OnInternetYesButtonClick.RemoveAllBound(this);
    engine::SceneManager::sceneLoaded.RemoveAllBound(this);
    following_ = false;
    // A different launcher may hold the slot by now, and its registration must survive this
    // teardown.
    if (instance.Get() == this) instance.Reset();
    DestroyRecommendationPanel();
    engine::Resources::UnloadUnusedAssets();
}

// An empty string stands for "nothing selected", which is why the progress and completion handlers
// reject an empty id before comparing.
std::string SynopsisButton::SelectedItemId() {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle ? bundle->itemId : std::string();
}

// Makes the title named by bundleItemId the shared selection. The first match in container order
// wins; when there is none, the previous selection stays and the caller has to stop, or it would
// act on that older title.
bool SynopsisButton::SelectFixedTitle() {
    CatalogManager* catalog = CatalogManager::SharedManager();
    if (catalog) {
        for (const std::shared_ptr<QX::CatalogContainer>& container : catalog->Containers()) {
            if (!container) continue;
            for (const std::shared_ptr<QX::CatalogBundle>& bundle : container->bundles) {
                if (!bundle || bundle->itemId != bundleItemId) continue;
                DataControllerSynopsisScene::catalogBundle = bundle;
                return true;
            }
        }
    }
    engine::Debug::LogError("SynopsisButton: " + bundleItemId +
                            (catalog ? " is not in the loaded catalog" : " cannot be looked up: no CatalogManager") +
                            "; nothing to launch");
    return false;
}

void SynopsisButton::SelectTitle() {
    if (bundleItemId.empty()) {
        engine::Debug::LogError("SynopsisButton: no fixed title to select");
        return;
    }
    if (!SelectFixedTitle()) return;
    // As a tile tap: audio books and videos choose their media URLs.
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (const BundleType type = bundle->ClassType(); type == BundleType::Audio || type == BundleType::Video)
        VideoAndAudioLoader::VideoWithoutMusic(bundle);
}

// ---- play of a scene-based title ----

void SynopsisButton::LoadScene() {
    // The checks in this method return before BeginLaunch, so a refused press leaves the play
    // button and launching_ untouched. From BeginLaunch on, whoever ends the launch has to release
    // both.
    if (launching_) {
        engine::Debug::Log("SynopsisButton: a launch is already under way; the press is ignored");
        return;
    }
    // A launcher with a fixed title overrides the page's selection on each press; one without it
    // launches whatever is selected.
    if (!bundleItemId.empty() && !SelectFixedTitle()) return;
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) {
        engine::Debug::LogError("SynopsisButton: no bundle is selected; nothing to launch");
        return;
    }
    if (!IsSceneType(bundle->ClassType())) {
        engine::Debug::LogError("SynopsisButton: " + bundle->itemId + " is not a scene-based title");
        return;
    }
    if (bundle->customData.GetSceneName().empty()) {
        engine::Debug::LogError("SynopsisButton: " + bundle->itemId + " names no scene");
        return;
    }
    if (!AddressablesDownLoadManager::sharedInstance.Get()) {
        engine::Debug::LogError("SynopsisButton: no scene-bundle download manager; " + bundle->itemId + " cannot open");
        return;
    }
    SoundsManager::PlayTapSound();
    BeginLaunch();
    StartCoroutine(PlayRoutine());
}

// Decides between launching, asking the continue question and reporting a missing connection. The
// first two early exits and the question give the launch back with EndLaunch; otherwise
// LaunchSequence takes it over with launching_ still set.
engine::Routine SynopsisButton::PlayRoutine() {
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    const std::string key = bundle->customData.GetSceneName();
    auto lookup = engine::ContentSystem::LoadResourceLocationsAsync(key);
    co_await std::static_pointer_cast<engine::AsyncOperation>(lookup);
    // The routine belongs to this launcher: leaving the page stops it before it gets here.
    const bool valid = lookup->status() == engine::ContentOperationStatus::Succeeded && !lookup->result().empty();
    // The handle is no longer needed, since valid already holds what was read from it.
    engine::ContentSystem::Release(lookup);
    // Another title was selected during the lookup, so starting this one would open something the
    // page no longer shows.
    if (DataControllerSynopsisScene::catalogBundle != bundle) {
        EndLaunch();
        co_return;
    }
    // Read again on each press, because a download may have finished since ComingAlive looked.
    found = AddressablesDownLoadManager::CheckIfDownloaded(bundle);
    // Being offline blocks only a title that is not on the device; a downloaded one carries on.
    if (Offline() && !found) {
        EndLaunch();
        ShowNoInternetPopup();
        co_return;
    }
    AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get();
    currentVersion = manager && manager->CheckVersion(key);
    // The question is asked only if the title could open right away and the profile has it as
    // halfway. A title that still has to be downloaded goes straight to the launch, and so does a
    // run with allowedReplay set.
    if (valid && found && currentVersion && !SceneLoader::allowedReplay && SelectedIsHalfway()) {
        // Has to come before GameLoad and before the answer handlers: they go through StartLaunch,
        // which ignores the call while launching_ is set.
        EndLaunch();
        // A game that cannot be continued has nothing to ask, so it starts at once.
        if (bundle->ClassType() == BundleType::Games && !bundle->customData.allowToContinue) {
            ShowContinueQuestion(false);
            GameLoad();
        } else {
            ShowContinueQuestion(true);
        }
        co_return;
    }
    waitForChangeButton();
    co_await LaunchSequence(bundle);
}

void SynopsisButton::GameLoad() { StartLaunch(); }

// Entry for a launch whose question is already settled. It skips the checks of PlayRoutine, which
// would ask again, but takes the same launching_ guard.
void SynopsisButton::StartLaunch() {
    const std::shared_ptr<QX::CatalogBundle> bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle || !IsSceneType(bundle->ClassType())) return;
    if (launching_) {
        engine::Debug::Log("SynopsisButton: a launch is already under way; the start is ignored");
        return;
    }
    BeginLaunch();
    waitForChangeButton();
    StartCoroutine(LaunchSequence(bundle));
}

// Prepares the manager's client for the title and starts the download or the scene. The bundle is
// passed by value, so the coroutine's own shared_ptr keeps it alive across the wait. If the start
// throws under the scene name, it is tried once more under the bundle name, and a second failure
// gives the page back.
engine::Routine SynopsisButton::LaunchSequence(std::shared_ptr<QX::CatalogBundle> bundle) {
    const std::string id = bundle->itemId;
    const std::string key = bundle->customData.GetSceneName();
    const std::string fallback = bundle->customData.GetSceneBundleName();
    auto lookup = engine::ContentSystem::LoadResourceLocationsAsync(key);
    co_await std::static_pointer_cast<engine::AsyncOperation>(lookup);
    const bool valid = lookup->status() == engine::ContentOperationStatus::Succeeded && !lookup->result().empty();
    engine::ContentSystem::Release(lookup);
    // Fetched after the wait, since a pointer taken before it could have gone stale.
    AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get();
    if (!manager) {
        RestorePage(bundle->displayName, "no scene-bundle download manager");
        co_return;
    }
    // Comes before the start, which works with the same id. On the failure paths below,
    // RestorePage removes the selected title's client again.
    manager->Initialize(id, key);
    if (!valid) {
        engine::Debug::Log("Not valid executed");
        RestorePage(bundle->displayName, "no content location for " + key);
        co_return;
    }
    try {
        StartDownloadOrPlay(id, key);
    } catch (const std::exception& error) {
        engine::Debug::LogError("Addressable with key " + key + " cannot be played due to exception of " +
                                error.what());
        // The second attempt uses the same id, so the client of the failed one is dropped before
        // Initialize runs with the other key.
        AddressablesDownLoadManager::RemoveAddressableClient(id);
        try {
            manager->Initialize(id, fallback);
            StartDownloadOrPlay(id, fallback);
        } catch (const std::exception& again) {
            RestorePage(bundle->displayName, std::string("the start failed: ") + again.what());
        }
    }
}

// Lets exceptions through on purpose of its caller: LaunchSequence relies on them to switch to the
// fallback key.
void SynopsisButton::StartDownloadOrPlay(const std::string& id, const std::string& key) {
    if (AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get())
        manager->DownloadorPlayAddressables(id, key);
}

void SynopsisButton::StartSceneLoad(const std::string& key) {
    if (AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get())
        manager->LoadScene(key);
}

void SynopsisButton::BeginLaunch() {
    // Play waits while the launch runs: the child sees that a press is under way.
    launching_ = true;
    SetPlayInteractable(false);
}

// Does nothing when no launch is in flight. Without that check it would enable a play button that
// SetInteractablePlayFalse has disabled for a running download.
void SynopsisButton::EndLaunch() {
    if (!launching_) return;
    launching_ = false;
    SetPlayInteractable(true);
}

// Common end of the failed starts. Unlike EndLaunch it enables the play button even when
// launching_ is already false, because a failure can also come from a download begun on an earlier
// visit. It then hides the loading views and drops the title's client, so the next press begins
// with a new one.
void SynopsisButton::RestorePage(const std::string& title, const std::string& reason) {
    engine::Debug::LogWarning("SynopsisButton: \"" + title + "\" did not start (" + reason +
                              "); the page is ready again");
    launching_ = false;
    SetPlayInteractable(true);
    if (SpinnerLoader* spinner = SpinnerLoader::instance.Get()) spinner->gameObject()->SetActive(false);
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        if (engine::GameObject* view = navigator->loadingContentLoading.Get()) view->SetActive(false);
    contentLoadingScreen::RestoreCanvases();
    if (const auto& bundle = DataControllerSynopsisScene::catalogBundle)
        AddressablesDownLoadManager::RemoveAddressableClient(bundle->itemId);
}

// sceneLoaded reports other scenes too. The launch ends only for the selected title, under either
// of its two names, because LaunchSequence may have fallen back to the second.
void SynopsisButton::OnContentSceneLoaded(const std::string& sceneName) {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!launching_ || !bundle) return;
    if (sceneName == bundle->customData.GetSceneName() || sceneName == bundle->customData.GetSceneBundleName())
        EndLaunch();
}

// Used for scene-based titles. No profile, no user state or no halfway map all read as "not
// started", so the title launches without a question.
bool SynopsisButton::SelectedIsHalfway() const {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    return bundle && profile && profile->UserState && Holds(profile->UserState->Halfway, bundle->itemId);
}

// The counterpart for videos and audio books, which keep their progress in the profile's
// bookmarks.
bool SynopsisButton::SelectedIsBookmarked() const {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    return bundle && profile && profile->BookMark && Holds(profile->BookMark->IsCompleted, bundle->itemId);
}

void SynopsisButton::ShowContinueQuestion(bool show) { SetActive(ContinuesDataPopUp, show); }

void SynopsisButton::ShowNoInternetPopup() { PopUpManagerScript::MakePopUp(PopUps::NoInternetPopUp, Popup.Get()); }

void SynopsisButton::SetInteractablePlayTrue() {
    // Also the connection-drop path: the launch in flight is given back to the child.
    launching_ = false;
    downloadedComplete = true;
    isDownloadComplete = true;
    SetPlayInteractable(true);
}

// Leaves launching_ as it is, unlike its counterpart above: progress can arrive in the middle of a
// launch, and that launch must still count as running.
void SynopsisButton::SetInteractablePlayFalse() {
    downloadedComplete = false;
    isDownloadComplete = false;
    SetPlayInteractable(false);
}

void SynopsisButton::SetPlayInteractable(bool interactable) {
    if (engine::Button* button = playButton.Get()) button->SetInteractable(interactable);
}

// ---- progress and completion ----

void SynopsisButton::SetDownloadSlider(const std::string& id, float value) {
    // The manager reports each download through the same callback, so progress of a title other
    // than the selected one is dropped here.
    if (id.empty() || id != SelectedItemId()) return;
    // The first report switches the controls to "downloading"; later ones just move the slider.
    if (!progressUpdated) {
        progressUpdated = true;
        SetInteractablePlayFalse();
        waitForChangeButton();
    }
    // Clamped to 0..1: 1.2 becomes 1 and -0.1 becomes 0.
    downloadProgress = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    if (engine::Slider* slider = downloadSlider.Get()) slider->SetValue(downloadProgress);
}

// Reached from the manager's callback and directly from ComingAlive for a title that is already on
// the device.
void SynopsisButton::OnComplete(const std::string& id) {
    if (id.empty() || id != SelectedItemId()) return;
    downloadProgress = 1.0f;
    if (engine::Slider* slider = downloadSlider.Get()) slider->SetValue(1.0f);
    SetInteractablePlayTrue();
    if (engine::Image* icon = downloadImageIcon.Get()) icon->SetEnabled(false);
    if (engine::Text* caption = PlayButtonText.Get()) caption->SetText("Play");
    // A finished download ends the launch: the next press opens the title.
    EndLaunch();
}

// Puts the Pause sprite on the download icon and shows the icon for videos and audio books only.
// For a scene-based title the icon is hidden, so calling this at the start of a launch also clears
// it away.
void SynopsisButton::waitForChangeButton() {
    engine::Image* icon = downloadImageIcon.Get();
    if (!icon) return;
    if (engine::Sprite* sprite = Pause.Get()) {
        icon->SetSprite(sprite);
        // Follows the sprite change, because the new sprite may differ in size from the old one.
        icon->SetNativeSize();
    }
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    const bool media = bundle && !IsSceneType(bundle->ClassType());
    icon->gameObject()->SetActive(media);
}

void SynopsisButton::OnDownloadFailed(const std::string& id, const std::string& reason) {
    if (id != SelectedItemId()) return;
    downloadFailed = true;
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    RestorePage(bundle ? bundle->displayName : id, "the download failed: " + reason);
}

// key can be either name of the title, as the start may have used the fallback. A failure of some
// other scene leaves this page alone.
void SynopsisButton::OnSceneLoadFailed(const std::string& key, const std::string& reason) {
    const std::shared_ptr<QX::CatalogBundle>& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle || (bundle->customData.GetSceneName() != key && bundle->customData.GetSceneBundleName() != key)) return;
    sceneLoadFailed = true;
    RestorePage(bundle->displayName, key + " did not open: " + reason);
}

// ---- the continue question ----

void SynopsisButton::YesbuttonPressed() {
    ShowContinueQuestion(false);
    // A copy of the shared_ptr, so the bundle stays valid even if the selection changes while the
    // title is being started.
    const auto bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    switch (bundle->ClassType()) {
        case BundleType::Video:
            // The flag is set before the scene is loaded, so that it is in place when the next
            // scene runs. The scene-based cases below keep the same order with their own flags.
            DataManager::ContinueVideo = true;
            SoundsManager::PlayTapSound();
            if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) navigator->LoadScene("VideoLoader");
            break;
        case BundleType::Picture:
            DataManager::continue_Book = true;
            StartLaunch();
            break;
        case BundleType::Interactive:
            DataManager::continue_Interactive = true;
            StartLaunch();
            break;
        case BundleType::Games:
            DataManager::continue_Games = true;
            StartLaunch();
            break;
        case BundleType::Audio:
            // An audio book plays on this page without a scene change. Both flags are set before
            // the player initialises.
            yesContinue = true;
            continuePopUpAudio = true;
            if (AudioControllerClass* player = AudioControllerClass::instance.Get()) {
                player->initializAudioClass();
                player->Play();
            }
            break;
    }
}

// Starts the title from the beginning. It is the "no" answer and also the direct path of
// LoadVideoAndAudioScene for a title without a bookmark, where hiding the question has no effect.
void SynopsisButton::NoButtonPressed() {
    ShowContinueQuestion(false);
    const auto bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    switch (bundle->ClassType()) {
        case BundleType::Video:
            DataManager::ContinueVideo = false;
            SoundsManager::PlayTapSound();
            if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) navigator->LoadScene("VideoLoader");
            break;
        case BundleType::Picture:
            DataManager::continue_Book = false;
            StartLaunch();
            break;
        case BundleType::Interactive:
            DataManager::continue_Interactive = false;
            StartLaunch();
            break;
        case BundleType::Games:
            DataManager::continue_Games = false;
            StartLaunch();
            break;
        case BundleType::Audio:
            yesContinue = false;
            continuePopUpAudio = true;
            // Starting over means the first episode. The index lives in the shared bundle, so it
            // must be reset before the player initialises.
            bundle->customData.AudioEpisodeIndex = 0;
            if (AudioControllerClass* player = AudioControllerClass::instance.Get()) {
                player->initializAudioClass();
                player->Play();
            }
            break;
    }
}

// The audio book's question keeps its earlier names.
void SynopsisButton::ContinueYes() { YesbuttonPressed(); }
void SynopsisButton::ContinueNo() { NoButtonPressed(); }

// ---- videos and audio books ----

bool SynopsisButton::CheckifFileExists() const {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && AddressablesDownLoadManager::CheckIfDownloaded(bundle);
}

void SynopsisButton::LoadVideoAndAudioScene() {
    // Remembers that play was pressed, so that ResumeDownloadORPlayVideo can repeat the same
    // action once the connection question is answered.
    isPlay = true;
    if (Offline() && !CheckifFileExists()) {
        ShowNoInternetPopup();
        return;
    }
    // A bookmarked title asks first and starts from the answer handlers; any other one starts from
    // the beginning at once.
    if (SelectedIsBookmarked())
        ShowContinueQuestion(true);
    else
        NoButtonPressed();
}

void SynopsisButton::DownloadVideoORAudioFromDownloadButton() {
    // The download button needs a connection even for a file that exists, whereas play accepts a
    // downloaded file offline.
    isPlay = false;
    if (!Offline())
        PlayorPauseAudioandVideo();
    else
        ShowNoInternetPopup();
}

void SynopsisButton::PlayorPauseAudioandVideo() {
    // Either a connection or a local file is enough here; the popup appears when both are missing.
    if (!Offline() || CheckifFileExists()) {
        if (VideoDownloadAndSave* download = _videoDownloadAndSave.Get()) download->playandsaveVideo();
    } else {
        ShowNoInternetPopup();
    }
}

// Repeats the last press after the no-internet popup. isPlay tells which of the two buttons it
// was, and the repeated method checks the connection again.
void SynopsisButton::ResumeDownloadORPlayVideo() {
    if (isPlay)
        LoadVideoAndAudioScene();
    else
        DownloadVideoORAudioFromDownloadButton();
}

// The reported connection state is not used, because the retried action makes its own check and
// shows the popup again if need be.
void SynopsisButton::OnNoInternetYesClick(bool) {
    const auto bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    if (IsSceneType(bundle->ClassType())) {
        // A fresh start: the old client (and a launch it held) is dropped first.
        AddressablesDownLoadManager::RemoveAddressableClient(bundle->itemId);
        // LoadScene ignores a press while launching_ is set, so the retry would be swallowed
        // without this reset.
        launching_ = false;
        LoadScene();
    } else {
        pause = false;
        ResumeDownloadORPlayVideo();
    }
}

// ---- replay ----

void SynopsisButton::ReplayScene() {
    // Replays the selected title without the download steps or the continue question. The old
    // scene is unloaded before the new load is requested.
    const auto bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    try {
        if (bundle->ClassType() == BundleType::Picture) {
            // An open book is moved to one end before it is shown again: with 12 papers
            // currentPaper becomes 12 when isleft is set, and 0 otherwise.
            if (engine::PageCurlBook* book = engine::PageCurlBook::Current())
                book->currentPaper = book->isleft ? book->paperCount() : 0;
            DataManager::ShouldRemoveFilter = true;
        }
        if (AddressablesDownLoadManager* manager = AddressablesDownLoadManager::sharedInstance.Get())
            manager->UnloadScene();
        // Mirrors the fallback of LaunchSequence: the bundle name is tried when the scene name
        // throws. If that throws as well, the outer handler logs it and the page stays usable.
        try {
            StartSceneLoad(bundle->customData.GetSceneName());
        } catch (const std::exception& error) {
            engine::Debug::Log(std::string("Exception on replay scene is ") + error.what());
            StartSceneLoad(bundle->customData.GetSceneBundleName());
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("SynopsisButton: the replay failed: ") + error.what());
    }
}

// ---- the page ----

std::string SynopsisButton::ShortDescription(const std::string& text) {
    // The marker depends on the length of the full text in bytes, not on the shortened result, so
    // it tells that more text exists.
    std::string shown = DataManager::SetStringUptoHundredCharacters(text);
    if (text.size() > kMoreMarkerAfter) shown += kMoreMarker;
    return shown;
}

void SynopsisButton::showMoreText() {
    SoundsManager::PlayTapSound();
    SetActive(moreTextPage, true);
}

void SynopsisButton::BundleCheck() {
    // The layout creates a tile, and a second run would add another one beside it.
    if (layoutDone_) return;
    const auto bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return;
    // Set only once a bundle is known, so a call without a selection leaves the layout open for a
    // later call.
    layoutDone_ = true;
    const BundleType type = bundle->ClassType();
    const bool audio = type == BundleType::Audio;
    const bool video = type == BundleType::Video;
    // A scene-based title gets the combined button, a video gets separate download and play
    // buttons, and an audio book gets the download button with its episode list.
    SetActive(downloadandPlayButton, !audio && !video);
    SetActive(downloadButton, audio || video);
    SetActive(PlayButton, video);
    // The player is switched off for other types; for an audio book its state is left as it is.
    if (!audio) SetActive(audioPlayer, false);
    SetActive(listofAudioButton, audio);

    CatalogItemControllerScript* original = audio ? audioTileTemplate.Get() : tileTemplate.Get();
    engine::RectTransform* holder = audio ? audioPanel.Get() : parent.Get();
    // A missing template or holder costs the page its tile only; the texts below are still filled
    // in.
    if (original && holder) {
        if (CatalogItemControllerScript* made = engine::Instantiate(original, holder)) {
            made->gameObject()->SetActive(true);
            made->AssignComponents(bundle, false, 0);
            made->AssignLargeBorder(*bundle);
            if (!audio) made->ScaleMarkerBgIcon(0.6f, 0.6f);
            tile = engine::Ref<CatalogItemControllerScript>(made);
        }
    }
    if (engine::Text* title = buttonText.Get()) title->SetText(bundle->displayName);
    if (engine::Text* text = description.Get()) {
        text->SetText(ShortDescription(bundle->description));
        // The short description doubles as a button, which is disabled when there is no text to
        // show.
        if (auto* more = text->gameObject()->GetComponent<engine::Button>())
            more->SetInteractable(!bundle->description.empty());
    }
    if (engine::Text* text = pageDescription.Get()) text->SetText(bundle->description);
}

// ---- the enjoying popup ----

void SynopsisButton::TotalContent() {
    const std::shared_ptr<PlayerProfile> profile = PlayerDataManager::CurrentProfile();
    totalContent = profile && profile->playerAchievementsList ? profile->playerAchievementsList->ContentWatched() : 0;
    // An exact match, so the popup belongs to one particular count of watched titles and is not
    // offered at higher counts. The stored key rules out a second offer while the count stays the
    // same.
    if (totalContent != kEnjoyPopupAfter || engine::Preferences::HasKey(kEnjoyPopupKey)) return;
    // HasKey tests only whether the key exists, so the value 0 is enough. It is stored before the
    // popup is made.
    engine::Preferences::SetInt(kEnjoyPopupKey, 0);
    engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::EnjoyingZorlaPopUP, Popup.Get());
    if (!popup) return;
    if (auto* enjoy = popup->GetComponentInChildren<EnjoyingZorlaPopUp>()) {
        // Both handlers capture nothing, so they still work if the popup outlives this launcher.
        enjoy->OnComplete1 = [] { PopUpManagerScript::MakePopUp(PopUps::RatingPopUp); };
        enjoy->OnComplete2 = [] { PopUpManagerScript::MakePopUp(PopUps::FeedbackPopUp); };
    }
}
