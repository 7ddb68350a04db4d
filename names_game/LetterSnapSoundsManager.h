#pragma once
// LetterSnapSoundsManager: every sound of the letter-snap game. PlaySound is one-shot on the audio source
// of its own object (sounds overlap). On Hard the crocodiles' swimming loop replays swimmingSource every
// 3.333 s (after 0.6 s) until the game is completed. Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class LetterSnapSoundsManager : public ZQD::Singleton<LetterSnapSoundsManager> {
public:
    static constexpr float kSwimStartSeconds = 0.6f;
    static constexpr float kSwimLoopSeconds = 3.333f;

    LetterSnapSoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> gameCompletionSound;
    engine::Ref<engine::AudioClip> pickLetter;
    engine::Ref<engine::AudioClip> attachLetter;
    engine::Ref<engine::AudioClip> gameCompletionSFX;
    engine::Ref<engine::AudioClip> gameCompletionCrocSFX;
    engine::Ref<engine::AudioSource> swimmingSource;
    engine::Ref<engine::AudioSource> crocsSwimmingAudioSourse;
    engine::Ref<engine::AudioClip> startAgainVO;
    engine::Ref<engine::AudioClip> diveAtGameOverSFX;
    engine::Ref<engine::AudioClip> crocBiteSFX;
    engine::Ref<engine::AudioClip> resetGameSFX;
    engine::Ref<engine::AudioClip> replaceGameSFX;
    bool isGameCompleted = false;

    void PlaySound(engine::AudioClip* clip);
    void PlayPickupLetterSound() { PlaySound(pickLetter.Get()); }
    void PlayAttachLetterSound() { PlaySound(attachLetter.Get()); }
    void PlayCrocodileBiteSFX() { PlaySound(crocBiteSFX.Get()); }
    void PlayResetGameSFX() { PlaySound(resetGameSFX.Get()); }
    void PlayReplaceGameSFX() { PlaySound(replaceGameSFX.Get()); }
    void PlayGameCompletionSound() { PlaySound(gameCompletionSound.Get()); }
    void PlayGameAgainVO();
    float GetStartAgainVOLength() const;
    void PlaySwimmingSound();
    void StopSwimSound();
    void PlayGameCompletionSFX();
    engine::Routine PlayGameOverDiveSFX();
    void DisableAudioSource();

    // Every clip handed to PlaySound, and how often the swimming loop restarted (what a run heard).
    const std::vector<engine::AudioClip*>& played() const { return played_; }
    int swimPlays() const { return swimPlays_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    engine::Routine PlayCrocLoopDiveSFX();
    engine::Routine PlayGameCompletionCrocSFX();

    std::vector<engine::AudioClip*> played_;
    int swimPlays_ = 0;
};

}  // namespace ZQD::NamesOfAllah
