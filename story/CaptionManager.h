#pragma once
// CaptionManager: the content scene's narration player (a SingletonScene). For now it carries only
// StopVoiceover, which the step change calls; caption data and voice-over come with the caption issue.
// - StopVoiceover: stops the voice-over source when there is one.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "story/SingletonScene.h"

class CaptionManager : public PLVRFramework::SingletonScene<CaptionManager> {
public:
    CaptionManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioSource> audioSource;

    void StopVoiceover() {
        if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    }
};
