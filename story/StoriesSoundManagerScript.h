#pragma once
// StoriesSoundManagerScript: the story screens' shared one-shot player (find-only singleton). PlaySound
// overlaps whatever its source already plays; without an instance or a clip it does nothing.
#include "framework/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

class StoriesSoundManagerScript : public Singleton<StoriesSoundManagerScript> {
public:
    StoriesSoundManagerScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioSource> audioSource;

    static void PlaySound(engine::AudioClip* audioClip);

protected:
    void Start() override { Source(); }

private:
    engine::AudioSource* Source();
};
