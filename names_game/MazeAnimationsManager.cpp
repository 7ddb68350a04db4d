/*
 * Runs the timed visuals of the maze with their sounds. A coroutine brings the letters in one
 * after another and then calls back to whoever started it, a letter that is hit gets its pick flag
 * back after a delay, and two separate routes show the ending. The intro and the win share
 * mazeLettersData: the first moves and fades its pairs, the second switches off the colliders of
 * its letters. Both endings finish by showing the Next button through GameManager.
 */
#include "names_game/MazeAnimationsManager.h"

#include "framework/MPInput.h"
#include "names_game/GameManager.h"
#include "names_game/MazeCellsIndexManager.h"
#include "names_game/MazeLettersIndex.h"
#include "names_game/MazeSoundsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace ZQD::NamesOfAllah {

namespace {
// Sets the alpha through a tween of zero length. A null transform or one without a sprite renderer
// is passed over, so callers may hand in unset references.
void FadeNow(engine::Transform* transform, float alpha) {
    if (!transform) return;
    if (auto* renderer = transform->gameObject()->GetComponent<engine::SpriteRenderer>())
        engine::DOFade(renderer, alpha, 0.0f)->SetEase(engine::Ease::Linear);
}
}  // namespace

void MazeAnimationsManager::Update() {
    // The release is tested last, so a press and release within one frame leave the flag false.
    if (MPInput::GetTouchBegan()) IsHoldingTouch = true;
    if (MPInput::GetTouchEnded()) IsHoldingTouch = false;
}

// ---- letters flying in ----

engine::Routine MazeAnimationsManager::PlayMazeGameStartAnimation(std::function<void()> CompletionCallback) {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    for (std::size_t i = 0; i < mazeLettersData.size(); ++i) {
        engine::Transform* letter = mazeLettersData[i].letter.Get();
        engine::Transform* target = mazeLettersData[i].targetLetter.Get();
        // The scene places the letters' parent so that a letter's local position is where it lies.
        if (letter && target)
            engine::DOMove(target, letter->localPosition(), animationCompletionDuration)->SetEase(engine::Ease::Linear);
        if (MazeSoundsManager* sounds = MazeSoundsManager::Instance()) sounds->PlayLetterPlacementSFX();
        // The wait equals the flight time, so letters travel one at a time and each is revealed on
        // landing. At 0.3 s a flight plus the 0.01 s pause, 5 letters take about 1.55 s after the
        // first three frames.
        co_await engine::WaitForSeconds{animationCompletionDuration};
        // The references are read again after the wait, because the objects behind the pointers
        // taken above may be gone by now.
        FadeNow(mazeLettersData[i].letter.Get(), 1.0f);
        co_await engine::WaitForSeconds{kPlacedPause};
        // The flying copy is hidden only after the maze letter has been shown, so the letter never
        // blinks out between the two.
        FadeNow(mazeLettersData[i].targetLetter.Get(), 0.0f);
        if (titleLettersParent) titleLettersParent->SetActive(true);
    }
    // Also reached with no letters at all, so the starter's callback still comes.
    if (CompletionCallback) CompletionCallback();
}

// ---- a letter passed by the finger ----

void MazeAnimationsManager::PlayLettersPopoutAnimation(engine::Transform* letter, int /*letterIndex*/) {
    if (!letter) return;
    MazeSoundsManager* sounds = MazeSoundsManager::Instance();
    if (easy && sounds) {
        sounds->StopAudioSource();
        sounds->PlayLetterHitSFX();
    }
    // Started on Hard as well, so the letter's pick flag returns after 0.7 s in both modes.
    StartCoroutine(CanPlayLetterPickSoundAgain(engine::Ref<engine::Transform>(letter), kLetterPickSoundAgainSeconds));
    // The target is relative to the letter's current scale: a letter at 0.5 grows to 0.55 and
    // returns. Both legs take 0.6 s, which ends before the pick flag is set again.
    if (easy)
        engine::DOScale(letter, letter->localScale() * kBounceScale, kBounceSeconds)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(2, engine::LoopType::Yoyo);
}

// Takes the Ref by value because the coroutine outlives the call that started it, and looks the
// letter up only after the wait, since it may have been destroyed meanwhile.
engine::Routine MazeAnimationsManager::CanPlayLetterPickSoundAgain(engine::Ref<engine::Transform> letter, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (engine::Transform* alive = letter.Get())
        if (auto* index = alive->gameObject()->GetComponent<MazeLettersIndex>()) index->CanPlayLetterPickSound = true;
}

// ---- the end ----

void MazeAnimationsManager::ManageColliderOfLetters(bool isEnabled) {
    for (auto& data : mazeLettersData)
        if (data.letter)
            if (auto* box = data.letter->gameObject()->GetComponent<engine::BoxCollider2D>())
                box->SetEnabled(isEnabled);
}

// Called by CheckGameCompletion once the letters have proved right. Each step checks its own
// reference, so a missing one skips that step and the later ones still run.
void MazeAnimationsManager::PlayGameCompletionAnimation() {
    ManageColliderOfLetters(false);
    if (titleLettersParent) titleLettersParent->SetActive(false);
    if (AlHaadiy) engine::DOFade(AlHaadiy.Get(), 1.0f, 0.0f)->SetEase(engine::Ease::Linear);
    // Sets isGameOver, which keeps that manager's Update from sampling the pointer.
    if (MazeCellsIndexManager* maze = MazeCellsIndexManager::Instance()) maze->IsGameOverCheck(true);
    if (MazeSoundsManager* sounds = MazeSoundsManager::Instance()) sounds->PlayGameCompletionSound();
    if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
}

void MazeAnimationsManager::PlayObstraclesFadeOutAnimation() {
    for (auto& obstacle : obstracles) {
        if (!obstacle) continue;
        // The completion runs later, so it holds a Ref and does nothing if the obstacle is gone by
        // then. Deactivating at the start instead would hide the fade.
        engine::Ref<engine::GameObject> object(obstacle->gameObject());
        engine::DOFade(obstacle.Get(), 0.0f, kObstacleFadeSeconds)->SetEase(engine::Ease::Linear)->OnComplete([object] {
            if (object) object->SetActive(false);
        });
    }
    // The sound and the Next button hang on the word's tweens below, so without the word neither
    // follows.
    if (!AlHaadiyWord) return;
    engine::Ref<engine::SpriteRenderer> word(AlHaadiyWord.Get());
    // Fade and growth run one after the other, 0.2 s and 0.3 s, so the Next button shows after
    // about 0.5 s; the obstacles fade alongside and are done at 0.3 s.
    engine::DOFade(AlHaadiyWord.Get(), 1.0f, kWordFadeSeconds)->SetEase(engine::Ease::Linear)->OnComplete([word] {
        if (!word) return;
        word->gameObject()->SetActive(true);
        if (MazeSoundsManager* sounds = MazeSoundsManager::Instance()) sounds->PlayGameCompletionSound();
        // Here 1.1 is the final scale itself, not a factor on the current one as in the letter
        // bounce, and there is no way back.
        engine::DOScale(word->transform(), kBounceScale, kWordGrowSeconds)
            ->SetEase(engine::Ease::Linear)
            ->OnComplete([] {
                if (GameManager* shell = GameManager::Instance()) shell->EnableNextButton(true);
            });
    });
}

void MazeAnimationsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<MazeAnimationsManager>::Fields(visitor);
    visitor.Field("easy", easy);
    visitor.Field("AlHaadiy", AlHaadiy);
    visitor.Field("AlHaadiyWord", AlHaadiyWord);
    visitor.Field("mazeLettersData", mazeLettersData);
    visitor.Field("obstracles", obstracles);
    visitor.Field("animationCompletionDuration", animationCompletionDuration);
    visitor.Field("titleLettersParent", titleLettersParent);
}

// The names are strings looked up apart from the methods, so renaming a method here does not
// change the name it is registered under.
void MazeAnimationsManager::RegisterMethods() {
    using engine::MethodRegistry;
    using T = MazeAnimationsManager;
    static const bool registered =
        MethodRegistry::Register<T>("PlayObstraclesFadeOutAnimation", &T::PlayObstraclesFadeOutAnimation) &&
        MethodRegistry::Register<T>("ManageColliderOfLetters", &T::ManageColliderOfLetters);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
