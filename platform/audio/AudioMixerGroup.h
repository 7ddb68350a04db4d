#pragma once
// AudioMixerGroup: one bus of an AudioMixer ("Master", "SFX"). Sources routed to a group play at its
// volume times the volumes of every group above it.
//
// - Owned by its mixer; a Ref to a group reads as absent once the mixer is destroyed.
// - A group's volume is in decibels: 0 dB passes the sound unchanged, -80 dB (or less) is silence.
//   When an exposed parameter of the mixer controls the group, the parameter's value is the volume.
// - Main thread only.
#include <string>

#include "platform/engine/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent, float volumeDb);

    AudioMixer* audioMixer() const { return mixer_; }
    // The group above this one, or nullptr for the mixer's top group.
    AudioMixerGroup* parent() const { return parent_; }
    // "Master/SFX": the names from the top group down to this one.
    std::string Path() const;

    float volumeDb() const { return volumeDb_; }
    // This group's own gain (no parents) as a factor: 10^(dB/20), 0 at -80 dB and below.
    float OwnLinearVolume() const;
    // The gain a routed source gets: this group's factor times every parent's.
    float LinearVolume() const;

    // Decibels to a gain factor; -80 dB and below (and NaN) give exactly 0.
    static float DecibelsToLinear(float decibels);

private:
    friend class AudioMixer;
    void SetVolumeDb(float decibels) { volumeDb_ = decibels; }

    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    float volumeDb_;
};

}  // namespace engine
