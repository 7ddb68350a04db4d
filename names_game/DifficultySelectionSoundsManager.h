#pragma once
// DifficultySelectionSoundsManager: the clips of the difficulty screen, each played one-shot on the audio
// source of its own object. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
}

namespace ZQD::NamesOfAllah {

class DifficultySelectionSoundsManager : public engine::ScriptBehaviour {
public:
    DifficultySelectionSoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> selectDifficulty;
    engine::Ref<engine::AudioClip> easy;
    engine::Ref<engine::AudioClip> hard;
    engine::Ref<engine::AudioClip> buttonPressSound;

    void PlaySound(engine::AudioClip* clip);
    void PlayselectDifficultySelectionSound() { PlaySound(selectDifficulty.Get()); }
    void EasyDifficultySound() { PlaySound(easy.Get()); }
    void HardDifficultySound() { PlaySound(hard.Get()); }
    void PlayButtonPressSound() { PlaySound(buttonPressSound.Get()); }

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::NamesOfAllah
