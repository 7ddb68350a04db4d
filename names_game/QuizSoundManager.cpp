/*
 * Plays the quiz's clips one at a time through a single audio source, so a new clip cuts off the
 * one before, and delays the closing voice so that it does not cut off the success sound.
 */
#include "names_game/QuizSoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"

namespace ZQD::NamesOfAllah {

// A null clip is ignored and leaves the current sound playing. A clip is recorded before the
// source is looked up, so played() lists it even when the object has no AudioSource.
void QuizSoundManager::PlaySound(engine::AudioClip* audioClip) {
    if (!audioClip) return;
    played_.push_back(audioClip);
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->SetClip(audioClip);
    source->Play();
}

// Does nothing while the object is inactive in the hierarchy, so the closing voice is then left
// out.
void QuizSoundManager::PlayQuizCompletionVO() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(CompletionVO());
}

engine::Routine QuizSoundManager::CompletionVO() {
    // With no success clip set the wait is 0 seconds.
    co_await engine::WaitForSeconds(success ? success->length() : 0.0f);
    PlaySound(youFinishLastGameVO.Get());
}

void QuizSoundManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<QuizSoundManager>::Fields(visitor);
    visitor.Field("quizIntroSound", quizIntroSound);
    visitor.Field("pickStatementSound", pickStatementSound);
    visitor.Field("success", success);
    visitor.Field("fail", fail);
    visitor.Field("youFinishLastGameVO", youFinishLastGameVO);
}

}  // namespace ZQD::NamesOfAllah
