/*
 * Drives the player of an audio book: a tap on play picks a downloaded file or a streaming
 * address, hands the whole episode list to QXBackgroundAudio, and the slider and time labels are
 * then polled from it each frame. The bundle's AudioEpisodeIndex is the shared cursor: the
 * player's callbacks move it, and the episode shown, its path and its title are derived from it
 * afterwards. Finished and half-heard episodes are written to the current profile, which decides
 * whether the continue question appears and when a title counts as heard. Awake claims the single
 * instance, Start subscribes, and OnDestroy saves before it destroys the player.
 */
#include "media/AudioControllerClass.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/RecommendationPanelScript.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/DownloadItemId.h"
#include "catalog/QueuedDownloadManager.h"
#include "catalog/VideoDownloadAndSave.h"
#include "framework/InternetChecker.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "framework/ZorlaAppManager.h"
#include "media/QXBackgroundAudio.h"
#include "media/audioListPrefab.h"
#include "menu/SynopsisButton.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// Passed with each AddBound in this class. Removal goes by owner through RemoveAllBound(this), so
// it does not depend on this value.
constexpr std::uintptr_t kPlayerTag = 36;
// In milliseconds, the unit in which positions, durations and SeekTo are handled here.
constexpr int kSkipMs = 30000;

// Presence of the key is what counts: an id stored with false still reads as held, so a mark has
// to be erased to be taken back. A map that was never created reads as empty.
bool Holds(const std::optional<std::map<std::string, bool>>& map, const std::string& id) {
    return map && map->count(id) > 0;
}

void RegisterMethods() {
    // Registered on first use rather than in a static initialiser, which a static library may drop. The
    // controls are callable by name so the scene's buttons can be wired to them.
    using A = AudioControllerClass;
    // The static makes the chain run once per process. The && stops at the first registration that
    // returns false, leaving the later names unregistered. The title check is in the list because
    // OnCurrentIndexUpdated invokes it by name.
    static const bool registered =
        engine::MethodRegistry::Register<A>(A::kTitleCheckMethod, &A::IncrementAudioBookCount) &&
        engine::MethodRegistry::Register<A>("onPlayCLick", &A::onPlayCLick) &&
        engine::MethodRegistry::Register<A>("forward30secs", &A::forward30secs) &&
        engine::MethodRegistry::Register<A>("back30sec", &A::back30sec) &&
        engine::MethodRegistry::Register<A>("OnPointerDown", &A::OnPointerDown) &&
        engine::MethodRegistry::Register<A>("OnPointerUp", &A::OnPointerUp);
    (void)registered;
}

// Whole seconds of position over whole seconds of duration; 0 when the duration is under a second.
float WholeSecondFraction(int positionMs, int durationMs) {
    // Both sides are cut to whole seconds, so the fraction reaches exactly 1 during the last
    // partial second: 180,100 of 180,900 ms gives 180/180, while 179,900 gives 179/180. Play and
    // RecommendationCheckFromPlugin test for that exact end.
    const int duration = durationMs / 1000;
    if (duration <= 0) return 0.0f;
    return static_cast<float>(positionMs / 1000) / static_cast<float>(duration);
}

}  // namespace

AudioControllerClass::AudioControllerClass() { RegisterMethods(); }

// ---- helpers ----

bool AudioControllerClass::SelectedIsAudio() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->ClassType() == BundleType::Audio;
}

std::shared_ptr<QX::CatalogBundle> AudioControllerClass::Bundle() { return DataControllerSynopsisScene::catalogBundle; }

// Gives a borrowed pointer, or null when no profile list is loaded or the index lies outside it.
// Callers have to test it before touching the saved state.
PlayerProfile* AudioControllerClass::CurrentProfile() {
    auto& list = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}

bool AudioControllerClass::Offline() { return InternetChecker::InternetReachability() == 0; }

// The instance is tested first, so IsPlaying is not asked before a player exists.
bool AudioControllerClass::SoundPlaying() {
    return QXBackgroundAudio::sharedInstance && QXBackgroundAudio::IsPlaying();
}

int AudioControllerClass::EpisodeCount() const {
    const auto bundle = Bundle();
    return bundle ? static_cast<int>(bundle->items.size()) : 0;
}

// True also proves that the profile, its UserState and catalogItem exist. Update relies on this
// when it reads them without testing again.
bool AudioControllerClass::HalfwayHoldsCurrent() const {
    const PlayerProfile* profile = CurrentProfile();
    return profile && profile->UserState && catalogItem && Holds(profile->UserState->Halfway, catalogItem->itemId);
}

// The button shows what a tap would do next, so the pause sprite belongs to running sound and the
// play sprite to silence.
void AudioControllerClass::ShowSprite(bool playing) {
    if (engine::Image* image = audioplayerImage.Get()) image->SetSprite(playing ? pause.Get() : play.Get());
}

void AudioControllerClass::SetControlsInteractable(bool interactable) {
    if (engine::Slider* slider = audioPlayerSlider.Get()) slider->SetInteractable(interactable);
    if (engine::Button* button = RewindButton.Get()) button->SetInteractable(interactable);
    if (engine::Button* button = ForwardButton.Get()) button->SetInteractable(interactable);
}

void AudioControllerClass::DestroyRecommendationPanel() {
    if (engine::GameObject* panel = engine::GameObject::FindWithTag(kRecommendationTag)) engine::Object::Destroy(panel);
}

// The id becomes part of a file name, so one that fails the check yields an empty path instead of
// a location built from it.
std::string AudioControllerClass::LocalPathOf(const QX::CatalogItem& episode) {
    if (!DownloadItemId::CheckSafe(episode.itemId, "AudioControllerClass")) return {};
    return VideoDownloadAndSave::GetFilePath(episode.itemId + ".mp3", BundleType::Audio);
}

// Each episode carries two addresses, and the app's music setting is read at the time of the call.
// A list built earlier keeps the addresses of the old setting until SetAudioPlayer runs again.
std::string AudioControllerClass::UrlOf(const QX::CatalogItem& episode) {
    return ZorlaAppManager::MusicStatus() == MusicStatus::Off ? episode.customData.musicDisabledUrl
                                                              : episode.customData.musicEnabledUrl;
}

// Needs three things at once: an id usable as a file name, a row for this account and profile, and
// the file itself on disk. A row whose file was deleted therefore falls back to streaming.
bool AudioControllerClass::IsEpisodeDownloaded(const QX::CatalogItem& episode) {
    if (!DownloadItemId::IsSafeFileName(episode.itemId)) return false;
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    // Without an account or email the lookup runs with an empty email instead of being skipped.
    const std::string email = account && account->email ? *account->email : std::string();
    auto rows = DatabaseManager::GetDownloadedCatalogBundle(email, PlayerDataManager::CurrentPlayerProfileIndex);
    if (!rows) return false;
    if (std::find(rows->begin(), rows->end(), episode.itemId) == rows->end()) return false;
    // With the error code overload a file system error reads as not downloaded instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(LocalPathOf(episode), ec);
}

std::string AudioControllerClass::TimeConversionAudioStreaming(long long milliseconds) {
    // Negative input shows as zero, and hours wrap at a day: 3,725,000 ms gives 01:02:05, while
    // 90,000,000 ms (25 hours) gives 01:00:00.
    const long long total = std::max(0LL, milliseconds) / 1000;
    return fmt::format("{:02}:{:02}:{:02}", (total / 3600) % 24, (total / 60) % 60, total % 60);
}

// ---- shared steps ----

std::shared_ptr<QX::CatalogItem> AudioControllerClass::AssignAudioEpisodeCatalogItem() {
    const auto bundle = Bundle();
    // The empty case has to leave first, because the clamp below needs an upper bound that is not
    // under zero.
    if (!bundle || bundle->items.empty()) return nullptr;
    // Only the local copy is clamped. With 5 items a stored index of 7 selects item 4 while
    // AudioEpisodeIndex stays 7, which RecommendationCheckFromPlugin needs in order to see that
    // the list has ended.
    const int index = std::clamp(bundle->customData.AudioEpisodeIndex, 0, static_cast<int>(bundle->items.size()) - 1);
    DataControllerSynopsisScene::catalogitem = bundle->items[static_cast<std::size_t>(index)];
    // Raised after the shared catalogitem is replaced, so listeners that read it see the new
    // episode.
    audioListPrefab::CheckCurrentAudioEpisode.Invoke();
    return DataControllerSynopsisScene::catalogitem;
}

// Besides answering, refreshes streamingCheck, which decides whether being offline matters to
// Update and ChangeSprite. Having no current episode counts as streaming.
bool AudioControllerClass::CheckifFileExists() {
    const bool downloaded = catalogItem && IsEpisodeDownloaded(*catalogItem);
    streamingCheck = !downloaded;
    return downloaded;
}

// Looks at the database and disk on each call, so a download that finishes between two calls
// changes the result from an address to a file path. A null episode gives an empty string.
std::string AudioControllerClass::getPathofAudio(const std::shared_ptr<QX::CatalogItem>& episode) {
    if (!episode) return {};
    if (IsEpisodeDownloaded(*episode)) return LocalPathOf(*episode);
    return UrlOf(*episode);
}

// The episode's own name is used only once the bundle is flagged as episodic; otherwise the first
// item's name stands for the title. The result is also kept in name, which Play hands to the
// player.
void AudioControllerClass::SetText(const std::shared_ptr<QX::CatalogItem>& episode) {
    const auto bundle = Bundle();
    std::string shown;
    if (bundle && bundle->customData.AudioEpisode && episode)
        shown = episode->displayName;
    else if (bundle && !bundle->items.empty() && bundle->items.front())
        shown = bundle->items.front()->displayName;
    if (engine::Text* label = audioPlayerTitleText.Get()) label->SetText(shown);
    name = shown;
}

void AudioControllerClass::SetAudioPlayer() {
    // Both lists are rebuilt from nothing, so repeated calls do not pile up entries.
    pathList.clear();
    nameList.clear();
    const auto bundle = Bundle();
    if (!bundle) return;
    for (std::size_t i = 0; i < bundle->items.size(); ++i) {
        // Reaching a second item is what marks a bundle as episodic. On the first pass item 0 is
        // named before the flag is set, which changes nothing, since the fallback name is that of
        // item 0 itself.
        if (i == 1) bundle->customData.AudioEpisode = true;
        const auto& episode = bundle->items[i];
        // An entry is added even when the path is empty, so positions in pathList and nameList
        // match the bundle's item indexes. The player reports its progress by such an index.
        pathList.push_back(getPathofAudio(episode));
        const auto& first = bundle->items.front();
        nameList.push_back(bundle->customData.AudioEpisode && episode ? episode->displayName
                                                                      : (first ? first->displayName : std::string()));
    }
    // Play passes these two texts on as they are, so a change to the bundle, the downloads or the
    // music setting reaches the player only after this method has run again.
    json = nlohmann::json(pathList).dump();
    nameListJson = nlohmann::json(nameList).dump();
}

// Builds the same list of sources for a bundle of the caller's choice without touching pathList or
// json. It can still set the AudioEpisode flag on the bundle passed in.
std::string AudioControllerClass::GetPathLists(const std::shared_ptr<QX::CatalogBundle>& bundle) {
    std::vector<std::string> sources;
    if (bundle) {
        for (std::size_t i = 0; i < bundle->items.size(); ++i) {
            if (i == 1) bundle->customData.AudioEpisode = true;
            sources.push_back(getPathofAudio(bundle->items[i]));
        }
    }
    return nlohmann::json(sources).dump();
}

// ---- called by other screens ----

void AudioControllerClass::initializAudioClass() {
    // With isPlaying and streamBtnClick both down, the next Play builds a new player instead of
    // resuming or pausing the old one.
    isPlaying = false;
    pauseBGAudio = false;
    streamBtnClick = false;
    InitializeAudioEpisode();
    SetAudioPlayer();
}

void AudioControllerClass::InitializeAudioEpisode() {
    // Comes first because the path and the title text below are taken from catalogItem.
    catalogItem = AssignAudioEpisodeCatalogItem();
    path = getPathofAudio(catalogItem);
    const auto bundle = Bundle();
    imageTitle = bundle ? bundle->itemId : std::string();
    // The picture belongs to the title, not the episode, so its name comes from the bundle's id.
    // An id unfit as a file name gives an empty path.
    imagePath =
        DownloadItemId::IsSafeFileName(imageTitle)
            ? (std::filesystem::path(engine::Application::PersistentDataPath()) / "Images" / (imageTitle + ".png"))
                  .string()
            : std::string();
    SetText(catalogItem);
}

float AudioControllerClass::GetTime() {
    const float time = WholeSecondFraction(GetCurrentPosition(), GetDuration());
    engine::Debug::Log(fmt::format("AudioControllerClass: time {}", time));
    return time;
}

int AudioControllerClass::GetCurrentPosition() { return QXBackgroundAudio::GetCurrentPosition(); }

int AudioControllerClass::GetDuration() { return QXBackgroundAudio::GetDuration(); }

std::string AudioControllerClass::GetItemId() const { return catalogItem ? catalogItem->itemId : std::string(); }

// ---- life cycle ----

void AudioControllerClass::Awake() {
    // An instance already waiting to be destroyed does not count, so a new scene's player can take
    // over while the old one is going away.
    if (AudioControllerClass* other = instance.Get(); other && other != this && !other->IsDestroyPending()) {
        engine::Debug::Log("AudioControllerClass: another player is live; destroying this one");
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<AudioControllerClass>(this);
}

void AudioControllerClass::Start() {
    // Leaves started_ false for a title that is not audio and for a duplicate that Awake is
    // destroying. The later life cycle methods then neither save a position nor stop the shared
    // player.
    if (!SelectedIsAudio() || instance.Get() != this) return;
    started_ = true;
    InternetChecker::OnInternetStatusUpdated.AddBound(this, kPlayerTag,
                                                      [this](bool online) { OnYesButtonInternetClick(online); });
    if (SceneSwitcher* switcher = SceneSwitcher::instance.Get())
        if (engine::GameObject* overlay = switcher->loadingContentLoading.Get(); overlay && overlay->activeSelf())
            overlay->SetActive(false);
    // The controls stay disabled until Play or PlaynextEpisode enables them.
    SetControlsInteractable(false);
    // A button assigned in the scene wins; the lookup on AudioButtonObj only fills in when none is
    // set.
    if (engine::GameObject* object = AudioButtonObj.Get(); object && !AudioPlaybutton)
        AudioPlaybutton = engine::Ref<engine::Button>(object->GetComponent<engine::Button>());
    RecommendationPanelScript::ReplayPressed.AddBound(this, kPlayerTag, [this] { OnReplay(); });
    // The popup's argument is ignored: its yes button is handled as a return of the connection.
    NoInternetPopUpScript::OnInternetYesButtonClick.AddBound(this, kPlayerTag,
                                                             [this](bool) { OnYesButtonInternetClick(true); });
    QXBackgroundAudio::Initialize();
    InitializeAudioEpisode();
    // Must follow InitializeAudioEpisode, because the answer depends on catalogItem.
    continuepopupflag = HalfwayHoldsCurrent();
    SubscribeBridge();
    SetAudioPlayer();
    subscribed_ = true;
}

// The pause callback is bound here, apart from the three in InitializeMethods. UnInitializeMethods
// therefore leaves it in place, and UnsubscribeAll removes it separately.
void AudioControllerClass::SubscribeBridge() {
    InitializeMethods();
    QXBackgroundAudio::OnUpdatedPauseState.AddBound(this, kPlayerTag, [this](bool paused) { ChangeSprite(paused); });
}

void AudioControllerClass::InitializeMethods() {
    QXBackgroundAudio::OnComplete.AddBound(this, kPlayerTag, [this] { OnPlayComplete(); });
    QXBackgroundAudio::onIndexChangeAction.AddBound(
        this, kPlayerTag, [this](int index, bool valid) { OnCurrentIndexUpdated(index, valid); });
    QXBackgroundAudio::OnSeekComplete.AddBound(this, kPlayerTag, [this](int value) { OnSeekComplete(value); });
}

void AudioControllerClass::UnInitializeMethods() {
    QXBackgroundAudio::OnComplete.RemoveAllBound(this);
    QXBackgroundAudio::onIndexChangeAction.RemoveAllBound(this);
    QXBackgroundAudio::OnSeekComplete.RemoveAllBound(this);
}

// The counterpart of the bindings made in Start and SubscribeBridge. Their lambdas capture this,
// so a binding added there needs its removal here.
void AudioControllerClass::UnsubscribeAll() {
    InternetChecker::OnInternetStatusUpdated.RemoveAllBound(this);
    NoInternetPopUpScript::OnInternetYesButtonClick.RemoveAllBound(this);
    RecommendationPanelScript::ReplayPressed.RemoveAllBound(this);
    QXBackgroundAudio::OnUpdatedPauseState.RemoveAllBound(this);
    UnInitializeMethods();
}

void AudioControllerClass::OnDestroy() {
    // Checked so that a duplicate being destroyed does not clear the reference to the live player.
    const bool wasInstance = instance.Get() == this;
    if (wasInstance) instance = {};
    if (!started_) return;
    UnsubscribeAll();
    // Saving and the stop event both read the position from QXBackgroundAudio, so they have to
    // come before Destroy.
    saveAudioState();
    continuepopupflag = true;
    SendContentStop();
    if (auto destroyed = QXBackgroundAudio::Destroy(); !destroyed)
        engine::Debug::LogWarning("AudioControllerClass: " + destroyed.error());
}

// Saves on losing and on gaining focus. On return it also checks whether the list ended while the
// app was out of sight.
void AudioControllerClass::OnApplicationFocus(bool focused) {
    if (!started_) return;
    saveAudioState();
    if (focused) RecommendationCheckFromPlugin();
}

void AudioControllerClass::OnApplicationPause(bool paused) {
    if (started_ && paused) saveAudioState();
}

void AudioControllerClass::OnApplicationQuit() {
    if (started_) saveAudioState();
}

// ---- per frame ----

void AudioControllerClass::Update() {
    if (!started_) return;
    const bool playing = SoundPlaying();
    if (playing) {
        // Adds up the time sound was really heard, pauses excluded. ContentStopEvent reports it.
        contentDuration += engine::Time::deltaTime();
        DestroyRecommendationPanel();
    }
    // While slide is set the slider must not be overwritten. Without sound the last measured
    // totalDuration stays, and saving still uses it.
    if (slide || !playing) return;
    totalDuration = QXBackgroundAudio::GetDuration();
    if (engine::Text* label = totalTime.Get()) label->SetText(TimeConversionAudioStreaming(totalDuration));
    if (Offline() && streamingCheck) {
        // The flag keeps this to one message per offline spell instead of one per frame.
        if (!offlineLogged_) engine::Debug::Log("AudioControllerClass: offline while streaming; the slider waits");
        offlineLogged_ = true;
        return;
    }
    offlineLogged_ = false;
    // After a lost connection the position is restored by OnYesButtonInternetClick, so the first
    // frame skips the jump to the stored halfway point.
    if (noInternetResume) {
        noInternetResume = false;
    } else if (SynopsisButton::yesContinue && HalfwayHoldsCurrent()) {
        // Cleared before seeking, or each following frame would jump back to the stored position.
        SynopsisButton::yesContinue = false;
        const PlayerProfile* profile = CurrentProfile();
        const auto& audio = profile->UserState->Audio;
        if (audio && audio->count(catalogItem->itemId)) QXBackgroundAudio::SeekTo(audio->at(catalogItem->itemId));
    }
    const int position = GetCurrentPosition();
    // Set without notifying, so this polling is not taken for the user moving the slider.
    if (engine::Slider* slider = track.Get())
        slider->SetValueWithoutNotify(WholeSecondFraction(position, totalDuration));
    // The integer division sends whole seconds: 12,900 ms arrives as 12.
    OnAudioUpdate.Invoke(static_cast<float>(position / 1000));
    if (engine::Text* label = runningText.Get()) label->SetText(TimeConversionAudioStreaming(position));
}

// ---- controls ----

void AudioControllerClass::onPlayCLick() {
    if (!SelectedIsAudio()) return;
    const bool downloaded = CheckifFileExists();
    if (downloaded) {
        startType = "Downloaded";
    } else {
        InternetChecker::RegisterForInternetConnectivityCallbacks();
        startType = "Streaming";
    }
    // Set even when the offline test below stops the tap, because OnYesButtonInternetClick acts on
    // a returning connection only if play was pressed.
    if (SynopsisButton* launcher = SynopsisButton::instance.Get()) launcher->isPlay = true;
    if (Offline() && !downloaded) return;
    // A raised flag is used up by one tap, which ends here. The next tap goes on to Play.
    if (continuepopupflag) {
        continuepopupflag = false;
        if (HalfwayHoldsCurrent()) ShowContinueQuestion();
        return;
    }
    Play();
}

void AudioControllerClass::ShowContinueQuestion() {
    // The button wired in the scene is preferred to the shared instance. If neither offers a
    // popup, sound starts at once so the tap is not lost.
    SynopsisButton* launcher = _synopsisButton.Get();
    if (!launcher) launcher = SynopsisButton::instance.Get();
    if (launcher && launcher->ContinuesDataPopUp) {
        launcher->ContinuesDataPopUp->SetActive(true);
    } else {
        engine::Debug::LogWarning("AudioControllerClass: no continue question in the scene; playing from the start");
        Play();
    }
}

// One method for start, pause and resume. streamBtnClick means sound is running, isPlaying that a
// loaded player can be resumed. From both false, the first call builds a player and raises
// streamBtnClick, the second pauses and raises isPlaying, and the third resumes.
void AudioControllerClass::Play() {
    DestroyRecommendationPanel();
    // True only with the slider exactly at its end: at 180,000 ms a value of 1 matches and 179/180
    // does not. A finished episode then starts over instead of ending again at once.
    if (engine::Slider* slider = track.Get();
        slider && totalDuration > 0 &&
        slider->value() * static_cast<float>(totalDuration) == static_cast<float>(totalDuration))
        QXBackgroundAudio::SeekTo(0);
    if (streamBtnClick) {
        OnAudioTrackPause.Invoke();
        SetControlsInteractable(false);
        ShowSprite(false);
        pauseBGAudio = false;
        isPlaying = true;
        streamBtnClick = false;
        QXBackgroundAudio::Pause();
        return;
    }
    ShowSprite(true);
    pauseBGAudio = true;
    streamBtnClick = true;
    if (isPlaying) {
        QXBackgroundAudio::Resume();
        SendContentPlay();
    } else {
        // Asked again here because callers other than onPlayCLick reach this point, and
        // streamingCheck must match the source about to be played.
        const bool isLocal = CheckifFileExists();
        // A failure to destroy the old player is logged and does not stop the new one from
        // starting.
        if (auto destroyed = QXBackgroundAudio::Destroy(); !destroyed)
            engine::Debug::Log("AudioControllerClass: " + destroyed.error());
        QXBackgroundAudio::Initialize();
        // A new player is a new hearing: the end may be reported once more, and SaveAudioBook may
        // store positions again.
        backgroundEndReported_ = false;
        titleFinished_ = false;
        SendContentPlay();
        const auto bundle = Bundle();
        // The player receives the whole list and the starting index, so it can move on by itself
        // and report that through onIndexChangeAction.
        QXBackgroundAudio::Play(isLocal, getPathofAudio(catalogItem), name, imagePath, imageTitle, json, nameListJson,
                                static_cast<int>(pathList.size()), bundle ? bundle->customData.AudioEpisodeIndex : 0);
        DestroyRecommendationPanel();
        OnAudioTrackReady.Invoke(name);
    }
    SetControlsInteractable(true);
    OnAudioTrackPlay.Invoke();
}

void AudioControllerClass::forward30secs() {
    if (SoundsManager::generalAudioData) SoundsManager::SetEffectsAudioFile(SoundsManager::generalAudioData->Tap.Get());
    const int position = GetCurrentPosition();
    // With 180,000 ms in total, 100,000 moves to 130,000, while 160,000 would pass the end and
    // goes to 180,000 with the forward button disabled. Requiring a position of at least 1 keeps a
    // player that has not begun from jumping to its end.
    if (position + kSkipMs < totalDuration) {
        QXBackgroundAudio::SeekTo(position + kSkipMs);
    } else if (position >= 1 && position + kSkipMs > totalDuration) {
        QXBackgroundAudio::SeekTo(totalDuration);
        if (engine::Button* button = ForwardButton.Get()) button->SetInteractable(false);
    }
}

void AudioControllerClass::back30sec() {
    if (SoundsManager::generalAudioData) SoundsManager::SetEffectsAudioFile(SoundsManager::generalAudioData->Tap.Get());
    // Stops at the start: 12,000 ms would give -18,000 and seeks to 0.
    const int target = GetCurrentPosition() - kSkipMs;
    QXBackgroundAudio::SeekTo(target > 0 ? target : 0);
}

void AudioControllerClass::OnPointerUp() {
    engine::Slider* slider = track.Get();
    if (slider && audioPlayerSlider && audioPlayerSlider->interactable() && SoundPlaying())
        onPointerClick(slider->value());
    // Cleared whether or not a seek was made; while it stays set, Update leaves the slider and
    // both time labels alone.
    slide = false;
}

void AudioControllerClass::onPointerClick(float value) {
    // The slider holds a fraction of the duration: 0.25 of 180,000 ms seeks to 45,000.
    QXBackgroundAudio::SeekTo(static_cast<int>(static_cast<float>(GetDuration()) * value));
}

void AudioControllerClass::SetPLayButtonTrue() {
    if (engine::Button* button = AudioPlaybutton.Get(); button && !button->interactable())
        button->SetInteractable(true);
}

void AudioControllerClass::SetCurrentEpisodeIndex() {
    const int index = QXBackgroundAudio::CurrentEpisodeIndex();
    if (const auto bundle = Bundle()) bundle->customData.AudioEpisodeIndex = index;
    engine::Debug::Log(fmt::format("AudioControllerClass: episode index {}", index));
}

// Skips the continue question and makes the next Play resume the loaded player rather than build
// one.
void AudioControllerClass::ResumeFromPoint() {
    continuepopupflag = false;
    isPlaying = true;
}

// The argument says whether the episode is now on disk, the opposite of streamingCheck. The path
// is looked up afresh to match.
void AudioControllerClass::UpdateStreaming(bool value) {
    streamingCheck = !value;
    path = getPathofAudio(catalogItem);
}

void AudioControllerClass::NoInternetResumeAudio() {
    const int position = QXBackgroundAudio::GetCurrentPosition();
    // A position of -1 is not stored, so the last known one survives. The seek after reconnecting
    // skips that same value.
    if (position != -1) CurrentAudioPosition = position;
}

void AudioControllerClass::SpawnInternetPopUp() {
    // The tag search keeps repeated calls from stacking popups.
    if (engine::GameObject::FindWithTag(kNoInternetPopUpTag)) return;
    if (engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::NoInternetPopUp))
        InternetPopUp = engine::Ref<engine::GameObject>(popup);
}

void AudioControllerClass::DeleteInternetPopUp() {
    if (engine::GameObject* popup = InternetPopUp.Get()) engine::Object::Destroy(popup);
}

// ---- handlers ----

void AudioControllerClass::OnYesButtonInternetClick(bool online) {
    if (!SelectedIsAudio()) return;
    SynopsisButton* launcher = SynopsisButton::instance.Get();
    // Changes of connection are ignored until the user has pressed play, so sound does not start
    // by itself when the screen opens.
    if (!launcher || !launcher->isPlay) return;
    QueuedDownloadManager* downloads = QueuedDownloadManager::sharedInstance.Get();
    if (online) {
        if (downloads) downloads->DeleteNointernetPopUp();
        // Both flags go down so that Play builds a new player. The source may have changed from an
        // address to a file in the meantime.
        isPlaying = false;
        streamBtnClick = false;
        CheckifFileExists();
        path = getPathofAudio(catalogItem);
        QXBackgroundAudio::Initialize();
        if (continuepopupflag) {
            continuepopupflag = false;
            if (HalfwayHoldsCurrent()) ShowContinueQuestion();
        } else {
            Play();
        }
        // Has to follow Play, because the player built there starts without the remembered
        // position.
        if (CurrentAudioPosition != -1) QXBackgroundAudio::SeekTo(CurrentAudioPosition);
        isPlaying = false;
        engine::Debug::Log(
            fmt::format("AudioControllerClass: online again; playing on at {} ms", CurrentAudioPosition));
    } else {
        if (downloads) downloads->SpawnInternetPopUp();
        noInternetResume = true;
        if (engine::Slider* slider = audioPlayerSlider.Get()) slider->SetInteractable(false);
        ShowSprite(false);
        QXBackgroundAudio::Pause();
        // Read while the paused player is still loaded; the online branch seeks back to this
        // value.
        NoInternetResumeAudio();
        isPlaying = false;
        engine::Debug::Log(fmt::format("AudioControllerClass: offline; paused at {} ms", CurrentAudioPosition));
    }
}

// Follows pauses and resumes reported by the player, not just taps on this screen. Copying the
// state into streamBtnClick keeps the next Play from pausing silent sound or resuming running
// sound.
void AudioControllerClass::ChangeSprite(bool isPaused) {
    // Leaves the sprite and flags as the offline handling set them.
    if (Offline() && streamingCheck) {
        engine::Debug::Log("AudioControllerClass: No internet");
        return;
    }
    if (isPaused) {
        ShowSprite(false);
        streamBtnClick = false;
    } else {
        ShowSprite(true);
        streamBtnClick = true;
        DestroyRecommendationPanel();
    }
    isPlaying = true;
}

void AudioControllerClass::OnReplay() {
    // Set before initializAudioClass, which picks the episode by this index.
    if (const auto bundle = Bundle()) bundle->customData.AudioEpisodeIndex = 0;
    initializAudioClass();
    Play();
    if (SceneSwitcher* switcher = SceneSwitcher::instance.Get())
        if (engine::GameObject* overlay = switcher->loadingContentLoading.Get()) overlay->SetActive(false);
}

// ---- bookkeeping ----

void AudioControllerClass::OnPlayComplete() {
    // Marked before counting, because IncrementAudioBookCount looks for a mark on each episode,
    // this one included.
    AddCompletedSingleEpisode(catalogItem);
    IncrementAudioBookCount();
    const auto bundle = Bundle();
    if (!bundle) return;
    // With 3 episodes, finishing index 1 moves on to 2, while finishing index 2 gives 3, which is
    // past the list, and leads to the recommendation.
    const int next = bundle->customData.AudioEpisodeIndex + 1;
    if (next < EpisodeCount()) {
        bundle->customData.AudioEpisodeIndex = next;
        PlaynextEpisode(bundle->items[static_cast<std::size_t>(next)]);
    } else {
        FireRecommendationFromPlayComplete();
    }
}

void AudioControllerClass::OnCurrentIndexUpdated(int index, bool) {
    const auto bundle = Bundle();
    if (!bundle) return;
    // The old index is read before it is overwritten, since it tells which episode was just left
    // and has to be marked finished.
    const int old = bundle->customData.AudioEpisodeIndex;
    if (old >= 0 && old < EpisodeCount()) AddCompletedSingleEpisode(bundle->items[static_cast<std::size_t>(old)]);
    // Stored without a range check on purpose of the end test: with 3 episodes, an index of 3 is
    // how RecommendationCheckFromPlugin recognises that the list ran out.
    bundle->customData.AudioEpisodeIndex = index;
    // The title count runs later, by its registered name, so it sees catalogItem as set by
    // PlaynextEpisode below.
    Invoke(kTitleCheckMethod, 0.5f);
    QXBackgroundAudio::SeekTo(0);
    if (index >= 0 && index < EpisodeCount()) {
        PlaynextEpisode(bundle->items[static_cast<std::size_t>(index)]);
    } else if (index >= EpisodeCount() && totalDuration > 0) {
        // The list ended out of sight: the last episode was heard to its end. Its last frames read a whole
        // second short of the duration, so the slider is put at the end the end check looks for.
        if (engine::Slider* slider = track.Get()) slider->SetValueWithoutNotify(1.0f);
        // The label is set along with the slider, because Update no longer refreshes either once
        // the sound has stopped.
        if (engine::Text* label = runningText.Get()) label->SetText(TimeConversionAudioStreaming(totalDuration));
    }
}

void AudioControllerClass::AddCompletedSingleEpisode(const std::shared_ptr<QX::CatalogItem>& episode) {
    PlayerProfile* profile = CurrentProfile();
    if (!episode || !profile) {
        engine::Debug::LogWarning("AudioControllerClass: no episode or profile to mark finished");
        return;
    }
    if (!profile->UserState) profile->UserState.emplace();
    if (!profile->UserState->IsCompleted) profile->UserState->IsCompleted.emplace();
    // Emplace leaves an existing entry alone, so marking the same episode twice is harmless.
    // UserState keeps the lasting record, while the BookMark entry is cleared when the title is
    // counted.
    profile->UserState->IsCompleted->emplace(episode->itemId, true);
    if (!profile->BookMark) profile->BookMark.emplace();
    if (!profile->BookMark->IsCompleted) profile->BookMark->IsCompleted.emplace();
    profile->BookMark->IsCompleted->emplace(episode->itemId, true);
    PlayerDataManager::SetCurrentPlayerProfileData();
}

// Starts no sound: it moves the screen's state, path and title to an episode the player is to play
// or already plays.
void AudioControllerClass::PlaynextEpisode(const std::shared_ptr<QX::CatalogItem>& episode) {
    SetControlsInteractable(true);
    if (const auto bundle = Bundle()) bundle->customData.AudioEpisode = true;
    pauseBGAudio = false;
    DataControllerSynopsisScene::catalogitem = episode;
    // Selects again by AudioEpisodeIndex and replaces the item assigned above, so callers have to
    // set the index first.
    catalogItem = AssignAudioEpisodeCatalogItem();
    path = getPathofAudio(catalogItem);
    SetText(catalogItem);
}

void AudioControllerClass::IncrementAudioBookCount() {
    const auto bundle = Bundle();
    PlayerProfile* profile = CurrentProfile();
    if (!bundle || !profile || bundle->items.empty()) return;
    if (!profile->UserState) profile->UserState.emplace();
    if (!profile->BookMark) profile->BookMark.emplace();
    // These references are taken after the emplace calls above, which make the objects they point
    // into.
    auto& completed = profile->UserState->IsCompleted;
    auto& marks = profile->BookMark->IsCompleted;
    // Worked out before the last episode's bookmark is erased below. Checked afterwards, that
    // erased mark would keep the title from being counted.
    bool allDone = true;
    for (const auto& episode : bundle->items)
        if (!episode || !Holds(completed, episode->itemId) || !Holds(marks, episode->itemId)) allDone = false;
    const auto& last = bundle->items.back();
    if (last && Holds(completed, last->itemId) && Holds(marks, last->itemId) && catalogItem &&
        catalogItem->itemId == last->itemId) {
        engine::Debug::Log("Last Track " + last->displayName + " Finished");
        // Safe to dereference because Holds has just found the id in this map.
        marks->erase(last->itemId);
        if (RecommendationCheckFromPlugin()) ShowSprite(false);
    }
    if (!allDone) return;
    // Tells SaveAudioBook not to bookmark the title again until Play starts a new player.
    titleFinished_ = true;
    if (!profile->playerAchievementsList) profile->playerAchievementsList.emplace();
    ++profile->playerAchievementsList->Audio;
    continuepopupflag = false;
    OnAudioTrackFinished.Invoke();
    // Only the bookmarks go; UserState keeps its completed entries. After episodes a, b and c are
    // counted once, the title counts again only when all three have new bookmarks.
    if (marks)
        for (const auto& episode : bundle->items)
            if (episode) marks->erase(episode->itemId);
    engine::Debug::Log(fmt::format("AudioControllerClass: \"{}\" finished; {} audio books", bundle->displayName,
                                   profile->playerAchievementsList->Audio));
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void AudioControllerClass::FireRecommendationFromPlayComplete() {
    // Sound still running means the list has not really ended, so nothing is announced.
    if (SoundPlaying()) return;
    AudioCompleteRecommendationAction.Invoke();
    ShowSprite(false);
    // Reset so that a later reconnect does not seek back to the end of the finished episode.
    CurrentAudioPosition = 0;
    streamBtnClick = false;
    // Leaves the slider exactly at its end, which makes the next Play rewind to the start.
    if (engine::Slider* slider = track.Get()) slider->SetValueWithoutNotify(1.0f);
    if (engine::Text* label = runningText.Get()) label->SetText(TimeConversionAudioStreaming(totalDuration));
}

bool AudioControllerClass::RecommendationCheckFromPlugin() {
    const auto bundle = Bundle();
    if (!bundle || bundle->items.empty()) return false;
    // Passes only when the index lies beyond the last episode, for instance 3 in a list of 3.
    // OnCurrentIndexUpdated stores such a value when the player runs off the list.
    if (bundle->customData.AudioEpisodeIndex < EpisodeCount()) return false;
    const auto& last = bundle->items.back();
    if (!last || !catalogItem || catalogItem->itemId != last->itemId) return false;
    engine::Slider* slider = track.Get();
    const float value = slider ? slider->value() : 0.0f;
    // The slider has to be exactly at its end, where OnCurrentIndexUpdated puts it. A missing
    // slider reads as 0 and fails.
    if (totalDuration <= 0 || value * static_cast<float>(totalDuration) != static_cast<float>(totalDuration))
        return false;
    // Regaining focus can bring control here repeatedly, so an end already announced is not
    // announced again until Play builds a new player.
    if (backgroundEndReported_) return false;
    if (PlayerProfile* profile = CurrentProfile(); profile && profile->BookMark && profile->UserState) {
        auto& marks = profile->BookMark->IsCompleted;
        if (Holds(marks, last->itemId) && Holds(profile->UserState->IsCompleted, last->itemId)) {
            engine::Debug::Log("Last Track " + last->displayName + " Finished from BG");
            marks->erase(last->itemId);
        }
    }
    // If sound is running, the flag stays down and a later call can still announce the end, though
    // this one returns true as well.
    if (!SoundPlaying()) {
        backgroundEndReported_ = true;
        AudioCompleteRecommendationAction.Invoke();
    }
    CurrentAudioPosition = 0;
    streamBtnClick = false;
    return true;
}

// The profile is stored even when SaveAudioBook leaves early, so marks changed elsewhere are
// written too.
void AudioControllerClass::saveAudioState() {
    SaveAudioBook();
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void AudioControllerClass::SaveAudioBook() {
    PlayerProfile* profile = CurrentProfile();
    if (!catalogItem || !profile) return;
    const std::string& id = catalogItem->itemId;
    const int position = GetCurrentPosition();
    // This value is treated as no usable position, and the method leaves before anything stored is
    // changed.
    if (position == -10) return;
    // Nothing played long enough to measure: keep what is stored.
    if (totalDuration / 1000 <= 0) return;
    // The title was finished and its bookmarks cleared; saving at its end must not bookmark it again.
    if (titleFinished_) return;
    if (!profile->UserState) profile->UserState.emplace();
    ::UserState& state = *profile->UserState;
    if (!state.Audio) state.Audio.emplace();
    (*state.Audio)[id] = position;
    if (!profile->BookMark) profile->BookMark.emplace();
    if (!profile->BookMark->IsCompleted) profile->BookMark->IsCompleted.emplace();
    profile->BookMark->IsCompleted->emplace(id, true);
    const float value = track ? track->value() : 0.0f;
    // Between 1% and 80% the episode counts as half heard, which brings up the continue question
    // next time. At 90,000 of 180,000 ms the slider is at 0.5 and the mark is added.
    if (value > 0.01f && value < 0.8f) {
        if (!state.Halfway) state.Halfway.emplace();
        state.Halfway->emplace(id, true);
    }
    // Past 80% the episode counts as heard: 150,000 of 180,000 ms exceeds 144,000, so the position
    // stored above and any halfway mark are removed and no continue question follows.
    if (static_cast<double>(position) > static_cast<double>(totalDuration) * 0.8) {
        if (!state.IsCompleted) state.IsCompleted.emplace();
        state.IsCompleted->emplace(id, true);
        state.Audio->erase(id);
        if (state.Halfway) state.Halfway->erase(id);
    }
}

// ---- analytics ----

std::optional<AnalyticsEvent> AudioControllerClass::ContentPlayEvent() const {
    const auto bundle = Bundle();
    if (!bundle) return std::nullopt;
    AnalyticsEvent e("Content Play");
    e.Add({"Category Name", bundle->customData.categoryName})
        .Add({"Content Type", std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle->ClassType())])})
        .Add({"Content Name", bundle->displayName})
        .Add({"Content Source", "Synopsis Scene"})
        .Add({"Recommendation", false})
        .Add({"Content Start Type", startType});
    // The start type comes from the last onPlayCLick, so a Play reached by replay or reconnecting
    // reports the earlier value.
    return e;
}

std::optional<AnalyticsEvent> AudioControllerClass::ContentStopEvent() const {
    const auto bundle = Bundle();
    // Fractions are dropped, so 0.9 seconds of listening becomes 0 and no stop event is made.
    const auto seconds = static_cast<std::int32_t>(contentDuration);
    if (!bundle || seconds <= 0) return std::nullopt;
    AnalyticsEvent e("Content Stop");
    e.Add({"Category Name", bundle->customData.categoryName})
        .Add({"Content Type", std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle->ClassType())])})
        .Add({"Content Name", bundle->displayName})
        .Add({"Content Source", "Synopsis Scene"})
        .Add({"Content Duration", seconds})
        .Add({"Audio Progress", static_cast<std::int32_t>(QXBackgroundAudio::GetCurrentPosition() / 1000)})
        .Add({"Recommendation", false});
    return e;
}

// Sent for a resume as well as for a new player, since both branches of Play call it. Without a
// bundle or an analytics instance nothing is sent.
void AudioControllerClass::SendContentPlay() {
    auto e = ContentPlayEvent();
    if (!e) return;
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(std::move(*e), true);
}

void AudioControllerClass::SendContentStop() {
    auto e = ContentStopEvent();
    if (!e) return;
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(std::move(*e), true);
}

// ---- serialization ----

void AudioControllerClass::Fields(engine::FieldVisitor& visitor) {
    // The base class visits its own fields first. The names below are the keys under which the
    // scene's references are stored, so renaming one would disconnect existing scenes.
    ScriptBehaviour::Fields(visitor);
    visitor.Field("track", track);
    visitor.Field("audioPlayerSlider", audioPlayerSlider);
    visitor.Field("runningText", runningText);
    visitor.Field("totalTime", totalTime);
    visitor.Field("audioPlayerTitleText", audioPlayerTitleText);
    visitor.Field("audioplayerImage", audioplayerImage);
    // Sprite references go through SpriteRefAccess instead of the plain Field call.
    engine::SpriteRefAccess::Visit(visitor, "play", play);
    engine::SpriteRefAccess::Visit(visitor, "pause", pause);
    visitor.Field("AudioButtonObj", AudioButtonObj);
    visitor.Field("RewindButton", RewindButton);
    visitor.Field("ForwardButton", ForwardButton);
    visitor.Field("_synopsisButton", _synopsisButton);
}

void AudioControllerClass::ResetForTests() {
    // Dropping the reference lets the next player's Awake claim the place instead of destroying
    // itself.
    instance = {};
    pauseBGAudio = false;
    AudioCompleteRecommendationAction.Clear();
}
