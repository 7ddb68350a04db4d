#pragma once
// AudioManager: the click-sound player of the single-scene story menu and the story scenes: one clip at a
// time on the audio source of its own object (a find-only Singleton; the scene provides the object).
// - The source is taken when the component wakes; without one every call does nothing.
// - PlayClip sets the clip on the source and plays it from the start, cutting off whatever played there
//   before; an absent clip only clears the source (and so stops it).
// - Main thread only.
#include "framework/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

class AudioManager : public Singleton<AudioManager> {
public:
    AudioManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> ClickClip;
    engine::Ref<engine::AudioClip> FunClickClip;

    engine::AudioSource* sfxSource() const { return sfxSource_.Get(); }

    void PlayClip(engine::AudioClip* clip);
    void PlayClickSFX() { PlayClip(ClickClip.Get()); }
    void PlayFunClickSFX() { PlayClip(FunClickClip.Get()); }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> sfxSource_;
};
