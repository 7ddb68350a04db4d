/*
 * Plays one selected video from a local file or a stream and turns the viewing into saved progress
 * and analytics. Start picks the source and launches OpenVideo, which attaches the player events
 * and plays; from then on Update mirrors the player into the slider, label and picture. Player
 * time and slider share one scale, a fraction of the timeline, and SliderValue, UpdateFrameCount
 * and OnSliderUp convert through it. started_ is set only for the controller that owns instance,
 * and the saves on pause, quit and destruction depend on it.
 */
#include "media/VideoDownloader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/NoInternetPopUpScript.h"
#include "account_ui/RecommendationPanelScript.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "catalog/DownloadItemId.h"
#include "catalog/VideoDownloadAndSave.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "framework/PopUpManagerScript.h"
#include "media/VideoAndAudioLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"

namespace {

constexpr std::uintptr_t kControllerTag = 37;

// Creates the map on first use. emplace leaves an existing entry as it is, so marking the same id
// twice changes nothing.
template <class Map>
void AddMark(std::optional<Map>& map, const std::string& id) {
    if (!map) map.emplace();
    map->emplace(id, true);
}

template <class Map>
void RemoveMark(std::optional<Map>& map, const std::string& id) {
    if (map) map->erase(id);
}

std::string TypeName(const QX::CatalogBundle& bundle) {
    return std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle.ClassType())]);
}

}  // namespace

VideoDownloader::VideoDownloader() {
    using V = VideoDownloader;
    // A function-local static is initialised once, so the names are registered with the first
    // controller built and not again for later ones.
    static const bool registered = engine::MethodRegistry::Register<V>("PlayPause", &V::PlayPause) &&
                                   engine::MethodRegistry::Register<V>("OnSliderDown", &V::OnSliderDown) &&
                                   engine::MethodRegistry::Register<V>("OnSliderUp", &V::OnSliderUp) &&
                                   engine::MethodRegistry::Register<V>("ReplayVideo", &V::ReplayVideo);
    (void)registered;
}

// ---- helpers ----

bool VideoDownloader::SelectedIsVideo() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    return bundle && bundle->ClassType() == BundleType::Video;
}

bool VideoDownloader::Offline() { return InternetChecker::InternetReachability() == 0; }

// Returns a pointer the list still owns, so use it at once and do not keep it. With 3 profiles, an
// index of -1 or 3 gives null.
PlayerProfile* VideoDownloader::CurrentProfile() {
    auto& list = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}

double VideoDownloader::TimelineStart() const {
    const engine::VideoPlayer* player = mediaPlayer.Get();
    if (!player || player->length() <= 0.0) return 0.0;
    return player->startTime();
}

double VideoDownloader::TimelineLength() const {
    const engine::VideoPlayer* player = mediaPlayer.Get();
    if (!player || player->length() <= 0.0) return 0.0;
    // An end time of 0 falls back to the full length, and an end past the media is cut to it. With
    // length 120 and start 10, an end of 100 gives 90, while 0 or 150 gives 110.
    const double end = player->endTime() > 0.0 ? std::min(player->endTime(), player->length()) : player->length();
    return std::max(0.0, end - player->startTime());
}

// The slider wins over the player, so a save in the middle of a drag stores the point the viewer
// is holding. Without a slider the player's time gives the fraction: time 40 with start 10 and
// length 60 is 0.5.
float VideoDownloader::SliderValue() const {
    if (const engine::Slider* slider = tracking.Get()) return slider->value();
    const double length = TimelineLength();
    const engine::VideoPlayer* player = mediaPlayer.Get();
    if (!player || length <= 0.0) return 0.0f;
    return static_cast<float>(std::clamp((player->time() - TimelineStart()) / length, 0.0, 1.0));
}

void VideoDownloader::SpawnInternetPopUp() {
    if (engine::GameObject::FindWithTag(kNoInternetPopUpTag)) return;
    PopUpManagerScript::MakePopUp(PopUps::NoInternetPopUp);
}

// ---- life cycle ----

void VideoDownloader::Awake() {
    if (VideoDownloader* live = instance.Get(); live && live != this) {
        engine::Debug::Log("VideoDownloader: a controller is already live; this copy goes");
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<VideoDownloader>(this);
}

void VideoDownloader::Start() {
    // A duplicate may still get here before its object is gone. Leaving started_ false also keeps
    // it out of Update, saving and the teardown in OnDestroy, so it cannot write progress.
    if (instance.Get() != this) return;
    started_ = true;
    NoInternetPopUpScript::OnInternetYesButtonClick.RemoveBound(this, kControllerTag);
    NoInternetPopUpScript::OnInternetYesButtonClick.AddBound(this, kControllerTag,
                                                             [this](bool online) { OnNoInternetYesButton(online); });
    RecommendationPanelScript::ReplayPressed.RemoveBound(this, kControllerTag);
    RecommendationPanelScript::ReplayPressed.AddBound(this, kControllerTag, [this] { ReplayVideo(); });

    const std::string& id = VideoAndAudioLoader::itemId;
    if (DownloadItemId::CheckSafe(id, "VideoDownloader")) {
        const std::string local = VideoDownloadAndSave::GetFilePath(id + ".mp4", BundleType::Video);
        // With the error_code overload a failing lookup returns false instead of throwing, so a
        // path that cannot be examined ends up streaming.
        std::error_code ec;
        isStreaming = !std::filesystem::is_regular_file(local, ec);
        videoUrl = isStreaming ? VideoAndAudioLoader::videoOrAudioUrl : local;
        engine::Debug::Log("VideoDownloader: " + id + (isStreaming ? " streams from " : " plays the file ") + videoUrl);
        StartCoroutine(OpenVideo(videoUrl));
    }
    for (LoadingPopUpScript* loading : engine::Runtime::Get().FindObjectsOfType<LoadingPopUpScript>())
        engine::Object::Destroy(loading->gameObject());
}

engine::Routine VideoDownloader::OpenVideo(std::string source) {
    co_await engine::NextFrame{};
    if (Offline() && isStreaming) {
        engine::Debug::Log("VideoDownloader: offline with no downloaded file; nothing opens");
        SpawnInternetPopUp();
        DataManager::ContinueVideo = true;
        co_return;
    }
    engine::VideoPlayer* player = mediaPlayer.Get();
    if (!player) {
        engine::Debug::LogWarning("VideoDownloader: no media player to open " + source);
        co_return;
    }
    if (source.empty()) {
        engine::Debug::LogWarning("VideoDownloader: " + VideoAndAudioLoader::itemId + " has no media URL");
        co_return;
    }
    player->SetIsLooping(false);
    player->SetPlayOnAwake(true);
    player->Stop();
    player->SetUrl(source);
    // Binding comes before Play so that a started or error event raised by it already finds its
    // handler.
    AttachPlayerEvents();
    player->Play();
}

void VideoDownloader::AttachPlayerEvents() {
    if (attached_) return;
    engine::VideoPlayer* player = mediaPlayer.Get();
    if (!player) return;
    attached_ = true;
    player->started.AddBound(this, kControllerTag, [this](engine::VideoPlayer*) { OnStarted(); });
    player->loopPointReached.AddBound(this, kControllerTag, [this](engine::VideoPlayer*) { OnFinished(); });
    player->errorReceived.AddBound(this, kControllerTag,
                                   [this](engine::VideoPlayer*, const std::string& message) { OnError(message); });
}

void VideoDownloader::DetachPlayerEvents() {
    if (engine::VideoPlayer* player = mediaPlayer.Get()) {
        player->started.RemoveAllBound(this);
        player->loopPointReached.RemoveAllBound(this);
        player->errorReceived.RemoveAllBound(this);
    }
    attached_ = false;
}

void VideoDownloader::Update() {
    engine::VideoPlayer* player = mediaPlayer.Get();
    if (!started_ || !player) return;
    // Pausing makes isPlaying false, so this block runs once per interruption and not every frame.
    // It also comes before the watching time is added, so the frame that pauses is not counted.
    if (Offline() && isStreaming && player->isPlaying()) {
        engine::Debug::Log("VideoDownloader: the connection went; the stream pauses");
        SpawnInternetPopUp();
        player->Pause();
    }
    if (player->isPlaying()) contentDuration += engine::Time::deltaTime();
    // The value is set without notification, so following the player is not reported as the viewer
    // moving the slider.
    if (engine::Slider* slider = tracking.Get(); slider && !slide_) {
        const double length = TimelineLength();
        if (length > 0.0)
            slider->SetValueWithoutNotify(
                static_cast<float>(std::clamp((player->time() - TimelineStart()) / length, 0.0, 1.0)));
    }
    if (engine::Text* label = timeText.Get()) {
        // Uses the player's own time, not the time since TimelineStart. 65.9 shows as 01:05, and
        // with no hour part 3725 seconds shows as 62:05.
        const int seconds = static_cast<int>(std::max(0.0, player->time()));
        label->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    }
    if (engine::RawImage* image = screen.Get(); image && player->texture() && image->texture() != player->texture())
        image->SetTexture(player->texture());
}

void VideoDownloader::OnApplicationPause(bool paused) {
    if (started_ && paused) SaveAndWrite();
}

void VideoDownloader::OnApplicationQuit() {
    if (started_) SaveAndWrite();
}

void VideoDownloader::OnDestroy() {
    // Comes before the started_ check but only for the owner, so a destroyed duplicate leaves the
    // live controller registered.
    if (instance.Get() == this) instance = {};
    if (!started_) return;
    // Handlers go first so that no player event arrives during the teardown. Saving and the stop
    // event still read the slider and the player's timeline, so both must come before the player's
    // object is destroyed. When the save completes the video, Content Finish is sent ahead of
    // Content Stop.
    if (SelectedIsVideo()) {
        DetachPlayerEvents();
        NoInternetPopUpScript::OnInternetYesButtonClick.RemoveAllBound(this);
        RecommendationPanelScript::ReplayPressed.RemoveAllBound(this);
        SaveAndWrite();
        SendEvent(ContentStopEvent());
    }
    if (engine::VideoPlayer* player = mediaPlayer.Get(); player && player->gameObject() != gameObject())
        engine::Object::Destroy(player->gameObject());
}

// ---- player events ----

void VideoDownloader::OnStarted() {
    ++startedHandled;
    SendEvent(ContentPlayEvent());
    // Cleared before the jump, so the saved position is used for one start only and a later replay
    // stays at the beginning.
    if (DataManager::ContinueVideo) {
        DataManager::ContinueVideo = false;
        UpdateFrameCount();
    }
}

void VideoDownloader::OnFinished() {
    ++finishedHandled;
    engine::Debug::Log("VideoDownloader: " + VideoAndAudioLoader::itemId + " played to its end");
    if (engine::Slider* slider = tracking.Get(); slider && !slide_) slider->SetValueWithoutNotify(1.0f);
    VideoFinished();
}

void VideoDownloader::OnError(const std::string& message) {
    ++errorsHandled;
    engine::Debug::LogWarning("VideoDownloader: " + videoUrl + " cannot be played (" + message + ")");
    if (isStreaming) SpawnInternetPopUp();
}

void VideoDownloader::UpdateFrameCount() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    const PlayerProfile* profile = CurrentProfile();
    engine::VideoPlayer* player = mediaPlayer.Get();
    if (!bundle || !profile || !profile->UserState || !profile->UserState->Video || !player) return;
    const auto found = profile->UserState->Video->find(bundle->itemId);
    if (found == profile->UserState->Video->end()) return;
    // Reverses SliderValue: with start 10, length 60 and a stored 0.5 the player jumps to second
    // 40.
    const double seconds = TimelineStart() + TimelineLength() * static_cast<double>(found->second);
    engine::Debug::Log("VideoDownloader: continuing " + bundle->itemId + " at " + std::to_string(seconds) + " s");
    player->Seek(seconds);
}

// ---- controls and handlers ----

void VideoDownloader::OnNoInternetYesButton(bool /*online*/) {
    // The argument is ignored and the connection is asked again, so a yes pressed while still
    // offline changes nothing. A stream that Update paused goes on from here.
    if (!SelectedIsVideo() || Offline()) return;
    if (engine::VideoPlayer* player = mediaPlayer.Get(); player && player->isPrepared()) player->Play();
}

void VideoDownloader::ReplayVideo() {
    if (!started_) return;
    engine::Debug::Log("VideoDownloader: replay " + videoUrl);
    // The opening waits a frame, so the slider goes back at once. videoUrl and isStreaming stay as
    // Start chose them, and contentDuration keeps adding up across replays.
    if (engine::Slider* slider = tracking.Get()) slider->SetValueWithoutNotify(0.0f);
    StartCoroutine(OpenVideo(videoUrl));
}

void VideoDownloader::PlayPause() {
    engine::VideoPlayer* player = mediaPlayer.Get();
    if (!player) return;
    if (player->isPlaying())
        player->Pause();
    else if (!Offline() || !isStreaming)
        player->Play();
}

void VideoDownloader::OnSliderUp() {
    // Released before the checks, so Update takes the slider back even when there is nothing to
    // seek. With start 0 and length 200, a release at 0.25 seeks to second 50.
    slide_ = false;
    engine::VideoPlayer* player = mediaPlayer.Get();
    const engine::Slider* slider = tracking.Get();
    if (!player || !slider || TimelineLength() <= 0.0) return;
    player->Seek(TimelineStart() + TimelineLength() * static_cast<double>(slider->value()));
}

// ---- progress ----

void VideoDownloader::SaveAndWrite() {
    // Changes the profile in memory, so it must come before the call that writes it. The write
    // runs even when nothing changed.
    SaveVideoBook();
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void VideoDownloader::SaveVideoBook() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    PlayerProfile* profile = CurrentProfile();
    if (!bundle || !profile) return;
    // Before the player knows its media the slider says nothing; keep what is stored.
    if (TimelineLength() <= 0.0) return;
    const std::string& id = bundle->itemId;
    const float t = SliderValue();
    if (!profile->UserState) profile->UserState.emplace();
    ::UserState& state = *profile->UserState;
    if (!state.Video) state.Video.emplace();
    (*state.Video)[id] = t;
    if (!profile->BookMark) profile->BookMark.emplace();
    // Despite the name, an entry here marks a video that was begun: each save adds it and
    // VideoCompletionTask takes it out again.
    AddMark(profile->BookMark->IsCompleted, id);
    // At 0.005 only the position and bookmark are kept, at 0.5 the half-way mark is added, and at
    // 0.95 VideoCompletionTask removes all three and records completion. Falling back below 0.01
    // does not remove an earlier half-way mark.
    if (t > 0.01f && t < 0.8f)
        AddMark(state.Halfway, id);
    else if (static_cast<double>(t) > 0.8)  // the float 0.8 is a little above the double 0.8: it completes
        VideoCompletionTask();
}

void VideoDownloader::VideoCompletionTask() {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    PlayerProfile* profile = CurrentProfile();
    if (!bundle || !profile) return;
    const std::string& id = bundle->itemId;
    if (!profile->UserState) profile->UserState.emplace();
    ::UserState& state = *profile->UserState;
    // With the stored position gone, UpdateFrameCount finds nothing and a completed video starts
    // from its beginning next time.
    RemoveMark(state.Video, id);
    if (profile->BookMark) RemoveMark(profile->BookMark->IsCompleted, id);
    RemoveMark(state.Halfway, id);
    // The completed mark guards the counter: a video finished a second time is not counted again.
    if (!state.IsCompleted || state.IsCompleted->count(id) == 0) {
        AddMark(state.IsCompleted, id);
        if (!profile->playerAchievementsList) profile->playerAchievementsList.emplace();
        ++profile->playerAchievementsList->Video;
        engine::Debug::Log("VideoDownloader: " + id + " completed; " +
                           std::to_string(profile->playerAchievementsList->Video) + " videos");
    }
    // Sent outside that check, so an already counted video reports each completion too.
    SendEvent(ContentFinishEvent());
}

// ---- analytics ----

std::optional<AnalyticsEvent> VideoDownloader::ContentPlayEvent() const {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return std::nullopt;
    AnalyticsEvent e("Content Play");
    e.Add({"Category Name", bundle->customData.categoryName})
        .Add({"Content Type", TypeName(*bundle)})
        .Add({"Content Name", bundle->displayName})
        .Add({"Content Source", "Synopsis Scene"})
        .Add({"Content Start Type", isStreaming ? "Streaming" : "Downloaded"})
        .Add({"Resume", true});
    return e;
}

std::optional<AnalyticsEvent> VideoDownloader::ContentFinishEvent() const {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return std::nullopt;
    AnalyticsEvent e("Content Finish");
    e.Add({"Category Name", bundle->customData.categoryName})
        .Add({"Content Type", TypeName(*bundle)})
        .Add({"Content Name", bundle->displayName})
        .Add({"Content Source", "Synopsis Scene"})
        .Add({"Content Length", TimelineLength()})
        .Add({"Recommendation", false});
    return e;
}

std::optional<AnalyticsEvent> VideoDownloader::ContentStopEvent() const {
    const auto& bundle = DataControllerSynopsisScene::catalogBundle;
    if (!bundle) return std::nullopt;
    // Progress is an absolute second in the media: start 10, length 60 and slider 0.5 report 40.
    // Both times are cut to whole seconds, so 59.9 seconds of watching is sent as 59.
    const double progress = TimelineStart() + TimelineLength() * static_cast<double>(SliderValue());
    AnalyticsEvent e("Content Stop");
    e.Add({"Category Name", bundle->customData.categoryName})
        .Add({"Content Type", TypeName(*bundle)})
        .Add({"Content Name", bundle->displayName})
        .Add({"Content Source", "Synopsis Scene"})
        .Add({"Content Duration", static_cast<std::int32_t>(contentDuration)})
        .Add({"Video Progress", static_cast<std::int32_t>(progress)})
        .Add({"Recommendation", false});
    return e;
}

void VideoDownloader::SendEvent(std::optional<AnalyticsEvent> e) const {
    if (!e) return;
    // Without an analytics object the event is dropped and nothing is logged.
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(std::move(*e), true);
}

// ---- serialization ----

void VideoDownloader::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("mediaPlayer", mediaPlayer);
    visitor.Field("tracking", tracking);
    visitor.Field("screen", screen);
    visitor.Field("timeText", timeText);
}
