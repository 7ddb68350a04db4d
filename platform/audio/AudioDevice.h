#pragma once
// AudioDevice: the frame system that owns playback. Every playing sound is a voice here; AudioSource
// only asks for voices and reads them back.
//
// Back ends (chosen when the device first opens, on first decode or play, or by Open()):
// - SDL_mixer channels on the real sound device.
// - The null back end: no sound. Chosen when SDL_AUDIODRIVER is "dummy" (tests), when
//   UseNullBackend(true) was called, or when the sound device does not open (one warning line).
//   Decoding still needs SDL_mixer, so in that case the mixer is opened on SDL's dummy driver, which
//   plays nothing.
//
// Timeline, the same for both back ends: a voice's position advances on the main thread with unscaled
// frame time (sound ignores Time::timeScale) times its pitch; pauses, AudioListener::pause and the
// delay of PlayDelayed hold it. In the null back end a clip ends when its position reaches its length
// and a loop wraps; with SDL_mixer the mixer says when the sound ran out (its callback only wakes the
// main loop) and the position is the device's estimate. Ends are handled in the Update phase: the
// voice goes away and, for a source's main voice, AudioSource::finished is raised there, on the main
// thread. Stopping, disabling or destroying never raises it.
//
// SecondsUntilDue: infinity when nothing plays; otherwise the time until the soonest end (or the end of
// a delay) in the null back end, so an idle app with a long track sleeps until the track ends; with
// SDL_mixer the mixer's callback wakes the loop and this only adds a late backstop. 0 while an end is
// signalled and not yet handled.
//
// Output: the sound device's callback runs only while a voice sounds. When none is playing unheld (nothing
// plays, everything is paused, or only delayed voices wait), the SDL device is paused, so a silent app
// costs its audio thread no mixing; the next start resumes it before the voice is handed to the mixer,
// so the first sound after a silence comes with the next buffer, as any sound does. With the null back
// end the device exists only for decoding and stays paused (and opens with long buffers, so its thread
// wakes seldom).
//
// Reset (Runtime::Reset) drops every voice and puts AudioListener and the default mixer's parameters
// back to their defaults; the open device and the back-end choice stay. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/store/Result.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioSource;

class AudioDevice final : public FrameSystem {
public:
    using VoiceId = std::uint64_t;

    static AudioDevice& Instance();
    // The device if it was made and not yet destroyed (for destructors and setters that need not make it).
    static AudioDevice* IfExists();

    // Asks for (or stops asking for) the null back end; switches an open device over at once, carrying
    // the voices across.
    static void UseNullBackend(bool useNull);
    static bool NullBackendRequested();
    // Plays through SDL_mixer even on SDL's dummy driver (which makes no sound): for tests and benchmarks
    // of the real back end. Takes effect like UseNullBackend.
    static void UseMixerOnDummyDriver(bool useMixer);

    // Opens the device if it is not open; true when sound goes to a real device.
    bool Open();
    bool IsOpen() const { return opened_; }
    // Opens the device if need be; true for the null back end.
    bool IsNullBackend();
    // Closes SDL_mixer and the audio subsystem (at shutdown, before SDL_Quit). Voices keep their
    // timelines; the next play or decode opens again.
    void Shutdown();
    // The SDL device's callback runs now (false while paused, closed or not opened).
    bool OutputRunning() const;

    // SDL_mixer ready for decoding (opening the device if need be), or why it can't be.
    Status EnsureDecoder();
    // The mixer's output format, for decoded clips (valid after EnsureDecoder succeeded).
    int decoderFrequency() const { return mixerFrequency_; }
    int decoderChannels() const { return mixerChannels_; }
    std::uint16_t decoderFormat() const { return mixerFormat_; }

    // A volume changed somewhere (a source, a mixer parameter, the listener): re-applies every voice's.
    static void VolumesChanged();
    // AudioListener::pause changed.
    static void ListenerPauseChanged();

    // ---- voices, for AudioSource ----
    // A new voice of clip on source, starting offsetSeconds into the clip after delaySeconds.
    VoiceId Play(AudioSource& source, AudioClip& clip, double delaySeconds, double offsetSeconds, bool oneShot,
                 float volumeScale);
    void Stop(VoiceId voice);
    // Every voice of the source (main and one-shots).
    void StopAll(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    // The source's pitch or loop flag changed.
    void SourceChanged(const AudioSource& source);
    // Scheduled or playing (paused too).
    bool IsActive(VoiceId voice) const;
    // Any one-shot of the source scheduled or playing (paused too).
    bool HasOneShots(const AudioSource& source) const;
    // Seconds into the voice's clip now; 0 for an unknown voice.
    double Position(VoiceId voice) const;
    void Seek(VoiceId voice, double seconds);

    // Voices scheduled or playing, for tests and diagnostics.
    std::size_t VoiceCount() const { return voices_.size(); }
    // The volume the back end was last given for each voice of the source, oldest voice first (source
    // volume, groups, listener and one-shot scale together).
    std::vector<float> VoiceVolumes(const AudioSource& source) const;

    void OnPhase(FramePhase phase) override;
    double SecondsUntilDue() const override;
    void Reset() override;

private:
    AudioDevice();
    ~AudioDevice() override;

    struct Voice {
        VoiceId id = 0;
        const AudioSource* owner = nullptr;
        Ref<AudioSource> source;
        Ref<AudioClip> clip;
        bool oneShot = false;
        float volumeScale = 1.0f;
        double delay = 0.0;     // seconds left before it starts
        double position = 0.0;  // seconds into the clip, as of lastTick
        double lastTick = 0.0;  // Time::unscaledTime() the timeline was last brought up to
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool rendering = false;  // started in the back end
        bool startFailed = false;
        float volume = 0.0f;  // last given to the back end
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    bool Held(const Voice& v) const { return v.paused || listenerPaused_; }
    void Advance(Voice& v, double now) const;
    double WrappedPosition(const Voice& v) const;
    float VolumeOf(const Voice& v) const;
    void StartRendering(Voice& v);
    void StopRendering(Voice& v);
    void ApplyVolumes();
    void ApplyListenerPause();
    bool UseSilentBackend() const;
    Status OpenMixer(bool dummyDriver);
    void CloseMixer();
    void Reopen();
    // Pauses the SDL device while no voice sounds, resumes it when one does (see Output above).
    void SyncOutput();
    void SetOutputRunning(bool running);

    std::vector<Voice> voices_;
    std::unique_ptr<AudioBackend> backend_;
    VoiceId nextVoice_ = 0;
    bool listenerPaused_ = false;
    bool opened_ = false;
    bool mixerOpen_ = false;
    bool initedAudio_ = false;
    std::string decoderError_;
    int mixerFrequency_ = 0;
    int mixerChannels_ = 0;
    std::uint16_t mixerFormat_ = 0;
    std::uint32_t outputDevice_ = 0;  // SDL's id for the mixer's device; 0 when not known
    bool outputRunning_ = false;

    static inline AudioDevice* instance_ = nullptr;
    static inline bool nullRequested_ = false;
    static inline bool mixerOnDummy_ = false;
};

}  // namespace engine
