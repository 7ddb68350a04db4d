#pragma once
// MpvPlayer: one libmpv instance, as the video player, the full-screen movie and the streamed-audio
// player use it. It sets the options every one of them needs, turns mpv's events into a few plain ones
// delivered on the main thread, and reads properties.
//
// What a caller must know:
// - Main thread only, except Signal(), which any thread may call. mpv's own threads only ever set a
//   flag and wake the main loop (WakeSignal::Wake); events are read and handed to the event handler
//   from PumpEvents(), which the frame runs for every live player in the Update phase, before the
//   player's frame callback.
// - Clock modes. Clocked::Stepped (chosen when a VirtualClock is installed: tests, scripted runs) keeps
//   mpv paused and untimed; the owner moves it with exact seeks and frame steps and may block in
//   WaitForSignal until mpv has done it, so playback follows the engine clock exactly on any machine.
//   Clocked::Free lets mpv play on its own timing (a real run).
// - Audio goes to mpv's own output, or to "null" when SDL_AUDIODRIVER=dummy or the clock is stepped
//   (tests, scripted runs); Options::audio false decodes no audio at all (a stepped video player).
// - Errors are values: Create fails with a message when libmpv cannot start. A file or URL that does
//   not open arrives as an Error event whose text is mpv's own reason (e.g. "HTTP error 404",
//   "Failed to recognize file format."). This class logs nothing; its owner writes the one log line.
// - The frame callback runs every frame while the player lives. The owner says through `due` whether it
//   needs the next frame now; otherwise the player asks for a frame only when mpv signalled something,
//   so an idle app sleeps.
// - Destroying the player detaches the callbacks and shuts mpv down (which joins mpv's threads). A
//   render context made on handle() must be freed before that.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/store/Result.h"

struct mpv_handle;

namespace engine {

enum class MpvClock { Free, Stepped };

struct MpvEvent {
    enum class Kind {
        FileLoaded,       // the file opened; duration and tracks can be read
        PlaybackRestart,  // a seek (or the start) finished and the new position is shown
        EndOfFile,        // played to its end (with keep-open, mpv holds the last frame instead)
        Error,            // the file or URL could not be opened or decoded; text says why
        PropertyChanged,  // an observed property changed; text is its name
    };
    Kind kind;
    std::string text;
};

class MpvPlayer {
public:
    struct Options {
        bool video = false;  // vo=libmpv (the owner renders through the render API); else no video
        bool audio = true;   // false: no audio track is decoded
        MpvClock clock = MpvClock::Free;
        bool keepOpen = false;     // hold the last frame at the end instead of unloading the file
        std::string name = "mpv";  // for log lines of the owner
    };

    // Starts libmpv with the options; an error when libmpv refuses.
    static Result<std::unique_ptr<MpvPlayer>> Create(const Options& options);
    ~MpvPlayer();
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    // The clock mode for a player made now: Stepped while a VirtualClock is the active clock.
    static MpvClock CurrentClockMode();
    // True when sound must not reach a device (SDL_AUDIODRIVER=dummy).
    static bool SilentAudio();

    mpv_handle* handle() const { return handle_; }
    const Options& options() const { return options_; }

    // ---- commands (asynchronous: the result shows as events) ----
    void Load(const std::string& urlOrPath);
    // Unloads the current file.
    void Unload();
    void SetPaused(bool paused);
    // An exact seek to `seconds` from the start.
    void SeekExact(double seconds);
    // Shows the next frame and pauses (video only).
    void FrameStep();
    // 0..1, mapped onto mpv's 0..100.
    void SetVolume(float volume);
    void SetOption(const char* name, const std::string& value);

    // ---- properties (empty when mpv has no value: nothing loaded, or not known yet) ----
    std::optional<double> GetDouble(const char* name) const;
    std::optional<std::int64_t> GetInt(const char* name) const;
    std::optional<bool> GetFlag(const char* name) const;
    std::optional<std::string> GetString(const char* name) const;
    // Raises a PropertyChanged event whenever the property changes.
    void Observe(const char* name);

    // ---- events ----
    void SetEventHandler(std::function<void(const MpvEvent&)> handler) { eventHandler_ = std::move(handler); }
    // Reads every pending mpv event and hands it to the handler. Main thread; safe to call re-entrantly
    // (a nested call does nothing).
    void PumpEvents();

    // Any thread: something happened for the owner (the render API has a new frame). Wakes a waiting
    // WaitForSignal and the main loop.
    void Signal();
    // Main thread: blocks until mpv or Signal() signalled, or `seconds` passed; true when signalled.
    // The signal is consumed. Used by stepped owners to wait for a frame they asked for.
    bool WaitForSignal(double seconds);

    // Per-frame work of the owner, run after PumpEvents every frame; `due` tells whether it needs the
    // next frame straight away (playing, loading).
    void SetFrameCallback(std::function<void()> tick, std::function<bool()> due);

    // ---- for the frame system ----
    void RunFrame();
    bool NeedsFrame() const;

private:
    explicit MpvPlayer(const Options& options);
    static void OnWakeup(void* self);

    Options options_;
    mpv_handle* handle_ = nullptr;
    std::function<void(const MpvEvent&)> eventHandler_;
    std::function<void()> tick_;
    std::function<bool()> due_;
    bool pumping_ = false;
    std::string lastErrorLine_;  // mpv's last error log line: the reason a load failed

    std::mutex signalMutex_;
    std::condition_variable signalled_;
    bool signalPending_ = false;            // guarded by signalMutex_
    std::atomic<bool> frameWanted_{false};  // mpv woke us; the next frame should pump
};

}  // namespace engine
