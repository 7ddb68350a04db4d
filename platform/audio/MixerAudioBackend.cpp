/*
 * Plays voices by converting clip samples to the device's format and handing that memory to
 * SDL_mixer channels. Start gets a converted copy from PlayableFor, takes a number from
 * FreeChannel and keeps a record in channels_, which the other calls look up by voice. A record
 * must outlive its channel's playback, because the mixer reads the bytes it holds. Records leave
 * through Stop, through CollectEnded once the channel has gone quiet, or at destruction. The audio
 * thread shares only the end flag with this code.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/WakeSignal.h"

namespace engine {

namespace {

constexpr int kChannelStep = 16;
constexpr int kMaxChannels = 256;

std::atomic<bool> endSignalled{false};
// Written in the constructor before the callback is registered, so the callback can read it
// without a lock.
std::thread::id mainThread;

// Runs on SDL_mixer's audio thread (or inside our own halts, on the main thread). Touches nothing but the
// flag and the wake-up.
void SDLCALL OnChannelFinished(int /*channel*/) {
    if (std::this_thread::get_id() == mainThread) return;  // a halt we asked for; already accounted
    endSignalled.store(true, std::memory_order_release);
    WakeSignal::Wake();
}

// Out-of-range volumes are clamped first; 0.5 becomes 64 of MIX_MAX_VOLUME's 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    mainThread = std::this_thread::get_id();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format the device really opened with, since conversions must match it exactly:
    // the mixer plays chunk bytes as they are.
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceFrequency_ = frequency;
    deviceChannels_ = channels;
    deviceFormat_ = format;
    allocated_ = Mix_AllocateChannels(kChannelStep);
    Mix_ChannelFinished(&OnChannelFinished);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Detached before the halt so that halting raises no end flag. The halt in turn comes before
    // the records are freed, as playing channels still read their bytes.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    channels_.clear();
    endSignalled.store(false);
}

std::shared_ptr<MixerAudioBackend::Playable> MixerAudioBackend::PlayableFor(const AudioClip& clip, float pitch) {
    // Drops entries whose clip is gone or whose samples have changed since conversion. Channels
    // playing such an entry hold their own reference to the bytes.
    std::erase_if(cache_, [&](const CacheEntry& e) {
        return !e.clipAlive->alive || (e.clipId == clip.GetInstanceID() && e.version != clip.dataVersion());
    });
    for (const CacheEntry& e : cache_)
        if (e.clipId == clip.GetInstanceID() && e.pitch == pitch) return e.playable;

    // Pitch works by overstating the source rate: a 44100 Hz clip at pitch 2 is declared as 88200
    // Hz, so it converts to half as many device frames and plays twice as fast. The floor of 1
    // keeps the rate positive.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * double(pitch))));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), sourceRate,
                                                 deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceFrequency_);
    if (!stream) {
        Debug::LogWarningFormat("AudioDevice: can't convert clip '{}' for playback: {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    auto playable = std::make_shared<Playable>();
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
    playable->frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(deviceFormat_) / 8) * deviceChannels_;
    auto data = clip.data();
    // The flush pushes out the tail the resampler holds back while waiting for more input; without
    // it the end of the sound would be missing.
    bool ok = SDL_AudioStreamPut(stream, data.data(), static_cast<int>(data.size_bytes())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        playable->bytes.resize(static_cast<std::size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
        int got = SDL_AudioStreamGet(stream, playable->bytes.data(), static_cast<int>(playable->bytes.size()));
        ok = got >= 0;
        playable->bytes.resize(ok ? static_cast<std::size_t>(got) : 0);
        // Whole frames only.
        playable->bytes.resize(playable->bytes.size() / playable->frameBytes * playable->frameBytes);
    }
    SDL_FreeAudioStream(stream);
    if (!ok || playable->bytes.empty()) {
        Debug::LogWarningFormat("AudioDevice: can't convert clip '{}' for playback: {}", clip.name(),
                                ok ? "no samples" : SDL_GetError());
        return nullptr;
    }
    // One converted copy per clip: another pitch of the same clip replaces it in the cache (channels
    // still playing the old one keep it alive).
    std::erase_if(cache_, [&](const CacheEntry& e) { return e.clipId == clip.GetInstanceID(); });
    cache_.push_back(CacheEntry{clip.LivenessHandle(), clip.GetInstanceID(), clip.dataVersion(), pitch, playable});
    return playable;
}

// A channel that has finished but is not yet collected still counts as taken. Reusing it would
// make CollectEnded see the old voice as still playing. If all are busy, the pool grows once, say
// from 16 to 32, and the second pass searches again; -1 means the limit is reached.
int MixerAudioBackend::FreeChannel() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int ch = 0; ch < allocated_; ++ch) {
            bool ours =
                std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.channel == ch; });
            if (!ours && !Mix_Playing(ch)) return ch;
        }
        if (allocated_ >= kMaxChannels) break;
        allocated_ = Mix_AllocateChannels(std::min(kMaxChannels, allocated_ + kChannelStep));
    }
    return -1;
}

// The pointer goes into channels_, so it is good only until a record is added or erased.
MixerAudioBackend::Channel* MixerAudioBackend::Find(VoiceId voice) {
    for (auto& c : channels_)
        if (c.voice == voice) return &c;
    return nullptr;
}

bool MixerAudioBackend::Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, float pitch, bool loop,
                              float volume) {
    // Keeps at most one record per voice, which Find and Stop rely on.
    Stop(voice);
    auto playable = PlayableFor(clip, pitch);
    if (!playable) return false;
    const std::size_t frames = playable->bytes.size() / playable->frameBytes;
    const double length = clip.length();
    std::size_t offsetFrames = 0;
    // The offset is in clip time, but pitch changes the converted length, so it is applied as a
    // fraction. One second into a 4-second clip with 96000 converted frames gives frame 24000.
    if (offsetSeconds > 0 && length > 0)
        offsetFrames = static_cast<std::size_t>(std::floor(offsetSeconds / length * double(frames)));
    if (offsetFrames >= frames) return false;  // nothing left to play: the device's clock ends it

    const int ch = FreeChannel();
    if (ch < 0) {
        Debug::LogWarningFormat("AudioDevice: all {} channels are busy; '{}' plays silently", allocated_, clip.name());
        return false;
    }
    Channel record;
    record.voice = voice;
    record.channel = ch;
    record.playable = playable;
    // On the heap because SDL_mixer keeps the chunk's address, which must not change when
    // channels_ moves its records.
    record.chunk = std::make_unique<Mix_Chunk>();
    record.chunk->allocated = 0;
    record.chunk->abuf = playable->bytes.data() + offsetFrames * playable->frameBytes;
    record.chunk->alen = static_cast<Uint32>((frames - offsetFrames) * playable->frameBytes);
    record.chunk->volume = MIX_MAX_VOLUME;
    // The mixer repeats the whole chunk, so looping one that starts part-way would repeat only the
    // tail.
    record.looping = loop && offsetFrames == 0;

    // Set before playing, since a channel keeps the volume of its previous use and the first
    // samples could come out at that level.
    Mix_Volume(ch, MixerVolume(volume));
    if (Mix_PlayChannel(ch, record.chunk.get(), record.looping ? -1 : 0) < 0) {
        Debug::LogWarningFormat("AudioDevice: can't play '{}': {}", clip.name(), Mix_GetError());
        return false;
    }
    // A very short sound may already have finished here; its flag stays up until CollectEnded,
    // which then finds this record.
    channels_.push_back(std::move(record));
    return true;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.voice == voice; });
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->channel);  // synchronous: the mixer no longer reads the chunk after this
    channels_.erase(it);
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (Channel* c = Find(voice)) {
        if (paused)
            Mix_Pause(c->channel);
        else
            Mix_Resume(c->channel);
    }
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Channel* c = Find(voice)) Mix_Volume(c->channel, MixerVolume(volume));
}

void MixerAudioBackend::SetLoop(VoiceId voice, bool loop, double positionSeconds, double lengthSeconds, float pitch) {
    Channel* c = Find(voice);
    if (!c || !c->looping) return;  // a once-through channel that should loop is restarted when it ends
    if (!loop && !c->expiring && lengthSeconds > 0) {
        // Time left in the current pass, in real seconds: position 12 in a 10-second clip at pitch
        // 2 leaves (10 - 2) / 2 = 4, so 4000 ms. The minimum of 1 ms keeps a tiny remainder from
        // rounding to 0, which would set no expiry.
        double left = (lengthSeconds - std::fmod(std::max(0.0, positionSeconds), lengthSeconds)) / pitch;
        Mix_ExpireChannel(c->channel, std::max(1, static_cast<int>(std::lround(left * 1000.0))));
        c->expiring = true;
    } else if (loop && c->expiring) {
        // -1 cancels the pending expiry, so the channel goes on looping.
        Mix_ExpireChannel(c->channel, -1);
        c->expiring = false;
    }
}

// Appends to the list without clearing it. The scan does not depend on the flag, and a paused
// channel still counts as playing, so its voice stays.
void MixerAudioBackend::CollectEnded(std::vector<VoiceId>& ended) {
    // Cleared before looking, so an end signalled while we look is seen next time.
    endSignalled.exchange(false, std::memory_order_acq_rel);
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (!Mix_Playing(it->channel)) {
            ended.push_back(it->voice);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

// Only peeks: the flag stays raised until CollectEnded runs.
bool MixerAudioBackend::EndPending() const { return endSignalled.load(std::memory_order_acquire); }

}  // namespace engine
