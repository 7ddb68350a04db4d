#pragma once
// AudioSource: plays clips on a game object.
//
// - One main voice (Play, PlayDelayed) and any number of one-shots (PlayOneShot) that overlap it and
//   each other. Play restarts the main voice from the start (or from a time set while stopped);
//   one-shots never loop and don't touch the main voice.
// - Pause holds every voice of the source where it is; UnPause goes on from there; Stop ends them all
//   and puts time() back to 0. isPlaying() is true while any voice of the source is scheduled or
//   playing and the source is not paused.
// - playOnAwake: the clip plays whenever the source becomes enabled on an active object. Disabling the
//   source, deactivating its object or destroying either stops every voice. Play on a source that is
//   not active and enabled logs a warning and does nothing.
// - finished is raised, on the main thread during the frame's Update phase, when the main voice plays
//   its clip to the end (never for a loop, a one-shot, Stop, disabling or destroying).
// - The sound's volume is volume() (0 when muted) times the output group's gain (and its parents')
//   times AudioListener::volume(); a one-shot also times its volumeScale. effectiveVolume() is that
//   product without the one-shot scale, clamped to [0, 1].
// - Pitch scales the playback rate: a clip ends after length / pitch seconds. Clamped to [0.01, 3].
// - Setting another clip stops the main voice. time() and timeSamples() are the main voice's position in
//   its clip; SetTime out of [0, length] is clamped with a warning.
// - Serialized fields: clip ("@path" to a clip), volume, pitch, loop, mute, playOnAwake and
//   outputAudioMixerGroup, stored as the name of a group of AudioMixer::Default() ("SFX"; empty or
//   absent for none). Routing to a group of another mixer works in code but is not stored.
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.Get(); }
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    AudioMixerGroup* outputAudioMixerGroup() const { return outputGroup_.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    void Play();
    void PlayDelayed(float delaySeconds);
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    void PlayOneShot(AudioClip* clip, float volumeScale);
    // Plays clip once on a new object at position, which destroys itself when the clip ends.
    static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f);

    bool isPlaying() const;
    // Seconds into the clip of the main voice (or where the next Play starts when stopped).
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    float effectiveVolume() const;

    Event<AudioSource*> finished;

    void Fields(FieldVisitor& visitor) override;
    void OnAfterDeserialize() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioDevice;
    void OnMainVoiceFinished(std::uint64_t voice);
    bool CanPlay(const char* what) const;
    void StartMain(double delaySeconds);

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    Ref<AudioMixerGroup> outputGroup_;

    std::uint64_t mainVoice_ = 0;
    bool paused_ = false;
    double startTime_ = 0.0;  // where the next Play starts (SetTime while stopped)
};

}  // namespace engine
