#pragma once
// StoriesSoundManagerScript: the shared one-shot sound player of the story screens (a ZQD::Singleton).
// - audioSource: the source on its own object, taken on its first frame.
// - PlaySound (static): plays a clip once on the shared instance's source, over whatever it already plays;
//   without a shared instance, its source or a clip nothing plays.
// - Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "framework/ZqdSingleton.h"

class StoriesSoundManagerScript : public ZQD::Singleton<StoriesSoundManagerScript> {
public:
    StoriesSoundManagerScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioSource> audioSource;

    static void PlaySound(engine::AudioClip* audioClip);

protected:
    void Start() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}
};
