#pragma once
// VideoPlayer: plays a video file or URL (libmpv) into a Texture that the scene draws (a RawImage's
// texture, a sprite, the full-screen movie's overlay).
//
// What a caller must know:
// - url is a file path or an http(s) URL. Prepare() opens it; Play() prepares first when needed and
//   starts once prepared. isPrepared() turns true with the first picture in texture().
// - Pictures: mpv's software render API draws each new frame into a buffer that is copied into the
//   texture only when mpv has a new frame; that copy requests a redraw. texture() is targetTexture
//   when one is set (it is resized to the video), else a texture the player owns and destroys with
//   itself. Before the first frame it is null (no target) or untouched (target).
// - Events are raised on the main thread in the frame's Update phase (never from inside a setter):
//   prepareCompleted, started (when playback starts after Play), loopPointReached (the end, or endTime,
//   was reached; with isLooping playback goes on from startTime), errorReceived(message) (the file or
//   URL cannot be played; one log line goes with it, and the player stays unprepared, never crashes).
// - Two clock modes, picked when the player opens its file (MpvPlayer::CurrentClockMode):
//   * Stepped (a VirtualClock is installed: tests, scripted runs). mpv stays paused and untimed and
//     does not decode audio. While playing, each frame moves time() on by the frame's unscaled delta
//     and brings mpv to that time before the frame goes on: by frame steps when the target is at most
//     half a second ahead, by an exact seek otherwise, waiting (blocking, with a hang guard) until mpv
//     has rendered that frame. Preparing and Seek wait likewise. So "ends after N virtual seconds"
//     holds on any machine, at the cost of blocking the frame while mpv decodes.
//   * Free (the real clock). mpv plays on its own timing with its own audio output (ao=null when
//     SDL_AUDIODRIVER=dummy); time() is mpv's playback position; frames and the end arrive
//     asynchronously and wake the main loop.
// - While playing (or preparing) the player needs every frame; otherwise it costs nothing per frame and
//   an idle app sleeps.
// - Time is in seconds from the start of the file. startTime/endTime bound playback (endTime 0 or
//   less: to the end). Seek clamps to [0, length].
// - Disabling the component or deactivating its object stops playback (Stop); Stop unloads the file
//   (isPrepared false) and leaves the last picture in the texture.
// - Main thread only.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MpvPlayer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

struct mpv_render_context;

namespace engine {

class Texture;

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& url() const { return url_; }
    // A new url unloads the current one.
    void SetUrl(std::string url);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool isLooping() const { return isLooping_; }
    void SetIsLooping(bool value) { isLooping_ = value; }
    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float volume);
    double startTime() const { return startTime_; }
    void SetStartTime(double seconds);
    double endTime() const { return endTime_; }
    void SetEndTime(double seconds) { endTime_ = seconds; }
    Texture* targetTexture() const { return targetTexture_.Get(); }
    void SetTargetTexture(Texture* texture);

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    // Moves to `seconds` (clamped); in stepped mode returns once the frame there is shown.
    void Seek(double seconds);
    void SetTime(double seconds) { Seek(seconds); }
    // Pauses and shows the next frame.
    void StepForward();

    bool isPrepared() const { return state_ == State::Prepared; }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    // Seconds; 0 until prepared.
    double length() const { return length_; }
    double frameRate() const { return frameRate_; }
    // Frames in the file (from its length and frame rate); 0 until prepared.
    std::int64_t frameCount() const;
    // Index of the frame shown now.
    std::int64_t frame() const;
    // The picture; see above.
    Texture* texture() const;
    int width() const { return videoWidth_; }
    int height() const { return videoHeight_; }

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Idle, Loading, Prepared, Failed };

    bool Open();
    void Release();
    void Fail(const std::string& why);
    void OnMpvEvent(const MpvEvent& event);
    void Tick();
    void TickPlayback();
    bool NeedsFrame() const;
    void FinishPreparing();
    void AdvanceStepped();
    void FollowFree();
    void ReachedEnd();
    double EndSeconds() const;

    // Stepped mode: bring the shown frame to `seconds`.
    void SyncTo(double seconds);
    bool SeekAndWait(double seconds);
    bool StepAndWait();
    // Pumps and renders until done() or the guard runs out (logged); false on the guard.
    template <class Done>
    bool WaitUntil(Done done, int guardWaits, const char* what);

    void RenderIfReady();
    void UploadFrame();

    // Serialized.
    std::string url_;
    bool playOnAwake_ = true;
    bool isLooping_ = false;
    float volume_ = 1.0f;
    double startTime_ = 0.0;
    double endTime_ = 0.0;
    Ref<Texture> targetTexture_;

    // Playback.
    std::unique_ptr<MpvPlayer> mpv_;
    mpv_render_context* render_ = nullptr;
    MpvClock clock_ = MpvClock::Free;
    State state_ = State::Idle;
    bool playing_ = false;
    bool playWhenPrepared_ = false;
    bool startedPending_ = false;
    bool fileLoaded_ = false;
    bool seekPending_ = false;
    bool restartSeen_ = false;
    bool eofSeen_ = false;
    double time_ = 0.0;
    double shownTime_ = -1.0;  // mpv's position of the frame last rendered
    double length_ = 0.0;
    double frameRate_ = 0.0;

    // Pictures.
    std::atomic<bool> frameReady_{false};  // set by mpv's render thread
    std::uint64_t framesRendered_ = 0;
    bool textureDirty_ = false;
    int videoWidth_ = 0;
    int videoHeight_ = 0;
    std::vector<std::uint32_t> rendered_;  // top row first, as mpv draws
    std::vector<Color32> flipped_;         // bottom row first, as Texture holds pixels
    Ref<Texture> ownTexture_;
};

}  // namespace engine
