/*
 * Plays the chapter list one clip at a time on the audio source received through SetData.
 * PlayAudio and SetAudioIndex go through LoadTrack, which runs Load as a coroutine on the manager,
 * and Step polls the source each update to notice the end of a clip and load the next.
 * _currentIndex ties these together: Load sets it, Step reports and advances it, and -1 means no
 * chapter. Setup has to run for chapters to follow one another, because it registers Step.
 */
#include "media/BackgroundAudioManagerWrapperEditor.h"

#include <fmt/format.h>

#include <cmath>

#include "media/BackgroundAudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/net/DownloadHandlerAudioClip.h"
#include "platform/net/WebRequest.h"

namespace BackgroundAudio {

BackgroundAudioManagerWrapperEditor::BackgroundAudioManagerWrapperEditor(BackgroundAudioManager& manager)
    : manager_(&manager) {}

BackgroundAudioManagerWrapperEditor::~BackgroundAudioManagerWrapperEditor() {
    // Both the update handler and a running Load use this object, so both are ended here while the
    // manager still exists.
    if (BackgroundAudioManager* manager = manager_.Get()) {
        manager->UpdateCallback.Remove(updateToken_);
        if (loading_) manager->StopCoroutine(loading_);
    }
}

void BackgroundAudioManagerWrapperEditor::Setup() {
    _currentIndex = -1;
    if (BackgroundAudioManager* manager = manager_.Get())
        updateToken_ = manager->UpdateCallback.Add([this] { Step(); });
}

void BackgroundAudioManagerWrapperEditor::SetData(engine::Ref<engine::AudioSource> source, WrapperCallbacks callbacks) {
    _audioSource = source;
    callbacks_ = std::move(callbacks);
}

void BackgroundAudioManagerWrapperEditor::PlayAudio(const std::vector<std::string>& urls,
                                                    const std::vector<std::string>& titles) {
    _urls = urls;
    _titles = titles;
    LoadTrack(0);
}

void BackgroundAudioManagerWrapperEditor::SetAudioIndex(int index) {
    engine::Debug::Log(fmt::format("set audio index: {}", index));
    LoadTrack(index);
}

void BackgroundAudioManagerWrapperEditor::LoadTrack(int index) {
    // A wrong index returns before the running load is stopped, so SetAudioIndex with a bad value
    // leaves the present chapter alone.
    if (!Inside(index)) {
        // Nothing to read past the list: the load ends here.
        engine::Debug::LogWarning(fmt::format("load audio clip: wrong index {}; {}", index, _urls.size()));
        return;
    }
    BackgroundAudioManager* manager = manager_.Get();
    if (!manager) return;
    // At most one load may run: an older request that finished later would put its clip on the
    // source over the newer one.
    if (loading_) manager->StopCoroutine(loading_);
    loading_ = manager->StartCoroutine(Load(index));
}

engine::Routine BackgroundAudioManagerWrapperEditor::Load(int index) {
    // Stopped before _currentIndex changes, otherwise Step could meet the end of the old clip and
    // report it under the new index.
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
    _currentIndex = index;
    // A copy, because PlayAudio can replace _urls while the request below is awaited.
    const std::string url = _urls[static_cast<std::size_t>(index)];
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const bool remote = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    auto request = engine::WebRequest::GetAudioClip(remote ? url : "file://" + url, engine::AudioType::MPEG);
    co_await request->SendWebRequest(manager_.Get());
    if (request->result() != engine::WebRequest::Result::Success) {
        if (callbacks_.error) callbacks_.error(url, index, request->error());
        co_return;
    }
    engine::AudioClip* clip = engine::DownloadHandlerAudioClip::GetContent(request);
    // Looked up again after the wait, since the source may have gone away while the clip was being
    // fetched.
    engine::AudioSource* source = _audioSource.Get();
    if (!clip || !source) {
        if (callbacks_.error) callbacks_.error(url, index, source ? "the clip does not decode" : "no audio source");
        co_return;
    }
    clip->SetName(url);
    source->SetClip(clip);
    source->SetTime(0);
    source->Play();
    if (callbacks_.started) callbacks_.started(url, index);
}

void BackgroundAudioManagerWrapperEditor::Step() {
    engine::AudioSource* source = _audioSource.Get();
    if (!source || !source->isPlaying() || !source->clip()) return;
    // A 60 second clip counts as ended from 59.9. The margin catches the end while the source is
    // still playing; once it had stopped by itself, the isPlaying test above would return first.
    if (source->time() < source->clip()->length() - 0.1f) return;
    source->Stop();
    if (_currentIndex >= static_cast<int>(_urls.size())) _currentIndex = static_cast<int>(_urls.size()) - 1;
    if (callbacks_.finished) callbacks_.finished(_urls[static_cast<std::size_t>(_currentIndex)], _currentIndex);
    // Advanced after finished, so that callback gets the chapter that ended. After the last
    // chapter the index equals the list size, and GetPlayingUrl then answers empty text.
    ++_currentIndex;
    if (Inside(_currentIndex)) {
        LoadTrack(_currentIndex);
    } else if (callbacks_.allFinished) {
        callbacks_.allFinished();
    }
}

void BackgroundAudioManagerWrapperEditor::StopAudio() {
    engine::Debug::Log("stop audio");
    // A load still waiting for its clip would otherwise start playing after the stop.
    if (BackgroundAudioManager* manager = manager_.Get(); manager && loading_) manager->StopCoroutine(loading_);
    loading_.reset();
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
    // Reset before allFinished, so a callback that asks for the playing URL gets empty text.
    _currentIndex = -1;
    if (callbacks_.allFinished) callbacks_.allFinished();
}

void BackgroundAudioManagerWrapperEditor::PauseAudio(bool pause) {
    engine::Debug::Log(fmt::format("pause audio: {}", pause));
    engine::AudioSource* source = _audioSource.Get();
    if (!source) return;
    if (pause) {
        source->Pause();
    } else {
        source->UnPause();
    }
}

std::string BackgroundAudioManagerWrapperEditor::GetPlayingUrl() {
    if (!Inside(_currentIndex)) return {};
    engine::Debug::Log("get playing url");
    return _urls[static_cast<std::size_t>(_currentIndex)];
}

void BackgroundAudioManagerWrapperEditor::SeekAudio(int ms) {
    // The source counts in seconds: 1500 ms becomes 1.5.
    if (engine::AudioSource* source = _audioSource.Get()) source->SetTime(static_cast<float>(ms) * 0.001f);
}

int BackgroundAudioManagerWrapperEditor::GetCurrentTimeMs() {
    const engine::AudioSource* source = _audioSource.Get();
    // Fractions of a millisecond are cut off, so 1.2345 seconds gives 1234.
    return source ? static_cast<int>(std::trunc(source->time() * 1000.0f)) : 0;
}

int BackgroundAudioManagerWrapperEditor::GetDurationTimeMs() {
    const engine::AudioSource* source = _audioSource.Get();
    if (!source || !source->clip()) return 0;
    return static_cast<int>(std::trunc(source->clip()->length() * 1000.0f));
}

bool BackgroundAudioManagerWrapperEditor::IsPlaying() {
    const engine::AudioSource* source = _audioSource.Get();
    return source && source->isPlaying();
}

}  // namespace BackgroundAudio
