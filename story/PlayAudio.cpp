/*
 * Plays a clip through a source that Source() supplies, found on the object in Awake or by channel
 * in Start and later. Immediate plays go through Internal_Play, which reports and restarts the
 * source; PlayAfter puts a delay in front of it. PlayWithPitch reports and plays by itself, and
 * PlayAudioAndStop hands channel plays to the receiver. Tasks hold Refs, so they do nothing once
 * their target is gone.
 */
#include "story/PlayAudio.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"
#include "story/AudioMessenger_Receiver.h"
#include "story/PlayRandomAudio.h"
#include "story/StoryMain.h"

namespace {
constexpr std::uintptr_t kStepTag = 0x504c4159;  // the added source's OnStepChange entry

engine::AudioMixerGroup* SfxGroup() {
    const auto groups = engine::AudioMixer::Default().FindMatchingGroups("SFX");
    return groups.empty() ? nullptr : groups.front();
}
}  // namespace

bool PlayAudio::IsZero(float seconds) {
    const float magnitude = std::fabs(seconds);
    // For any nonzero value the relative term is smaller than the value itself, so the fixed term
    // decides, about 9.4e-38. Thus 0 counts as zero, while 0.001 does not and is a real delay.
    return magnitude < std::max(0.000001f * magnitude, 8.0f * std::numeric_limits<float>::min());
}

// ---------------------------------------------------------------- life cycle

void PlayAudio::Awake() {
    if (!GlobalBroadcast) {
        engine::AudioSource* source = GetComponent<engine::AudioSource>();
        if (!source) {
            source = gameObject()->AddComponent<engine::AudioSource>();
            const engine::Ref<engine::AudioSource> added(source);
            // Bound to the added source, not to this component, so the entry belongs to the object
            // it stops. A source that was already on the object gets no such entry.
            if (StoryMain* main = StoryMain::Instance())
                main->OnStepChange.AddBound(source, kStepTag, [added] {
                    if (engine::AudioSource* playing = added.Get()) playing->Stop();
                });
        }
        source->SetPlayOnAwake(false);
        source->SetOutputAudioMixerGroup(SfxGroup());
        audioSource = engine::Ref<engine::AudioSource>(source);
    }
    // If the object has no PlayRandomAudio the Ref stays empty and plays use Clip as it is.
    if (Random) randomAudioScript = engine::Ref<PlayRandomAudio>(GetComponent<PlayRandomAudio>());
}

void PlayAudio::Start() {
    if (GlobalBroadcast)
        audioSource = engine::Ref<engine::AudioSource>(AudioMessenger_Receiver::GetAudioSource(Channel));
}

engine::AudioSource* PlayAudio::Source() {
    // Tried on each call while the source is unset, whereas the warning below is given once per
    // component.
    if (!audioSource && GlobalBroadcast && StoryMain::Instance()->IsChannelExist(Channel))
        audioSource = engine::Ref<engine::AudioSource>(AudioMessenger_Receiver::GetAudioSource(Channel));
    engine::AudioSource* source = audioSource.Get();
    if (!source && !warnedNoChannel_) {
        warnedNoChannel_ = true;
        engine::Debug::LogWarning(
            fmt::format("PlayAudio on {}: no audio source {}; nothing plays", gameObject()->name(),
                        GlobalBroadcast ? "serves channel \"" + Channel + "\"" : "on the object"));
    }
    return source;
}

// ---------------------------------------------------------------- playing

void PlayAudio::RunReport(float length) {
    const engine::Ref<PlayAudio> self(this);
    engine::Tasks::Run(
        [](engine::Ref<PlayAudio> owner, float seconds) -> engine::TaskRoutine {
            if (PlayAudio* audio = owner.Get()) audio->OnStart.Invoke();
            co_await engine::Tasks::WaitSeconds(seconds);
            if (PlayAudio* audio = owner.Get()) audio->OnComplete.Invoke();
        }(self, length),
        kReportTag);
    // Does not depend on GlobalBroadcast: a play on the own source triggers the channel's
    // callbacks too.
    if (!IgnoreGlobalCallback)
        if (StoryMain* main = StoryMain::Instance()) main->TriggerCallback(Channel, length);
}

void PlayAudio::Internal_Play() {
    engine::AudioSource* source = Source();
    engine::AudioClip* clip = Clip.Get();
    // Checked before the report, so a play without a source or clip raises neither OnStart nor
    // OnComplete.
    if (!source || !clip) return;
    RunReport(clip->length());
    source->SetClip(clip);
    source->Stop();
    source->Play();
}

void PlayAudio::PlayAfter(float delay) {
    engine::AudioSource* source = Source();
    if (!source) return;
    // Silences the source at the start of the delay, not at its end.
    source->Stop();
    source->SetClip(Clip.Get());
    if (IsZero(delay)) {
        Internal_Play();
        return;
    }
    const engine::Ref<PlayAudio> self(this);
    handle = engine::Tasks::Delay(
        delay,
        [self] {
            // Internal_Play reads Clip when the delay ends, so a clip assigned during the wait is
            // the one that plays.
            if (PlayAudio* audio = self.Get()) audio->Internal_Play();
        },
        kDelayTag);
}

void PlayAudio::PlayIfNotPlaying(float delay) {
    // A delayed play still waiting wins: with a 2 s delay, a second call after 1 s changes
    // nothing. Testing this first also avoids drawing a random clip for a refused call.
    if (engine::Tasks::IsRunning(handle)) return;
    if (Random)
        if (PlayRandomAudio* random = randomAudioScript.Get())
            Clip = engine::Ref<engine::AudioClip>(random->GetRandomButNotSameAudio());
    if (!Clip) return;
    engine::AudioSource* source = Source();
    if (!source) return;
    // Only the same clip counts as playing; a different one is interrupted by PlayAfter.
    if (source->isPlaying() && source->clip() == Clip.Get()) return;
    PlayAfter(delay);
}

void PlayAudio::PlayOverride(float delay) {
    if (Random)
        if (PlayRandomAudio* random = randomAudioScript.Get())
            Clip = engine::Ref<engine::AudioClip>(random->GetRandomButNotSameAudio());
    if (!Clip) return;
    PlayAfter(delay);
}

void PlayAudio::PlayOverride(engine::AudioClip* clip) {
    if (!clip) return;
    engine::AudioSource* source = Source();
    if (!source) return;
    source->Stop();
    // The given clip replaces Clip for good, so later plays without an argument use it as well.
    Clip = engine::Ref<engine::AudioClip>(clip);
    source->SetClip(clip);
    Internal_Play();
}

void PlayAudio::PlayWithPitch(float speedMultiplier) {
    engine::AudioClip* clip = Clip.Get();
    if (!clip) return;
    if (!(speedMultiplier > 0.0f)) {
        engine::Debug::LogWarning(
            fmt::format("PlayAudio on {}: pitch {} cannot play; nothing plays", gameObject()->name(), speedMultiplier));
        return;
    }
    engine::AudioSource* source = Source();
    if (!source) return;
    source->Stop();
    source->SetClip(clip);
    source->SetPitch(speedMultiplier);
    // A faster pitch shortens the sound: a 3 s clip is reported complete after 2 s at 1.5 and
    // after 6 s at 0.5.
    RunReport(clip->length() / speedMultiplier);
    source->Play();
}

void PlayAudio::PlayAudioAndStop(float time) {
    if (GlobalBroadcast) {
        AudioMessenger_Receiver::Broadcast(Channel, Clip.Get(), time);
        return;
    }
    Internal_Play();
    // A time of 0 or less sets no timer, and the clip plays to its end.
    if (time <= 0.0f || IsZero(time)) return;
    // Holds the source, not this component, so the stop still comes if the component is destroyed
    // first. The report is separate: a 5 s clip stopped after 2 s raises OnComplete at 5 s.
    const engine::Ref<engine::AudioSource> target(audioSource.Get());
    engine::Tasks::Delay(
        time,
        [target] {
            if (engine::AudioSource* source = target.Get()) source->Stop();
        },
        kStopTag);
}

// All PlayAudio components share this tag, so this cancels the pending OnComplete of every one of
// them. Sounds go on playing.
void PlayAudio::KillDelayManually() { engine::Tasks::KillByTag(kReportTag); }

// Cancels only this component's latest delayed start.
void PlayAudio::KillLocalDelayManually() { engine::Tasks::Kill(handle); }

// The source and random script are listed, though Awake or Start sets them again for the modes
// that use them.
void PlayAudio::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Random", Random);
    visitor.Field("GlobalBroadcast", GlobalBroadcast);
    visitor.Field("IgnoreGlobalCallback", IgnoreGlobalCallback);
    visitor.Field("Channel", Channel);
    visitor.Field("Clip", Clip);
    visitor.Field("OnStart", OnStart);
    visitor.Field("OnComplete", OnComplete);
    visitor.Field("audioSource", audioSource);
    visitor.Field("randomAudioScript", randomAudioScript);
}
