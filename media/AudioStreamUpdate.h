#pragma once
// AudioStreamUpdate: an older, simple player of the selected title's sound, placed only by a developer
// scene: it plays the cached file "<app data>/<VideoAndAudioLoader::itemId>.mp3" when there is one, else
// the no-music URL VideoAndAudioLoader::videoWithoutMusicUrl, which it caches; and it offers play, pause,
// stop, step-forward, volume and a position slider over a video player.
//
// - At its first frame it starts loading (one log line). The cache is read as a sound; a cache that does
//   not read is logged and fetched again. A fetched answer is cached only when it came whole with a
//   success status (written to a temporary file and renamed, DownloadHandlerFile), so an error page is
//   never taken for the sound; then the cached file is played. Failures are logged and nothing plays.
// - An item id that is not a safe file name (DownloadItemId) is refused with a log line: no path, nothing
//   fetched.
// - loaded says the source plays a clip; fromCache whether it came from the cache.
// - Controls (callable by name): PlayAudio, PauseAudio, StopAudio (the audio source), StepForward (the
//   video player, one frame), ChangeVolume (the source's volume from audioSlider), OnPointerDown and
//   OnPointerUp (holding the position slider; the release moves the video player to slider value × frame
//   count, truncated), PlayVideo (the video player opens videoWithoutMusicUrl and prepares).
// - Every frame while the slider is not held and the video player plays: tracking = frame / frame count.
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioSource;
class Routine;
class Slider;
class Text;
class VideoPlayer;
}  // namespace engine

class AudioStreamUpdate : public engine::ScriptBehaviour {
public:
    AudioStreamUpdate();

    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Slider> tracking;
    engine::Ref<engine::Slider> audioSlider;
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::Text> audioText;
    bool slide = false;

    bool loaded = false;
    bool fromCache = false;

    // "<app data>/<item id>.mp3", or empty (logged) for an id that names no file.
    static std::string CachePath();

    void PlayAudio();
    void PauseAudio();
    void StopAudio();
    void StepForward();
    void ChangeVolume();
    void OnPointerDown() { slide = true; }
    void OnPointerUp();
    void PlayVideo();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Load();
    engine::Routine PlayFile(std::string path, bool* played);
    void ShowItemId();
};
