/*
 * Turns calls from the letter-snap game into one-shot clips, plus a repeating swimming sound on a
 * source of its own. The named play methods all end in PlaySound, which also keeps the record that
 * played() returns. Delayed sounds run as coroutines, and isGameCompleted is the flag that ends
 * the swimming loop.
 */
#include "names_game/LetterSnapSoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"

namespace ZQD::NamesOfAllah {

namespace {
constexpr float kCompletionSfxDelaySeconds = 1.0f;
constexpr float kDiveDelaySeconds = 0.2f;
}  // namespace

void LetterSnapSoundsManager::PlaySound(engine::AudioClip* clip) {
    if (!clip) return;
    // Recorded before the source is looked up, so played() lists the clip even when the object has
    // no AudioSource. Null clips never get here.
    played_.push_back(clip);
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void LetterSnapSoundsManager::PlayGameAgainVO() {
    PlaySound(resetGameSFX.Get());
    PlaySound(startAgainVO.Get());
}

// Without a clip the length is 0, so a wait based on it ends at once.
float LetterSnapSoundsManager::GetStartAgainVOLength() const { return startAgainVO ? startAgainVO->length() : 0.0f; }

void LetterSnapSoundsManager::PlaySwimmingSound() { StartCoroutine(PlayCrocLoopDiveSFX()); }

// The first play comes at 0.6 s, the next at about 3.93 s and 7.27 s. The flag is read only
// between waits, so the routine itself can linger up to 3.333 s after StopSwimSound, though the
// source is silenced at once.
engine::Routine LetterSnapSoundsManager::PlayCrocLoopDiveSFX() {
    co_await engine::WaitForSeconds{kSwimStartSeconds};
    while (!isGameCompleted) {
        ++swimPlays_;
        if (swimmingSource) {
            // Stopping first makes each pass start the sound from its beginning.
            swimmingSource->Stop();
            swimmingSource->Play();
        }
        co_await engine::WaitForSeconds{kSwimLoopSeconds};
    }
}

void LetterSnapSoundsManager::StopSwimSound() {
    isGameCompleted = true;
    if (swimmingSource) swimmingSource->Stop();
}

void LetterSnapSoundsManager::PlayGameCompletionSFX() {
    StopSwimSound();
    PlaySound(gameCompletionCrocSFX.Get());
    StartCoroutine(PlayGameCompletionCrocSFX());
}

engine::Routine LetterSnapSoundsManager::PlayGameCompletionCrocSFX() {
    co_await engine::WaitForSeconds{kCompletionSfxDelaySeconds};
    PlaySound(gameCompletionSFX.Get());
}

// Nothing in this class starts this routine; the caller has to run it.
engine::Routine LetterSnapSoundsManager::PlayGameOverDiveSFX() {
    co_await engine::WaitForSeconds{kDiveDelaySeconds};
    PlaySound(diveAtGameOverSFX.Get());
}

void LetterSnapSoundsManager::DisableAudioSource() {
    if (crocsSwimmingAudioSourse) crocsSwimmingAudioSourse->gameObject()->SetActive(false);
}

void LetterSnapSoundsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<LetterSnapSoundsManager>::Fields(visitor);
    visitor.Field("gameCompletionSound", gameCompletionSound);
    visitor.Field("pickLetter", pickLetter);
    visitor.Field("attachLetter", attachLetter);
    visitor.Field("gameCompletionSFX", gameCompletionSFX);
    visitor.Field("gameCompletionCrocSFX", gameCompletionCrocSFX);
    visitor.Field("swimmingSource", swimmingSource);
    visitor.Field("crocsSwimmingAudioSourse", crocsSwimmingAudioSourse);
    visitor.Field("startAgainVO", startAgainVO);
    visitor.Field("diveAtGameOverSFX", diveAtGameOverSFX);
    visitor.Field("crocBiteSFX", crocBiteSFX);
    visitor.Field("resetGameSFX", resetGameSFX);
    visitor.Field("replaceGameSFX", replaceGameSFX);
}

}  // namespace ZQD::NamesOfAllah
