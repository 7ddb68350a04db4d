#pragma once
// MixerAudioBackend: voices on SDL_mixer channels.
//
// - Made after Mix_OpenAudio succeeded on a real device and destroyed before Mix_CloseAudio (AudioDevice
//   does both). One voice per channel; channels grow in steps of 16 up to 256 as one-shots pile up.
// - A clip is converted once per (clip data, pitch) into the device's format; pitch is done by
//   resampling, since SDL_mixer has no rate control. The converted sound is shared by the channels
//   playing it and freed when the last of them stops, so destroying a clip mid-play is safe.
// - Ends: SDL_mixer calls back on its audio thread when a channel finishes. The callback only raises a
//   flag and wakes the main loop (WakeSignal); CollectEnded, on the main thread, then asks each channel
//   whether it still plays. Halts this class makes itself call back on the main thread and are ignored.
// - A looping voice started part-way into its clip plays the rest once and ends; the device restarts
//   it from the top as a looping channel. Turning loop off on a looping channel expires it at the end
//   of the current pass. NOTE: an expiry runs on wall time, so pausing such a voice does not delay it.
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Ref.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;

    bool IsNull() const override { return false; }
    bool ReportsEnds() const override { return true; }

    bool Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, float pitch, bool loop,
               float volume) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop, double positionSeconds, double lengthSeconds, float pitch) override;

    void CollectEnded(std::vector<VoiceId>& ended) override;
    bool EndPending() const override;

private:
    // A clip converted to the device's format at one pitch.
    struct Playable {
        std::vector<std::uint8_t> bytes;
        int frameBytes = 0;
    };
    struct CacheEntry {
        std::shared_ptr<const Liveness> clipAlive;
        int clipId = 0;
        std::uint64_t version = 0;
        float pitch = 1.0f;
        std::shared_ptr<Playable> playable;
    };
    struct Channel {
        VoiceId voice = 0;
        int channel = -1;
        std::shared_ptr<Playable> playable;
        std::unique_ptr<Mix_Chunk> chunk;  // points into playable->bytes
        bool looping = false;              // played with loops = -1
        bool expiring = false;
    };

    std::shared_ptr<Playable> PlayableFor(const AudioClip& clip, float pitch);
    int FreeChannel();
    Channel* Find(VoiceId voice);

    std::vector<CacheEntry> cache_;
    std::vector<Channel> channels_;
    int allocated_ = 0;
    int deviceFrequency_ = 0;
    int deviceChannels_ = 0;
    std::uint16_t deviceFormat_ = 0;
};

}  // namespace engine
