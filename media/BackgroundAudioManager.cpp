/*
 * Puts one interface in front of a platform wrapper and turns its reports into events. Awake
 * creates the wrapper and gives it the audio source and the callbacks; commands then go down to
 * it, and reports come back through those callbacks or as text messages, both ending in the same
 * events. The pause flag is the only playback state kept here. Without a wrapper, queries answer
 * zero, false or an empty string, and commands change at most that flag.
 */
#include "media/BackgroundAudioManager.h"

#include "media/BackgroundAudioManagerWrapper.h"
#include "media/BackgroundAudioMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace BackgroundAudio {

// Constructor and destructor are defined here because the header only declares the wrapper class,
// and a unique_ptr needs the complete type to delete it.
BackgroundAudioManager::BackgroundAudioManager() = default;

BackgroundAudioManager::~BackgroundAudioManager() = default;

void BackgroundAudioManager::Awake() {
    Instance = engine::Ref<BackgroundAudioManager>(this);
    _wrapper = BackgroundAudioManagerWrapper::Create(*this);
    engine::Ref<BackgroundAudioManager> self(this);
    WrapperCallbacks callbacks;
    callbacks.started = [self](const std::string& url, int index) {
        if (BackgroundAudioManager* m = self.Get()) m->AudioStarted.Invoke(url, index);
    };
    callbacks.finished = [self](const std::string& url, int index) {
        if (BackgroundAudioManager* m = self.Get()) m->AudioFinished.Invoke(url, index);
    };
    callbacks.allFinished = [self] {
        if (BackgroundAudioManager* m = self.Get()) m->AllAudiosFinished.Invoke();
    };
    callbacks.error = [self](const std::string& url, int index, const std::string& error) {
        if (BackgroundAudioManager* m = self.Get()) m->AudioError.Invoke(url, index, error);
    };
    // The callbacks are moved into the wrapper, so they must all be filled in before this call and
    // not be used after it.
    if (_wrapper)
        _wrapper->SetData(engine::Ref<engine::AudioSource>(gameObject()->GetComponent<engine::AudioSource>()),
                          std::move(callbacks));
    _isPaused = false;
}

void BackgroundAudioManager::Update() { UpdateCallback.Invoke(); }

void BackgroundAudioManager::OnDestroy() {
    // Nothing is raised from here on: the callbacks go before the wrapper stops (the fallback one reports a
    // stop as all-finished), and those already handed out hold a Ref that reads absent once it is gone.
    if (_wrapper) {
        _wrapper->SetData({}, {});
        _wrapper->StopAudio();
    }
    // Later calls find no wrapper, so a StopAudio from an AudioPlayer destroyed afterwards only
    // clears the flag.
    _wrapper.reset();
}

void BackgroundAudioManager::PlayAudio(const std::vector<std::string>& urls, const std::vector<std::string>& titles) {
    // The flag changes before the call goes down, so a started event raised during it already
    // reads the new state through IsPaused.
    _isPaused = false;
    if (_wrapper) _wrapper->PlayAudio(urls, titles);
}

void BackgroundAudioManager::TrackInfo(const std::string& imageURL, const std::string& title) {
    if (_wrapper) _wrapper->TrackInfo(imageURL, title);
}

void BackgroundAudioManager::StopAudio() {
    _isPaused = false;
    if (_wrapper) _wrapper->StopAudio();
}

void BackgroundAudioManager::PauseAudio(bool pause) {
    _isPaused = pause;
    if (_wrapper) _wrapper->PauseAudio(pause);
}

std::string BackgroundAudioManager::GetPlayingUrl() { return _wrapper ? _wrapper->GetPlayingUrl() : std::string(); }

// Unlike PlayAudio, this leaves the pause flag as it is. After the pause at the end of a story, a
// replay still counts as paused until a started event leads AudioPlayer to call Play.
void BackgroundAudioManager::SetAudioIndex(int index) {
    if (_wrapper) _wrapper->SetAudioIndex(index);
}

void BackgroundAudioManager::SeekAudio(int ms) {
    if (_wrapper) _wrapper->SeekAudio(ms);
}

int BackgroundAudioManager::GetCurrentTimeMs() { return _wrapper ? _wrapper->GetCurrentTimeMs() : 0; }

// Zero also serves as the answer without a wrapper; AudioPlayer does not move its bar while the
// length is zero.
int BackgroundAudioManager::GetDurationTimeMs() { return _wrapper ? _wrapper->GetDurationTimeMs() : 0; }

bool BackgroundAudioManager::IsPlaying() { return _wrapper ? _wrapper->IsPlaying() : false; }

void BackgroundAudioManager::AudioStartedCallback(const std::string& text) {
    engine::Debug::Log("started callback: <" + text + ">");
    if (auto track = BackgroundAudioMessages::ParseTrack(text)) AudioStarted.Invoke(track->url, track->index);
}

void BackgroundAudioManager::AudioFinishedCallback(const std::string& text) {
    engine::Debug::Log("finished callback: <" + text + ">");
    if (auto track = BackgroundAudioMessages::ParseTrack(text)) AudioFinished.Invoke(track->url, track->index);
}

// The text is only logged, not parsed, so whatever it holds, even nothing, the event is raised.
void BackgroundAudioManager::AllAudiosFinishedCallback(const std::string& text) {
    engine::Debug::Log("all audios finished callback: <" + text + ">");
    AllAudiosFinished.Invoke();
}

void BackgroundAudioManager::AudioErrorCallback(const std::string& text) {
    engine::Debug::Log("error callback: <" + text + ">");
    if (auto failure = BackgroundAudioMessages::ParseError(text))
        AudioError.Invoke(failure->url, failure->index, failure->error);
}

}  // namespace BackgroundAudio
