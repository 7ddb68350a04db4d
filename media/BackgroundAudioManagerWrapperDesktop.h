#pragma once
// BackgroundAudioManagerWrapperDesktop: the desktop wrapper of the story-media background audio: the
// chapter list plays through engine::StreamedAudioPlayer (libmpv), which moves on to the next chapter by
// itself.
//
// - A chapter that is open raises started(url, index); one that plays to its end raises finished(url,
//   index), and after the last one all-finished. A chapter that cannot be played (an empty source, a
//   missing file, a failed stream) raises error(url, index, message) and playback moves on to the next one
//   on the following frame (after the last: all-finished).
// - SetAudioIndex(i) plays chapter i from its start; PauseAudio pauses or resumes; positions and lengths are
//   milliseconds within the current chapter. StopAudio ends playback without raising anything.
// - Every callback comes on the main thread, inside a frame.
#include <optional>
#include <string>
#include <vector>

#include "media/BackgroundAudioManagerWrapper.h"
#include "platform/audio/StreamedAudioPlayer.h"
#include "platform/engine/Event.h"

namespace BackgroundAudio {

class BackgroundAudioManagerWrapperDesktop : public BackgroundAudioManagerWrapper {
public:
    explicit BackgroundAudioManagerWrapperDesktop(BackgroundAudioManager& manager);
    ~BackgroundAudioManagerWrapperDesktop() override;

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

private:
    std::string UrlAt(int index) const;
    void Step();

    engine::Ref<BackgroundAudioManager> manager_;
    engine::Event<>::Token updateToken_ = 0;
    WrapperCallbacks callbacks_;
    engine::StreamedAudioPlayer player_;
    std::optional<int> skipTo_;  // the chapter to play after a failed one, on the next frame
};

}  // namespace BackgroundAudio
