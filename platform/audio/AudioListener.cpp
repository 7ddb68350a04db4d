/*
 * Stores the two global sound settings and tells the audio device after each change, so voices
 * already playing follow.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Debug.h"

namespace engine {

AudioListener::AudioListener() { OptOutOfFrameCalls(); }

void AudioListener::SetVolume(float volume) {
    // std::clamp would let NaN through, since both of its comparisons are false.
    if (std::isnan(volume)) {
        Debug::LogWarning("AudioListener: volume set to NaN, ignored");
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::VolumesChanged();
}

void AudioListener::SetPause(bool paused) {
    pause_ = paused;
    AudioDevice::ListenerPauseChanged();
}

}  // namespace engine
