#pragma once
// StreamedAudioPlayer: plays a playlist of audio files or URLs (libmpv), one after the other: the
// desktop side of the background-audio services (bedtime tracks, story narration streams).
//
// What a caller must know:
// - Not a component: the service that owns it keeps it alive. Main thread only.
// - Play(index) opens that track and plays it once it is ready; when a track plays to its end,
//   completion(index) is raised and the next track starts (indexChanged, then ready again); after the
//   last one the player stops. Out-of-range indexes are refused with a warning.
// - Every event is raised on the main thread, inside a frame (mpv's threads only wake the main loop):
//   ready(index) when a track is open and its duration known, completion(index), indexChanged(index),
//   buffering(true/false) around network stalls, error(index, message) when a track cannot be opened
//   or played (with one log line; the player then stops on that track, never crashes). indexChanged is
//   raised by Play itself, before it returns.
// - Clock modes as MpvPlayer (see there). Stepped (a VirtualClock is installed): mpv stays paused and
//   positionMs follows the engine clock's unscaled time from the frame after ready, so a 2 s track
//   completes after 2 virtual seconds on any machine; opening a track and SeekMs block the frame until
//   mpv answered (with a hang guard), and a seek lands where mpv reports it landed. Free: mpv plays on
//   its own and positionMs is its playback position.
// - Sound goes to mpv's own output; "null" when SDL_AUDIODRIVER=dummy.
// - Positions and durations are milliseconds; SeekMs clamps to [0, durationMs]. volume is 0..1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MpvPlayer.h"
#include "platform/engine/Event.h"

namespace engine {

struct StreamedTrack {
    std::string url;  // a file path or an http(s) URL
    std::string title;
};

class StreamedAudioPlayer {
public:
    StreamedAudioPlayer();
    ~StreamedAudioPlayer();
    StreamedAudioPlayer(const StreamedAudioPlayer&) = delete;
    StreamedAudioPlayer& operator=(const StreamedAudioPlayer&) = delete;

    // Replaces the playlist; stops what plays.
    void SetPlaylist(std::vector<StreamedTrack> tracks);
    const std::vector<StreamedTrack>& playlist() const { return tracks_; }

    void Play(int index);
    void Pause();
    void Resume();
    void Stop();
    void SeekMs(std::int64_t milliseconds);

    std::int64_t positionMs() const;
    std::int64_t durationMs() const;
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // -1 before the first Play.
    int currentIndex() const { return index_; }
    bool isPrepared() const { return state_ == State::Ready; }
    bool isPlaying() const { return state_ == State::Ready && playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isBuffering() const { return buffering_; }

    Event<int> ready;
    Event<int> completion;
    Event<int> indexChanged;
    Event<bool> buffering;
    Event<int, const std::string&> error;

private:
    enum class State { Idle, Loading, Ready, Failed };

    bool EnsurePlayer();
    void OnMpvEvent(const MpvEvent& event);
    void Tick();
    bool NeedsFrame() const;
    void BecomeReady();
    void TrackEnded();
    void Fail(const std::string& why);
    const std::string& TitleOf(int index) const;

    std::vector<StreamedTrack> tracks_;
    std::unique_ptr<MpvPlayer> mpv_;
    MpvClock clock_ = MpvClock::Free;
    State state_ = State::Idle;
    int index_ = -1;
    bool playing_ = false;  // wants to play (Play until Stop or the end)
    bool paused_ = false;
    bool buffering_ = false;
    bool loaded_ = false;
    bool restartSeen_ = false;
    bool endSeen_ = false;
    bool justReady_ = false;  // stepped: time starts counting from the next frame
    float volume_ = 1.0f;
    double position_ = 0.0;  // seconds; stepped mode's own clock, or the last known position
    double duration_ = 0.0;
};

}  // namespace engine
