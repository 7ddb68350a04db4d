#pragma once
// MazeSoundsManager: every sound of one maze copy, one-shots on the audio source of its own object (they
// may overlap).
//
// - The fail voice: the reset sound, then, on the first wrong path of an app run, failGameFirstTime, and
//   on every later one (in any maze copy, after scene reloads too) one gameFailVO clip drawn from the app's
//   random numbers. An empty gameFailVO plays no voice (the shell's scene-load check logs it).
// - The completion sequence: gameCompletionSFX, 0.5 s later gameCompletionVO, and the length of that
//   voice plus 0.2 s after it starts, gameCompletionStoryVO.
// Main thread only.
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class MazeSoundsManager : public ZQD::Singleton<MazeSoundsManager> {
public:
    static constexpr float kCompletionVoiceDelaySeconds = 0.5f;
    static constexpr float kStoryAfterVoiceSeconds = 0.2f;

    MazeSoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> letterTouch;
    engine::Ref<engine::AudioClip> gameCompletionVO;
    engine::Ref<engine::AudioClip> gameCompletionSFX;
    std::vector<engine::Ref<engine::AudioClip>> gameFailVO;
    engine::Ref<engine::AudioClip> gameCompletionStoryVO;
    engine::Ref<engine::AudioClip> failGameFirstTime;
    engine::Ref<engine::AudioClip> letterPlacementSFX;
    engine::Ref<engine::AudioClip> reSetGameSFX;
    engine::Ref<engine::AudioClip> drawPathSFX;
    engine::Ref<engine::AudioSource> audioSource;

    // True until the first wrong path of this run of the app; never set back.
    static inline bool isFirstFail = true;

    void PlayGameCompletionSound();
    engine::Routine PlayGameCompleteionSounds();
    engine::Routine PlayGameCompletionStory(float delay);
    void PlayGameFailVO();
    void PlayLetterHitSFX() { PlaySound(letterTouch.Get()); }
    void PlayLetterPlacementSFX() { PlaySound(letterPlacementSFX.Get()); }
    void ResetGameSFX() { PlaySound(reSetGameSFX.Get()); }
    void PlayPathDrawSFX() { PlaySound(drawPathSFX.Get()); }
    void StopAudioSource();

    // The clips of gameFailVO that are set; none means a wrong path after the first plays no voice.
    bool HasFailVoices() const;

    // Every clip played, in order (what a run heard).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;
    static void ResetForTests() { isFirstFail = true; }

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    void PlaySound(engine::AudioClip* clip);
    engine::AudioSource* Source();

    std::vector<engine::AudioClip*> played_;
};

inline const engine::ResetRegistration registerMazeSoundsManagerReset{
    engine::ResetStage::AppManagers, "MazeSoundsManager", &MazeSoundsManager::ResetForTests};

}  // namespace ZQD::NamesOfAllah
