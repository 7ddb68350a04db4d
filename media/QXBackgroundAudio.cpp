/*
 * Forwards static playback calls to the service owned by one bridge component, and hands the
 * service's callbacks on as events. Initialize comes first: it creates the scene object, stores
 * the bridge in sharedInstance and gives it a service. Playback commands and state queries then go
 * through Service(), so a bridge that is gone or about to be destroyed turns them into no-ops or
 * "none" answers. The events, the reported duration and the availability switch are static, so
 * they outlive any single bridge.
 */
#include "media/QXBackgroundAudio.h"

#include <fmt/format.h>

#include "media/BackgroundAudioService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

QXBackgroundAudio::QXBackgroundAudio() { OptOutOfFrameCalls(); }

// Defined here because the header only forward-declares BackgroundAudioService, and unique_ptr
// needs the complete type to delete it.
QXBackgroundAudio::~QXBackgroundAudio() = default;

// Looks the bridge up afresh on each call, so callers should not keep the returned pointer across
// a Destroy or a scene load. A bridge awaiting destruction counts as none, although its object
// still exists.
BackgroundAudioService* QXBackgroundAudio::Service() {
    QXBackgroundAudio* bridge = sharedInstance.Get();
    if (!bridge || bridge->IsDestroyPending() || !serviceAvailable_) return nullptr;
    return bridge->service_.get();
}

// ---- commands ----

void QXBackgroundAudio::Initialize() {
    // A bridge that is pending destruction does not block a new one, so Initialize can follow a
    // Destroy directly.
    if (QXBackgroundAudio* alive = sharedInstance.Get(); alive && !alive->IsDestroyPending()) return;
    engine::GameObject* host = engine::GameObject::Create(kObjectName);
    auto* bridge = host->AddComponent<QXBackgroundAudio>();
    sharedInstance = engine::Ref<QXBackgroundAudio>(bridge);
    // The switch is read once here: a bridge created while it was off has no service, and
    // switching it on later does not add one to that bridge.
    if (serviceAvailable_) bridge->service_ = std::make_unique<BackgroundAudioService>();
}

engine::Status QXBackgroundAudio::Destroy() {
    QXBackgroundAudio* bridge = sharedInstance.Get();
    if (!bridge || bridge->IsDestroyPending()) return engine::Error("QXBackgroundAudio: no bridge to destroy");
    // Playback is stopped and the service released at once rather than left to OnDestroy. Clearing
    // sharedInstance then makes Service() return nullptr from this point on, whenever the object
    // itself goes.
    if (bridge->service_) bridge->service_->Stop();
    bridge->service_.reset();
    sharedInstance = {};
    engine::Object::Destroy(bridge->gameObject());
    return engine::Ok();
}

void QXBackgroundAudio::Play(bool isLocal, const std::string& path, const std::string& title, const std::string&,
                             const std::string&, const std::string& pathList, const std::string& nameList, int count,
                             int current) {
    BackgroundAudioService* service = Service();
    if (!service) return;
    // A list that cannot be parsed is treated like an empty one, and the single path then becomes
    // a one-episode list.
    std::vector<std::string> sources = BackgroundAudioService::ParseList(pathList).value_or(std::vector<std::string>{});
    std::vector<std::string> names = BackgroundAudioService::ParseList(nameList).value_or(std::vector<std::string>{});
    if (sources.empty()) sources.push_back(path);
    std::vector<engine::StreamedTrack> tracks;
    // Names are matched by position, and title fills the gaps: with three sources and two names,
    // the third track is called title.
    for (std::size_t i = 0; i < sources.size(); ++i)
        tracks.push_back({sources[i], i < names.size() ? names[i] : title});
    // The parsed list decides what is played; count is only compared with it, and a mismatch is
    // logged without stopping playback.
    if (count != static_cast<int>(tracks.size()))
        engine::Debug::LogWarning(
            fmt::format("QXBackgroundAudio: {} episodes announced, {} in the list", count, tracks.size()));
    // current is zero-based, so the log adds one: current 0 with three tracks reads "1 of 3".
    // isLocal affects this text alone.
    engine::Debug::Log(fmt::format("QXBackgroundAudio: playing \"{}\" ({} of {}, {})", title, current + 1,
                                   tracks.size(), isLocal ? "local" : "streamed"));
    service->Play(std::move(tracks), current);
}

void QXBackgroundAudio::Pause() {
    if (BackgroundAudioService* service = Service()) service->Pause();
}

void QXBackgroundAudio::Resume() {
    if (BackgroundAudioService* service = Service()) service->Resume();
}

void QXBackgroundAudio::SetVolume(float volume) {
    if (BackgroundAudioService* service = Service()) service->SetVolume(volume);
}

// Unlike Play, this has no single path to fall back on, so an unreadable or empty list leaves the
// service untouched.
void QXBackgroundAudio::ResumeAudioEpisode(int current, const std::string& pathList) {
    BackgroundAudioService* service = Service();
    if (!service) return;
    auto sources = BackgroundAudioService::ParseList(pathList);
    if (!sources || sources->empty()) return;
    service->ResumeAudioEpisode(current, std::move(*sources));
}

// Stops playback but keeps the bridge and its service, so a later Play needs no new Initialize.
void QXBackgroundAudio::Reset() {
    if (BackgroundAudioService* service = Service()) service->Stop();
}

void QXBackgroundAudio::DeleteMediaPlayer() {
    if (BackgroundAudioService* service = Service()) service->Stop();
}

// Widens to 64 bits and shares the one seek path with SeekToLong.
void QXBackgroundAudio::SeekTo(int milliSeconds) { SeekToLong(milliSeconds); }

void QXBackgroundAudio::SeekToLong(std::int64_t milliSeconds) {
    if (BackgroundAudioService* service = Service()) service->SeekTo(milliSeconds);
}

// ---- queries ----

std::int32_t QXBackgroundAudio::GetDuration() { return durationMs_; }

bool QXBackgroundAudio::EpisodesCompleted() {
    BackgroundAudioService* service = Service();
    return service && service->episodesCompleted();
}

// -1 means no service, which keeps it apart from 0, the first episode.
int QXBackgroundAudio::CurrentEpisodeIndex() {
    BackgroundAudioService* service = Service();
    return service ? service->currentIndex() : -1;
}

int QXBackgroundAudio::GetCurrentPosition() {
    BackgroundAudioService* service = Service();
    return service ? static_cast<int>(service->positionMs()) : -1;
}

bool QXBackgroundAudio::IsPlaying() {
    BackgroundAudioService* service = Service();
    return service && service->isPlaying();
}

bool QXBackgroundAudio::isPause() {
    BackgroundAudioService* service = Service();
    return service && service->isPaused();
}

// ---- callbacks ----

void QXBackgroundAudio::onErrorThrown(int error1, int error2) {
    OnErrorThrown.Invoke(fmt::format("Error code 1= {} Error Code 2= {}", error1, error2));
}

// ---- life cycle ----

void QXBackgroundAudio::OnDestroy() {
    service_.reset();
    // The comparison matters when a new bridge was created before the old one was finally removed:
    // the old one must not clear the reference to its successor.
    if (sharedInstance.Get() == this) sharedInstance = {};
}

void QXBackgroundAudio::ResetForTests() {
    OnErrorThrown.Clear();
    OnBufferUpdated.Clear();
    onIndexChangeAction.Clear();
    OnSeekComplete.Clear();
    OnComplete.Clear();
    OnPlayerReady.Clear();
    OnUpdatedPauseState.Clear();
    OnUpdatedEpisodeIndex.Clear();
    OnUpdatedEpisodeCompletion.Clear();
    // Drops the reference without destroying the object; a bridge still in the scene later finds
    // in OnDestroy that it is no longer the shared one.
    sharedInstance = {};
    durationMs_ = -1;
    serviceAvailable_ = true;
}
