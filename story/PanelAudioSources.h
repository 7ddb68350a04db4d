#pragma once
// PanelAudioSources: sources stopped together. StopAll tries every listed source that still exists, in list
// order, and logs each one that fails (a failure never leaves the later ones playing).
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

class PanelAudioSources : public engine::ScriptBehaviour {
public:
    PanelAudioSources() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    void AddAudioSource(engine::AudioSource* source) { audioSources.emplace_back(source); }
    void StopAll();
};
