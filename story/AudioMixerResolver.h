#pragma once
// AudioMixerResolver: when it wakes, every audio source on its object and below (inactive ones too) is bound,
// by the name of the group it is routed to, to the first matching group of the app's own mixer.
#include "platform/engine/ScriptBehaviour.h"

class AudioMixerResolver : public engine::ScriptBehaviour {
public:
    AudioMixerResolver() { OptOutOfFrameCalls(); }

protected:
    void Awake() override;
};
