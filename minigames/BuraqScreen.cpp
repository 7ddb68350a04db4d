/*
 * Keeps the handle of its one-frame wait, so that entering again restarts the wait and leaving
 * cancels it.
 */
#include "minigames/BuraqScreen.h"

#include "framework/PopUpManagerScript.h"

namespace QX::WordFun {

void BuraqScreen::OnEnable() {
    // Stopping a pending wait first keeps two from running side by side.
    if (waitRoutine_) StopCoroutine(waitRoutine_);
    waitRoutine_ = StartCoroutine(WaitAndShowPopups());
}

void BuraqScreen::OnDisable() {
    if (waitRoutine_) StopCoroutine(waitRoutine_);
    waitRoutine_.reset();
}

engine::Routine BuraqScreen::WaitAndShowPopups() {
    co_await engine::NextFrame{};
    if (PopUpManagerScript* popups = PopUpManagerScript::Instance()) popups->MakeUserReviewAndRecommendationPopUps();
}

}  // namespace QX::WordFun
