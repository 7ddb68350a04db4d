/*
 * Plays clips for audio sources by keeping one Voice per sound, with its own clock of delay and
 * position, and having a back end render it. Play adds a voice; OnPhase walks the voices in the
 * Update phase, starts those that are due, drops the finished ones and then tells the sources of
 * main voices. Calls that change a voice's pitch, pause or position first bring it up to date with
 * Advance, so elapsed time counts under the old state. The mixer is opened even for silent
 * playback, because decoding clips needs it.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Frame-time sums are off by rounding; a clip counts as ended this close to its length.
constexpr double kEndSlack = 1e-6;
// With SDL_mixer the mixer's callback says when a sound ended; this late wake-up only covers a lost one.
constexpr double kMixerBackstop = 0.5;
constexpr int kMixerChunkFrames = 1024;
// The decode-only device on the dummy driver plays nothing; long buffers make its thread wake seldom.
constexpr int kDecoderChunkFrames = 16384;
// SDL numbers open devices from 1 (2 for devices opened by id) and keeps at most 16 open.
constexpr SDL_AudioDeviceID kLastDeviceId = 32;

// The ids of SDL's open playback and capture devices.
std::vector<SDL_AudioDeviceID> OpenDeviceIds() {
    std::vector<SDL_AudioDeviceID> ids;
    for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) ids.push_back(id);
    return ids;
}

}  // namespace

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice* AudioDevice::IfExists() { return instance_; }

AudioDevice::AudioDevice() {
    // Runtime::Get() is made first, so it outlives this device at exit.
    Runtime::Get().AddSystem(this);
    instance_ = this;
    listenerPaused_ = AudioListener::pause();
}

AudioDevice::~AudioDevice() {
    // Cleared first, so static calls such as VolumesChanged and IfExists find no device while this
    // one is being torn down.
    instance_ = nullptr;
    voices_.clear();
    Shutdown();
    Runtime::Get().RemoveSystem(this);
}

// ---- opening and closing ----

bool AudioDevice::UseSilentBackend() const {
    if (nullRequested_) return true;
    const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);  // the hint, else the environment variable
    return driver && SDL_strcasecmp(driver, "dummy") == 0 && !mixerOnDummy_;
}

Status AudioDevice::OpenMixer(bool dummyDriver) {
    // When audio is already initialised its driver is kept, and initedAudio_ is not set here, so
    // CloseMixer leaves the subsystem to whoever started it.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        std::string previous;
        bool hadHint = false;
        if (dummyDriver) {
            if (const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER)) {
                previous = hint;
                hadHint = true;
            }
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        const int result = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (dummyDriver) {
            // Only our own initialisation goes to the dummy driver (the microphone may init audio later).
            if (hadHint)
                SDL_SetHint(SDL_HINT_AUDIODRIVER, previous.c_str());
            else
                SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (result != 0) return Error(fmt::format("SDL audio: {}", SDL_GetError()));
        initedAudio_ = true;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);  // decoders it lacks simply fail to load later
    // SDL_mixer keeps its device's id to itself: it is the one that is new after the open. Devices are
    // only opened on the main thread, so nothing else can open one in between.
    const std::vector<SDL_AudioDeviceID> before = OpenDeviceIds();
    const int chunk = dummyDriver && !mixerOnDummy_ ? kDecoderChunkFrames : kMixerChunkFrames;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, chunk) != 0) {
        std::string error = Mix_GetError();
        // Undoes the steps above so that Open can call OpenMixer again with the dummy driver; with
        // audio still initialised, that hint would not be applied.
        Mix_Quit();
        if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio_ = false;
        return Error(error);
    }
    mixerOpen_ = true;
    outputDevice_ = 0;
    for (SDL_AudioDeviceID id : OpenDeviceIds())
        if (std::find(before.begin(), before.end(), id) == before.end()) outputDevice_ = id;
    if (outputDevice_ == 0) Debug::LogWarning("AudioDevice: cannot tell the mixer's device; it runs while silent");
    // Silent until a voice starts.
    outputRunning_ = true;
    // The mixer opens its device already running. The flag is set to true first because
    // SetOutputRunning returns early when nothing changes, and the device would go on running.
    SetOutputRunning(false);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    mixerFrequency_ = frequency;
    mixerChannels_ = channels;
    mixerFormat_ = format;
    return Ok();
}

void AudioDevice::CloseMixer() {
    outputDevice_ = 0;
    outputRunning_ = false;
    if (mixerOpen_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    mixerOpen_ = false;
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio_ = false;
}

bool AudioDevice::Open() {
    if (opened_) return backend_ && !backend_->IsNull();
    // Set before the attempt, so a failed open is not repeated by every Play; Shutdown clears it
    // and allows a new try.
    opened_ = true;
    const bool silent = UseSilentBackend();
    Status mixer = OpenMixer(silent);
    if (!silent && mixer.ok()) {
        backend_ = std::make_unique<MixerAudioBackend>();
        const char* driver = SDL_GetCurrentAudioDriver();
        Debug::LogFormat("AudioDevice: sound through '{}' at {} Hz, {} channels", driver ? driver : "?",
                         mixerFrequency_, mixerChannels_);
    } else {
        if (!silent) {
            Debug::LogWarningFormat("AudioDevice: no sound device ({}); sounds play silently", mixer.error());
            // Without a sound device the mixer is still wanted for decoding, so it is tried a
            // second time on the dummy driver. If that fails too, decoderError_ keeps the reason
            // for EnsureDecoder.
            mixer = OpenMixer(true);
        }
        backend_ = std::make_unique<NullAudioBackend>();
    }
    decoderError_ = mixer.ok() ? std::string() : mixer.error();
    return !backend_->IsNull();
}

bool AudioDevice::IsNullBackend() {
    Open();
    return backend_->IsNull();
}

void AudioDevice::Shutdown() {
    // The voices keep their timelines and lose only their rendering, so Reopen can carry on with
    // them. The back end is released while the mixer is still open.
    for (Voice& v : voices_) v.rendering = false;
    backend_.reset();
    CloseMixer();
    opened_ = false;
}

Status AudioDevice::EnsureDecoder() {
    Open();
    if (!mixerOpen_)
        return Error(decoderError_.empty() ? std::string("SDL_mixer is not open") : "SDL_mixer: " + decoderError_);
    return Ok();
}

void AudioDevice::Reopen() {
    const double now = Time::unscaledTime();
    // Each voice's clock is moved up to now, so its sound resumes from there. startFailed is
    // cleared because the new back end may play what the old one could not.
    for (Voice& v : voices_) {
        Advance(v, now);
        StopRendering(v);
        v.startFailed = false;
    }
    Shutdown();
    Open();
    for (Voice& v : voices_)
        if (!Held(v) && v.delay <= 0) StartRendering(v);
    SyncOutput();
}

void AudioDevice::UseNullBackend(bool useNull) {
    nullRequested_ = useNull;
    AudioDevice* device = instance_;
    if (!device || !device->opened_ || !device->backend_) return;
    // The two can also differ when the device fell back to the null back end because opening
    // failed; UseNullBackend(false) then tries the real one again.
    if (device->backend_->IsNull() != device->UseSilentBackend()) device->Reopen();
}

bool AudioDevice::NullBackendRequested() { return nullRequested_; }

void AudioDevice::UseMixerOnDummyDriver(bool useMixer) {
    mixerOnDummy_ = useMixer;
    AudioDevice* device = instance_;
    if (!device || !device->opened_ || !device->backend_) return;
    // The chunk size differs too, so reopen even when the back end's kind stays.
    device->Reopen();
}

// ---- output ----

bool AudioDevice::OutputRunning() const {
    return mixerOpen_ && outputDevice_ != 0 && SDL_GetAudioDeviceStatus(outputDevice_) == SDL_AUDIO_PLAYING;
}

void AudioDevice::SetOutputRunning(bool running) {
    if (running == outputRunning_ || outputDevice_ == 0) return;
    outputRunning_ = running;
    SDL_PauseAudioDevice(outputDevice_, running ? 0 : 1);
}

void AudioDevice::SyncOutput() {
    const bool sounding =
        backend_ && !backend_->IsNull() &&
        std::any_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return v.rendering && !Held(v); });
    SetOutputRunning(sounding);
}

// ---- voices ----

AudioDevice::Voice* AudioDevice::Find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(VoiceId voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

// Moves a voice's clock to now. lastTick is updated even for a held voice, so paused time is never
// added later. Time left over from a delay goes into the position: with delay 0.25, pitch 2 and 1
// second elapsed, the delay ends at -0.75, so 0.75 seconds count and the position grows by 1.5.
void AudioDevice::Advance(Voice& v, double now) const {
    double dt = std::max(0.0, now - v.lastTick);
    v.lastTick = now;
    if (Held(v)) return;
    if (v.delay > 0) {
        v.delay -= dt;
        if (v.delay > 0) return;
        dt = -v.delay;
        v.delay = 0;
    }
    v.position += dt * v.pitch;
}

// For a clip of 3 seconds, position 7.5 gives 1.5 when looping and 3 when not.
double AudioDevice::WrappedPosition(const Voice& v) const {
    const AudioClip* clip = v.clip.Get();
    const double length = clip ? clip->length() : 0.0;
    if (length <= 0) return 0.0;
    if (v.loop) return std::fmod(v.position, length);
    return std::min(v.position, length);
}

float AudioDevice::VolumeOf(const Voice& v) const {
    const AudioSource* source = v.source.Get();
    if (!source) return 0.0f;
    return std::clamp(source->effectiveVolume() * v.volumeScale, 0.0f, 1.0f);
}

// Hands a voice to the back end at its current position. Does nothing if it is already rendering
// or has failed before, so OnPhase does not retry a failed start every frame; Reopen clears the
// flag.
void AudioDevice::StartRendering(Voice& v) {
    if (v.rendering || v.startFailed || !backend_) return;
    AudioClip* clip = v.clip.Get();
    if (!clip) return;
    v.volume = VolumeOf(v);
    if (!Held(v) && !backend_->IsNull()) SetOutputRunning(true);  // before the mixer can reach the voice
    v.rendering = backend_->Start(v.id, *clip, WrappedPosition(v), v.pitch, v.loop, v.volume);
    // A voice the back end can't play still runs on the clock (and ends there) rather than hanging.
    v.startFailed = !v.rendering;
}

void AudioDevice::StopRendering(Voice& v) {
    if (v.rendering && backend_) backend_->Stop(v.id);
    v.rendering = false;
}

AudioDevice::VoiceId AudioDevice::Play(AudioSource& source, AudioClip& clip, double delaySeconds, double offsetSeconds,
                                       bool oneShot, float volumeScale) {
    Open();
    // Brings listenerPaused_ up to date before the new voice exists, so it starts held or not by
    // the current state.
    ApplyListenerPause();
    Voice v;
    v.id = ++nextVoice_;
    // owner is only compared, to find a source's voices; source is the Ref used to reach the
    // object and to notice that it was destroyed.
    v.owner = &source;
    v.source = Ref<AudioSource>(&source);
    v.clip = Ref<AudioClip>(&clip);
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.delay = std::max(0.0, delaySeconds);
    v.position = std::max(0.0, offsetSeconds);
    v.lastTick = Time::unscaledTime();
    v.pitch = source.pitch();
    v.loop = !oneShot && source.loop();
    // A delayed or held voice is only stored here. OnPhase starts it once its delay has run out,
    // and SetPaused or ApplyListenerPause when it is released.
    if (!Held(v) && v.delay <= 0) StartRendering(v);
    voices_.push_back(std::move(v));
    SyncOutput();
    return voices_.back().id;
}

void AudioDevice::Stop(VoiceId voice) {
    // An unknown id, such as that of a voice that already ended, is ignored. Stopping does not
    // call OnMainVoiceFinished.
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    StopRendering(*it);
    voices_.erase(it);
    SyncOutput();
}

void AudioDevice::StopAll(const AudioSource& source) {
    for (Voice& v : voices_)
        if (v.owner == &source) StopRendering(v);
    std::erase_if(voices_, [&](const Voice& v) { return v.owner == &source; });
    SyncOutput();
}

void AudioDevice::SetPaused(const AudioSource& source, bool paused) {
    const double now = Time::unscaledTime();
    for (Voice& v : voices_) {
        if (v.owner != &source || v.paused == paused) continue;
        Advance(v, now);
        v.paused = paused;
        // The back end is told Held(v) rather than paused, since a voice released by its source
        // may still be held by the listener's pause.
        if (v.rendering)
            backend_->SetPaused(v.id, Held(v));
        else if (!Held(v) && v.delay <= 0)
            StartRendering(v);
    }
    SyncOutput();
}

void AudioDevice::SourceChanged(const AudioSource& source) {
    const double now = Time::unscaledTime();
    for (Voice& v : voices_) {
        if (v.owner != &source) continue;
        // Counts the time so far at the old pitch: 2 seconds at pitch 1, then 1 second at pitch 2,
        // give position 4.
        Advance(v, now);
        const bool loop = !v.oneShot && source.loop();
        const float pitch = source.pitch();
        if (pitch != v.pitch) {
            v.position = WrappedPosition(v);
            v.pitch = pitch;
            if (v.rendering) {
                // Pitch is baked into the converted sound: carry on from here with a new one.
                StopRendering(v);
                v.startFailed = false;
                if (!Held(v)) StartRendering(v);
            }
        }
        if (loop != v.loop) {
            v.loop = loop;
            const AudioClip* clip = v.clip.Get();
            if (v.rendering && clip) backend_->SetLoop(v.id, loop, v.position, clip->length(), v.pitch);
        }
    }
}

bool AudioDevice::IsActive(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->clip;
}

bool AudioDevice::HasOneShots(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.owner == &source && v.oneShot && v.clip; });
}

double AudioDevice::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0.0;
    // Works on a copy, so asking for the position does not move the stored clock.
    Voice now = *v;
    Advance(now, Time::unscaledTime());
    return WrappedPosition(now);
}

void AudioDevice::Seek(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v) return;
    Advance(*v, Time::unscaledTime());
    v->position = std::max(0.0, seconds);
    // The back end has no seek call, so a rendering voice is stopped and started again at the new
    // position. A held one stays stopped until it is released; a voice not yet rendering just
    // keeps the position for its start.
    if (v->rendering) {
        StopRendering(*v);
        v->startFailed = false;
        if (!Held(*v)) StartRendering(*v);
    }
}

std::vector<float> AudioDevice::VoiceVolumes(const AudioSource& source) const {
    std::vector<float> out;
    for (const Voice& v : voices_)
        if (v.owner == &source) out.push_back(v.volume);
    return out;
}

void AudioDevice::ApplyVolumes() {
    for (Voice& v : voices_) {
        const float volume = VolumeOf(v);
        if (v.rendering && volume != v.volume) backend_->SetVolume(v.id, volume);
        v.volume = volume;
    }
}

void AudioDevice::VolumesChanged() {
    if (instance_) instance_->ApplyVolumes();
}

void AudioDevice::ApplyListenerPause() {
    const bool paused = AudioListener::pause();
    if (paused == listenerPaused_) return;
    const double now = Time::unscaledTime();
    for (Voice& v : voices_) Advance(v, now);  // up to now under the old state
    listenerPaused_ = paused;
    for (Voice& v : voices_) {
        if (v.rendering)
            backend_->SetPaused(v.id, Held(v));
        else if (!Held(v) && v.delay <= 0)
            StartRendering(v);
    }
    SyncOutput();
}

void AudioDevice::ListenerPauseChanged() {
    if (instance_) instance_->ApplyListenerPause();
}

// ---- the frame ----

void AudioDevice::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update) return;
    std::vector<VoiceId> ended;
    // Collected even when no voices are left, so old ends do not pile up. Voice ids are not
    // reused, so an end for a stopped voice matches nothing below.
    if (backend_) backend_->CollectEnded(ended);
    if (voices_.empty()) {
        SyncOutput();
        return;
    }
    ApplyListenerPause();

    const double now = Time::unscaledTime();
    std::vector<std::pair<Ref<AudioSource>, VoiceId>> finished;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const AudioClip* clip = v.clip.Get();
        if (!v.source || !clip) {  // the source or the clip was destroyed
            StopRendering(v);
            // The next voice moves into slot i, so i is not increased. The source is not told.
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const bool endedInBackend = v.rendering && std::find(ended.begin(), ended.end(), v.id) != ended.end();
        if (endedInBackend) v.rendering = false;  // the back end has let go of it
        Advance(v, now);
        // Starts a voice whose delay ran out in this frame; Advance has already moved its position
        // by the time past the delay.
        if (!Held(v) && v.delay <= 0 && !v.rendering && !endedInBackend) StartRendering(v);

        const double length = clip->length();
        bool done = false;
        if (endedInBackend) {
            if (v.loop && length > 0) {
                // The once-through rest of a loop ran out: go round again from the top.
                v.position = 0.0;
                if (!Held(v)) StartRendering(v);
            } else {
                done = true;
            }
        } else if (v.rendering && backend_->ReportsEnds()) {
            v.position = WrappedPosition(v);  // an estimate; the back end says when it ends
        } else if (v.delay <= 0 && v.position >= length - kEndSlack) {
            // Reached by voices that run on the clock alone. In a clip of 2 seconds, position 2.3
            // becomes 0.3 for a loop and ends the voice otherwise.
            if (v.loop && length > 0)
                v.position = std::fmod(std::max(0.0, v.position), length);
            else
                done = true;
        }
        if (done) {
            StopRendering(v);
            // One-shots end without notice to their source.
            if (!v.oneShot) finished.emplace_back(v.source, v.id);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    SyncOutput();
    // Raised after the walk, so handlers may play, stop or destroy freely.
    for (auto& [source, id] : finished)
        if (AudioSource* s = source.Get()) s->OnMainVoiceFinished(id);
}

// Tells how long it is until OnPhase has work: 0 for now, infinity for nothing to wait for. Each
// voice is advanced as a copy, and the earliest need wins.
double AudioDevice::SecondsUntilDue() const {
    if (voices_.empty()) return kInfinity;
    if (backend_ && backend_->EndPending()) return 0.0;
    const double now = Time::unscaledTime();
    double due = kInfinity;
    for (const Voice& stored : voices_) {
        if (Held(stored)) continue;
        const AudioClip* clip = stored.clip.Get();
        if (!stored.source || !clip) return 0.0;  // to be dropped
        Voice v = stored;
        Advance(v, now);
        const double length = clip->length();
        if (backend_ && backend_->ReportsEnds()) {
            if (v.delay > 0) {
                due = std::min(due, v.delay);  // to start it
                continue;
            }
            // Past its delay and not held but not yet started, so the next frame should start it.
            if (!v.rendering && !v.startFailed) return 0.0;
            if (v.rendering) {
                // With length 3, position 1 and pitch 2, one second of sound is left and the
                // wake-up comes after 1.5. A rendering loop needs none.
                if (!v.loop) due = std::min(due, std::max(0.0, (length - v.position) / v.pitch) + kMixerBackstop);
                continue;
            }
            // A voice the mixer could not start ends on the clock, as below.
        }
        // A loop on the clock needs no wake-up either, since WrappedPosition folds its position
        // when it is asked for.
        if (v.loop && length > 0) continue;
        // Delay and remaining sound add up: delay 0.5, length 3, position 0 and pitch 1.5 give 0.5
        // + 2 = 2.5 seconds.
        due = std::min(due, v.delay + std::max(0.0, (length - v.position) / v.pitch));
    }
    return due;
}

void AudioDevice::Reset() {
    // Voices go first, so resetting the listener's volume and pause below finds nothing to
    // restart. Ends already signalled are thrown away.
    for (Voice& v : voices_) StopRendering(v);
    voices_.clear();
    std::vector<VoiceId> ignored;
    if (backend_) backend_->CollectEnded(ignored);
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    listenerPaused_ = false;
    AudioMixer::Default().ClearAllFloats();
    SyncOutput();
}

}  // namespace engine
