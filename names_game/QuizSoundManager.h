#pragma once
// QuizSoundManager: the sounds of the true/false quiz, each played on the audio source of its own object (a
// sound playing there stops first). PlayQuizCompletionVO waits the length of the success sound, then plays
// the "you finished the last game" voice.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class Routine;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class QuizSoundManager : public ZQD::Singleton<QuizSoundManager> {
public:
    QuizSoundManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> quizIntroSound;
    engine::Ref<engine::AudioClip> pickStatementSound;
    engine::Ref<engine::AudioClip> success;
    engine::Ref<engine::AudioClip> fail;
    engine::Ref<engine::AudioClip> youFinishLastGameVO;

    void PlaySound(engine::AudioClip* audioClip);
    void PlayIntroToQuizSound() { PlaySound(quizIntroSound.Get()); }
    void PlayPickStatementSound() { PlaySound(pickStatementSound.Get()); }
    void PlaySuccessSound() { PlaySound(success.Get()); }
    void PlayFailSound() { PlaySound(fail.Get()); }
    void PlayQuestionStatementVO(engine::AudioClip* audioClip) { PlaySound(audioClip); }
    void PlayQuizCompletionVO();

    // Every clip handed to PlaySound, in order (what a run heard; read by tests and the scripted driver).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    engine::Routine CompletionVO();
    std::vector<engine::AudioClip*> played_;
};

}  // namespace ZQD::NamesOfAllah
