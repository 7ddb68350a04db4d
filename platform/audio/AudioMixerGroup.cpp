/*
 * Turns a group's decibels into a gain factor and follows the parent pointers upwards, for its
 * path and for the gain of a routed source.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kSilentDb = -80.0f;
}

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent, float volumeDb)
    : Object(std::move(name)), mixer_(mixer), parent_(parent), volumeDb_(volumeDb) {}

std::string AudioMixerGroup::Path() const { return parent_ ? parent_->Path() + "/" + name() : name(); }

float AudioMixerGroup::DecibelsToLinear(float decibels) {
    if (!(decibels > kSilentDb)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::OwnLinearVolume() const { return DecibelsToLinear(volumeDb_); }

float AudioMixerGroup::LinearVolume() const {
    float gain = 1.0f;
    // SFX at -6 dB under Master at -20 dB gives about 0.501 * 0.1 = 0.05.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= g->OwnLinearVolume();
    return gain;
}

}  // namespace engine
