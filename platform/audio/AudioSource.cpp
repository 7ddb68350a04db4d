/*
 * Turns requests to play, pause, seek and change volume into calls on the audio device, which owns
 * the voices. The source keeps its settings and the id of its main voice, 0 when it has none. Play
 * and PlayDelayed go through StartMain, which replaces the main voice, while PlayOneShot adds
 * voices whose ids are not kept. An offset set while no main voice is active waits in startTime_
 * for the next start. When the device reports the end of the main voice, OnMainVoiceFinished
 * clears that state and raises finished.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
// A pitch above 0 keeps a voice moving towards its end: at 0.01 a one-second clip lasts 100
// seconds, at 3 a third of a second.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;
}  // namespace

AudioSource::AudioSource() { OptOutOfFrameCalls(); }

// Each voice in the device holds a plain pointer to its owner, so the voices have to go before the
// source does. IfExists avoids making a device just to stop nothing.
AudioSource::~AudioSource() {
    if (AudioDevice* device = AudioDevice::IfExists()) device->StopAll(*this);
}

// ---- properties ----

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again leaves playback and the stored offset alone. A different clip
    // stops the main voice and drops the offset, which was a place in the old clip; one-shots play
    // on.
    if (clip != clip_.Get()) {
        if (AudioDevice* device = AudioDevice::IfExists(); device && mainVoice_) device->Stop(mainVoice_);
        mainVoice_ = 0;
        startTime_ = 0.0;
    }
    clip_ = Ref<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Debug::LogWarningFormat("AudioSource '{}': volume set to NaN, ignored", name());
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::VolumesChanged();
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) {
        Debug::LogWarningFormat("AudioSource '{}': pitch set to NaN, ignored", name());
        return;
    }
    if (pitch < kMinPitch || pitch > kMaxPitch)
        Debug::LogWarningFormat("AudioSource '{}': pitch {} clamped to [{}, {}]", name(), pitch, kMinPitch, kMaxPitch);
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (AudioDevice* device = AudioDevice::IfExists()) device->SourceChanged(*this);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* device = AudioDevice::IfExists()) device->SourceChanged(*this);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioDevice::VolumesChanged();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    outputGroup_ = Ref<AudioMixerGroup>(group);
    AudioDevice::VolumesChanged();
}

// The clamp comes after all factors are multiplied, so a group's boost can make up for a low
// volume but not exceed 1. Volume 0.5 through a +20 dB group (gain 10) gives 5, clamped to 1; with
// the listener at 0.1 it gives 0.5.
float AudioSource::effectiveVolume() const {
    float gain = mute_ ? 0.0f : volume_;
    if (const AudioMixerGroup* group = outputGroup_.Get()) gain *= group->LinearVolume();
    return std::clamp(gain * AudioListener::volume(), 0.0f, 1.0f);
}

// ---- playing ----

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarningFormat("AudioSource '{}': can't {} while the source is disabled or its object inactive",
                            gameObject() ? gameObject()->Path() : name(), what);
    return false;
}

// The clip must be set, since it is dereferenced here without a check; both callers test it first.
void AudioSource::StartMain(double delaySeconds) {
    AudioDevice& device = AudioDevice::Instance();
    if (mainVoice_) device.Stop(mainVoice_);
    mainVoice_ = 0;
    // Starting the main voice ends a pause for the whole source, so one-shots held by Pause resume
    // too.
    if (paused_) {
        paused_ = false;
        device.SetPaused(*this, false);
    }
    // The offset is used once: after SetTime(5) on a stopped source, Play starts at 5 seconds and
    // the next Play at 0.
    const double offset = startTime_;
    startTime_ = 0.0;
    mainVoice_ = device.Play(*this, *clip_.Get(), delaySeconds, offset, false, 1.0f);
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("Play")) return;
    StartMain(0.0);
}

void AudioSource::PlayDelayed(float delaySeconds) {
    if (!clip_ || !CanPlay("PlayDelayed")) return;
    // NaN, infinite and negative delays all mean an immediate start.
    StartMain(std::isfinite(delaySeconds) ? std::max(0.0f, delaySeconds) : 0.0f);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarningFormat("AudioSource '{}': PlayOneShot was given no clip", name());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Only the lower end is limited, so a scale above 1 is passed on as given.
    const float scale = std::isnan(volumeScale) ? 1.0f : std::max(0.0f, volumeScale);
    AudioDevice& device = AudioDevice::Instance();
    device.Play(*this, *clip, 0.0, 0.0, true, scale);
    if (paused_) device.SetPaused(*this, true);  // held with the rest until UnPause
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
    if (!clip) {
        Debug::LogWarning("AudioSource: PlayClipAtPoint was given no clip");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
    // The handler keeps a Ref, not a raw pointer, so it does nothing if the object was destroyed
    // before the clip ended.
    Ref<GameObject> holder(go);
    source->finished.Add([holder](AudioSource*) {
        if (holder) Object::Destroy(holder.Get());
    });
    // This has to be the main voice: finished is not raised for one-shots, and it is what removes
    // the temporary object.
    source->Play();
}

// The flag is set even when nothing plays, and one-shots started afterwards are held until
// UnPause, Stop or a new main start.
void AudioSource::Pause() {
    paused_ = true;
    if (AudioDevice* device = AudioDevice::IfExists()) device->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (AudioDevice* device = AudioDevice::IfExists()) device->SetPaused(*this, false);
}

void AudioSource::Stop() {
    paused_ = false;
    startTime_ = 0.0;
    // With the id cleared, an end reported for the old voice no longer matches in
    // OnMainVoiceFinished, so a stopped source doesn't raise finished.
    mainVoice_ = 0;
    if (AudioDevice* device = AudioDevice::IfExists()) device->StopAll(*this);
}

bool AudioSource::isPlaying() const {
    const AudioDevice* device = AudioDevice::IfExists();
    // Paused voices are still active in the device, so the source's own flag decides here. A voice
    // waiting out its PlayDelayed delay counts as playing.
    if (!device || paused_) return false;
    return device->IsActive(mainVoice_) || device->HasOneShots(*this);
}

float AudioSource::time() const {
    const AudioDevice* device = AudioDevice::IfExists();
    if (device && device->IsActive(mainVoice_)) return static_cast<float>(device->Position(mainVoice_));
    // Without an active main voice this is the offset at which the next Play will start.
    return static_cast<float>(startTime_);
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = clip_.Get();
    if (!clip || std::isnan(seconds)) {
        Debug::LogWarningFormat("AudioSource '{}': can't set time {} {}", name(), seconds,
                                clip ? "(not a number)" : "without a clip");
        return;
    }
    const float length = clip->length();
    if (seconds < 0.0f || seconds > length) {
        Debug::LogWarningFormat("AudioSource '{}': time {} clamped to the clip's [0, {}]", name(), seconds, length);
        seconds = std::clamp(seconds, 0.0f, length);
    }
    // An active voice is moved directly and startTime_ stays as it is, so the seek doesn't carry
    // over to the next Play.
    AudioDevice* device = AudioDevice::IfExists();
    if (device && device->IsActive(mainVoice_))
        device->Seek(mainVoice_, seconds);
    else
        startTime_ = seconds;
}

int AudioSource::timeSamples() const {
    const AudioClip* clip = clip_.Get();
    if (!clip) return 0;
    // The 1e-6 keeps a product that rounding left just under a whole number from being floored to
    // the sample before. The result is capped at the clip's sample count.
    return std::min(clip->samples(), static_cast<int>(std::floor(double(time()) * clip->frequency() + 1e-6)));
}

void AudioSource::SetTimeSamples(int samples) {
    const AudioClip* clip = clip_.Get();
    if (!clip) {
        Debug::LogWarningFormat("AudioSource '{}': can't set timeSamples without a clip", name());
        return;
    }
    // At 44100 Hz, sample 22050 becomes 0.5 seconds. Negative or too large counts are left to
    // SetTime, which clamps them with a warning.
    SetTime(static_cast<float>(double(samples) / clip->frequency()));
}

void AudioSource::OnMainVoiceFinished(std::uint64_t voice) {
    // One-shots and voices that have since been replaced don't match and are ignored.
    if (voice != mainVoice_) return;
    // The state is cleared before the event, so a handler can call Play or SetTime on this source
    // without having the new voice or offset wiped afterwards.
    mainVoice_ = 0;
    startTime_ = 0.0;
    finished.Invoke(this);
}

// ---- life cycle ----

void AudioSource::OnEnable() {
    // This runs on every enable, not just the first. OnDisable stops everything and clears the
    // offset, so the clip starts from its beginning again.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// ---- fields ----

void AudioSource::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("clip", clip_);
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("loop", loop_);
    v.Field("mute", mute_);
    v.Field("playOnAwake", playOnAwake_);
    // Stored by name within the app's mixer (see the header).
    const AudioMixerGroup* group = outputGroup_.Get();
    // A group of any other mixer is written as an empty name.
    const std::string stored = group && group->audioMixer() == &AudioMixer::Default() ? group->name() : std::string();
    std::string groupName = stored;
    v.Field("outputAudioMixerGroup", groupName);
    // An unchanged name keeps the current group, so reading back an empty name doesn't detach a
    // source routed to another mixer's group.
    if (v.IsReading() && groupName != stored) {
        AudioMixerGroup* found = groupName.empty() ? nullptr : AudioMixer::Default().FindGroup(groupName);
        if (!groupName.empty() && !found)
            Debug::LogWarningFormat("AudioSource '{}': the mixer has no group '{}'; output goes straight out", name(),
                                    groupName);
        outputGroup_ = Ref<AudioMixerGroup>(found);
    }
}

void AudioSource::OnAfterDeserialize() {
    // Fields reads straight into the members and bypasses the setters, so their ranges are
    // restored here, without warnings; NaN becomes 1.
    volume_ = std::isnan(volume_) ? 1.0f : std::clamp(volume_, 0.0f, 1.0f);
    pitch_ = std::isnan(pitch_) ? 1.0f : std::clamp(pitch_, kMinPitch, kMaxPitch);
}

}  // namespace engine
