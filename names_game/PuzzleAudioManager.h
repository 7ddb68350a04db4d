#pragma once
// PuzzleAudioManager: every sound of the jungle puzzle, both stages. Voices play through PlaySound on the
// audio source of its own object, replacing what that source plays; effects play on sfxAudioSource.
//
// - The praise and wrong-drop voices are drawn at random from correntPlacement and wrongPlacement. An empty
//   list plays nothing (the shell's scene check logs it once when the scene loads); it is never indexed.
// - MoveNmaeInsideTheBookSFX starts the jungle ambience (jungleLoopSFX is switched on and loops by
//   itself), plays the name's flight sound and 470 ms later the sound of the name landing in the notebook.
// - The ambience is switched off each time this manager is enabled and when it is destroyed.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class PuzzleAudioManager : public ZQD::Singleton<PuzzleAudioManager> {
public:
    static constexpr float kPlaceNameDelaySeconds = 0.47f;

    PuzzleAudioManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> dragPiecesIntro;
    engine::Ref<engine::AudioClip> dragSFX;
    engine::Ref<engine::AudioClip> dropOnCorrentPlacementSFX;
    std::vector<engine::Ref<engine::AudioClip>> wrongPlacement;
    std::vector<engine::Ref<engine::AudioClip>> correntPlacement;
    engine::Ref<engine::AudioClip> gameCompletionSFX;
    engine::Ref<engine::AudioClip> stageOneCompletionVO;
    engine::Ref<engine::AudioClip> stageTwoCompletionVO;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioClip> nameMoveIntoTheBookSFX;
    engine::Ref<engine::AudioClip> placeNameInsideBookSFX;
    engine::Ref<engine::AudioSource> jungleLoopSFX;

    void PlaySound(engine::AudioClip* audioClip);
    void PlayIntroSound() { PlaySound(dragPiecesIntro.Get()); }
    void PlayStageOneCompletionVO() { PlaySound(stageOneCompletionVO.Get()); }
    void PlayStageTwoCompletionVO() { PlaySound(stageTwoCompletionVO.Get()); }
    void PlayWrongPlacementSound();
    void PlayCorrentPlacementSound();
    void DragPieceSFX() { PlayEffect(dragSFX.Get()); }
    void CorrentPlacementSFX() { PlayEffect(dropOnCorrentPlacementSFX.Get()); }
    void PlayGameCompletionSFX();
    void MoveNmaeInsideTheBookSFX();
    void PlayJungleBGSFX(bool isEnabled);

    // Every clip this manager played, voices and effects, in order (what a run heard).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlayEffect(engine::AudioClip* clip);
    void PlayOneOf(const std::vector<engine::Ref<engine::AudioClip>>& clips);
    engine::Routine PlaceNameOnBookSFX();

    std::vector<engine::AudioClip*> played_;
};

}  // namespace ZQD::NamesOfAllah
