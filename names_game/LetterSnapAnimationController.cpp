/*
 * Plays the lost-attempt sequence as a chain of coroutines in which one stage starts the next.
 * GameOver waits for the sound and the drowning, then PlayGameCompletionSpines starts the large
 * crocodile and the mask timer side by side. The crocodile's routine starts the screen crack,
 * whose own routine finally asks LetterSnapGamePlacement for a new board. A changed wait therefore
 * shifts the stages that follow it in its own routine, while the others keep their timing.
 */
#include "names_game/LetterSnapAnimationController.h"

#include "names_game/CrocSpinesHandler.h"
#include "names_game/LetterSnapGamePlacement.h"
#include "names_game/LetterSnapManager.h"
#include "names_game/LetterSnapSoundsManager.h"
#include "names_game/LettersColorManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace ZQD::NamesOfAllah {

namespace {
// Plays once, without looping, on track 1, the track that PlayCrocSpine later freezes. A negative
// mix leaves the entry's own mix time alone.
void Play(const engine::Ref<engine::SkeletonAnimation>& skeleton, const std::string& name, float mix = -1.0f) {
    if (!skeleton || !skeleton->valid() || name.empty()) return;
    if (engine::TrackEntry* entry = skeleton->animationState().SetAnimation(1, name, false))
        if (mix >= 0.0f) entry->mixDuration = mix;
}
}  // namespace

void LetterSnapAnimationController::OnEnable() {
    if (crocMask) crocMask->SetActive(false);
}

void LetterSnapAnimationController::PlayGameOver(CrocSpinesHandler* touched) {
    // The Ref lets GameOver see whether the crocodile still exists after the wait for the sound.
    StartCoroutine(GameOver(engine::Ref<CrocSpinesHandler>(touched)));
}

engine::Routine LetterSnapAnimationController::GameOver(engine::Ref<CrocSpinesHandler> touched) {
    if (LetterSnapSoundsManager* sounds = LetterSnapSoundsManager::Instance()) co_await sounds->PlayGameOverDiveSFX();
    if (touched) {
        // This controller may be destroyed during the drowning, so the handle is taken before the
        // wait and tested before any member is used again.
        engine::Ref<LetterSnapAnimationController> self(this);
        co_await touched->PlayDrownSpine(nullptr);
        if (!self) co_return;
    }
    PlayGameCompletionSpines();
    if (LetterSnapManager* board = LetterSnapManager::Instance())
        if (board->lettersColorManager) board->lettersColorManager->ResetTitleColors();
}

void LetterSnapAnimationController::PlayGameCompletionSpines() {
    if (crocMask) crocMask->SetActive(true);
    // Both routines run at the same time: the mask goes after 1 s, while the crocodile's routine
    // lasts 0.5 + 1.2 + 1.5 = 3.2 s.
    StartCoroutine(PlayCrocSpine());
    StartCoroutine(DisableMask());
}

engine::Routine LetterSnapAnimationController::PlayCrocSpine() {
    if (crocSpine) {
        // The parent is switched on as well, because an object under an inactive parent stays
        // inactive.
        if (engine::Transform* parent = crocSpine->transform()->parent()) parent->gameObject()->SetActive(true);
        crocSpine->gameObject()->SetActive(true);
    }
    Play(crocSpine, crocSpineName);
    co_await engine::WaitForSeconds{kBiteSoundSeconds};
    if (LetterSnapSoundsManager* sounds = LetterSnapSoundsManager::Instance())
        sounds->PlaySound(sounds->crocBiteSFX.Get());
    co_await engine::WaitForSeconds{kCrackAfterBiteSeconds};
    PlayScreenCrackEffect();
    co_await engine::WaitForSeconds{kFreezeAfterCrackSeconds};
    // A time scale of 0 holds the crocodile on its current pose. This comes 3.2 s after it
    // appeared, and the restart is asked for at 0.5 + 1.2 + 1.35 + 2.0 = 5.05 s, so the pose holds
    // until then.
    if (crocSpine && crocSpine->valid())
        if (engine::TrackEntry* entry = crocSpine->animationState().GetCurrent(1)) entry->timeScale = 0.0f;
}

engine::Routine LetterSnapAnimationController::DisableMask() {
    co_await engine::WaitForSeconds{kMaskSeconds};
    if (crocMask) crocMask->SetActive(false);
}

void LetterSnapAnimationController::PlayScreenCrackEffect() {
    if (crackScreen) crackScreen->gameObject()->SetActive(true);
    Play(crackScreen, crackScreenSpine, kCrackMixSeconds);
    StartCoroutine(PlayScreenCrackIdleSpine());
}

engine::Routine LetterSnapAnimationController::PlayScreenCrackIdleSpine() {
    co_await engine::WaitForSeconds{kCracksSettleSeconds};
    // Empty entries are skipped, and the restart below follows even if the list has no cracks at
    // all.
    for (auto& crack : crackScreenIdle) {
        if (!crack) continue;
        crack->gameObject()->SetActive(true);
        Play(crack, crackIdleSpine);
    }
    co_await engine::WaitForSeconds{kRestartAfterSettleSeconds};
    RestartGame();
}

void LetterSnapAnimationController::RestartGame() {
    // With no placement present nothing happens; a request made while a reset is still running is
    // dropped there.
    if (LetterSnapGamePlacement* placement = LetterSnapGamePlacement::Instance()) placement->ResetLetterSnapGame();
}

void LetterSnapAnimationController::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<LetterSnapAnimationController>::Fields(visitor);
    visitor.Field("crocSpine", crocSpine);
    visitor.Field("crocSpineName", crocSpineName);
    visitor.Field("crackScreenIdle", crackScreenIdle);
    visitor.Field("crackScreen", crackScreen);
    visitor.Field("crackIdleSpine", crackIdleSpine);
    visitor.Field("crackScreenSpine", crackScreenSpine);
    visitor.Field("crocMask", crocMask);
}

}  // namespace ZQD::NamesOfAllah
