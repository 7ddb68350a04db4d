#pragma once
// AudioBackend: what AudioDevice needs from the thing that makes (or pretends to make) sound.
//
// AudioDevice keeps every voice's timeline itself (position, delay, pause, loop) on the main thread; a
// back end only renders voices it is told to start and, when ReportsEnds(), says when one ran out. The
// null back end renders nothing and reports nothing, so the device's clock decides when a clip ends.
//
// - Every call is on the main thread. A back end may be told about a voice it never started or has
//   already dropped (a failed start, a voice that ended); such calls do nothing.
// - Start's offset is in seconds of the clip; pitch is the playback-rate factor (> 0).
// - CollectEnded hands over the voices whose sound ended by itself since the last call and forgets
//   them. EndPending() may be read at any time from the main thread and says that such an end was
//   signalled and not collected yet (so the main loop should tick).
#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend() = default;

    virtual bool IsNull() const = 0;
    virtual bool ReportsEnds() const = 0;

    virtual bool Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, float pitch, bool loop,
                       float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // volume in [0, 1].
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The voice's loop flag changed; positionSeconds is where its clip is now, lengthSeconds its length.
    virtual void SetLoop(VoiceId voice, bool loop, double positionSeconds, double lengthSeconds, float pitch) = 0;

    virtual void CollectEnded(std::vector<VoiceId>& ended) = 0;
    virtual bool EndPending() const = 0;
};

}  // namespace engine
