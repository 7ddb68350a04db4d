#pragma once
// BackgroundAudioService: the desktop background-audio service behind QXBackgroundAudio: it plays an audio
// book's episode list through engine::StreamedAudioPlayer and reports back through QXBackgroundAudio's
// callback methods, on the main thread.
//
// - Play(list, current) starts the episode at current; when one ends the next starts by itself. At an
//   episode's end it calls back exactly once: onComplete while the app has focus
//   (engine::Application::IsFocused), GetCurrentIndexAction(next) while it has not (next = the episode
//   count after the last one). updateAudioIndex and updateEpisodesCompleted follow every end.
// - Each new episode's duration goes to QXBackgroundAudio::SetReportedDuration when it is ready, then
//   onPlayerReady.
// - Pause and Resume call updatePlayState themselves (the player has no pause-state event), and so does an
//   episode that starts playing (updatePlayState(false)). A resume after the end of the list plays the
//   last episode again from its start.
// - SeekTo calls onSeekComplete once the seek is done; a seek while an episode is still opening (or between
//   two episodes) waits for it to be ready. A track that cannot be played reports onErrorThrown(1, index).
// - ParseList reads a JSON array of strings; anything else gives none (one log line).
// - No media notification on the desktop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/StreamedAudioPlayer.h"

class BackgroundAudioService {
public:
    BackgroundAudioService();
    ~BackgroundAudioService();
    BackgroundAudioService(const BackgroundAudioService&) = delete;
    BackgroundAudioService& operator=(const BackgroundAudioService&) = delete;

    void Play(std::vector<engine::StreamedTrack> tracks, int current);
    // Switches the running playback to `current` of the list (the list replaced when it differs).
    void ResumeAudioEpisode(int current, std::vector<std::string> sources);
    void Pause();
    void Resume();
    void Stop();
    void SeekTo(std::int64_t milliseconds);
    void SetVolume(float volume) { player_.SetVolume(volume); }

    std::int64_t positionMs() const;
    int currentIndex() const { return player_.currentIndex(); }
    bool isPlaying() const { return player_.isPlaying(); }
    bool isPaused() const { return player_.isPaused(); }
    bool episodesCompleted() const { return episodesCompleted_; }
    int count() const { return static_cast<int>(player_.playlist().size()); }

    static std::optional<std::vector<std::string>> ParseList(const std::string& json);

private:
    void OnEpisodeEnded(int index);

    engine::StreamedAudioPlayer player_;
    bool episodesCompleted_ = false;
    std::optional<std::int64_t> pendingSeekMs_;
};
