#pragma once
// SoundsManager: the sounds of the scratch-card game, played on the audio source of its own object (a sound
// already playing there stops) or on sfxAudioSource.
//
// PlayWellDone plays one of the goldRub voices, drawn at random and different from the one drawn before it
// when there is a choice; with a single voice that one plays, and with none nothing plays (one log line).
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class SoundsManager : public ZQD::Singleton<SoundsManager> {
public:
    SoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioClip> zovuvuro;
    engine::Ref<engine::AudioClip> scratchRub;
    engine::Ref<engine::AudioClip> gameCompletionSfx;
    std::vector<engine::Ref<engine::AudioClip>> goldRub;
    engine::Ref<engine::AudioClip> rubAwayTheGold;
    int lastIndex = -1;

    void PlaySound(engine::AudioClip* clip);
    void PlayWellDone();
    int GetRandomIndex();
    void PlayScratchEraseSound(engine::AudioSource* source);
    void PlayScratchcardCompletionSFX();
    void ZovuvuroSound() { PlaySound(zovuvuro.Get()); }
    void PlayRubAwayTheGoldHint() { PlaySound(rubAwayTheGold.Get()); }

    // Every clip played through PlaySound, in order (what a run heard).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    std::vector<engine::AudioClip*> played_;
    bool warned_ = false;
};

}  // namespace ZQD::NamesOfAllah
