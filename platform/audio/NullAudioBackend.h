#pragma once
// NullAudioBackend: plays nothing. Used in tests and whenever no sound device opens; the device's
// timeline still runs, so clips end, loops wrap and end notifications arrive exactly as with sound.
#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    bool IsNull() const override { return true; }
    bool ReportsEnds() const override { return false; }

    bool Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, float pitch, bool loop,
               float volume) override;
    void Stop(VoiceId) override {}
    void SetPaused(VoiceId, bool) override {}
    void SetVolume(VoiceId, float) override {}
    void SetLoop(VoiceId, bool, double, double, float) override {}

    void CollectEnded(std::vector<VoiceId>&) override {}
    bool EndPending() const override { return false; }
};

}  // namespace engine
