#pragma once
// BackgroundAudioManagerWrapperEditor: the fallback wrapper of the story-media background audio: it plays
// the chapter list itself, one clip at a time, on the audio source of the manager's object.
//
// - PlayAudio loads chapter 0; SetAudioIndex(i) loads chapter i ("set audio index: " logged). Loading
//   fetches the clip (a URL as it is, a path as "file://" + path) on a routine of the manager; a success
//   plays it from 0 and raises started(url, i), a failure raises error(url, i, reason) and playback stays
//   there. An index outside the list logs "load audio clip: wrong index <i>; <size>" and plays nothing.
// - Each frame while a clip plays: within 0.1 s of its end it stops, raises finished for that chapter and
//   loads the next one, or raises all-finished after the last. StopAudio stops, logs "stop audio" and
//   raises all-finished.
// - Positions and lengths are milliseconds of the source's clip. Without an audio source nothing plays.
#include <memory>
#include <string>
#include <vector>

#include "media/BackgroundAudioManagerWrapper.h"
#include "platform/engine/Event.h"

namespace engine {
class Coroutine;
class Routine;
}  // namespace engine

namespace BackgroundAudio {

class BackgroundAudioManagerWrapperEditor : public BackgroundAudioManagerWrapper {
public:
    explicit BackgroundAudioManagerWrapperEditor(BackgroundAudioManager& manager);
    ~BackgroundAudioManagerWrapperEditor() override;

    void Setup() override;
    void SetData(engine::Ref<engine::AudioSource> source, WrapperCallbacks callbacks) override;
    void PlayAudio(const std::vector<std::string>& urls, const std::vector<std::string>& titles) override;
    void StopAudio() override;
    void PauseAudio(bool pause) override;
    std::string GetPlayingUrl() override;
    void SetAudioIndex(int index) override;
    void SeekAudio(int ms) override;
    int GetCurrentTimeMs() override;
    int GetDurationTimeMs() override;
    bool IsPlaying() override;

    int currentIndex() const { return _currentIndex; }

private:
    void LoadTrack(int index);
    engine::Routine Load(int index);
    void Step();
    bool Inside(int index) const { return index >= 0 && index < static_cast<int>(_urls.size()); }

    engine::Ref<BackgroundAudioManager> manager_;
    engine::Event<>::Token updateToken_ = 0;
    engine::Ref<engine::AudioSource> _audioSource;
    WrapperCallbacks callbacks_;
    std::vector<std::string> _urls;
    std::vector<std::string> _titles;
    int _currentIndex = -1;
    std::shared_ptr<engine::Coroutine> loading_;
};

}  // namespace BackgroundAudio
