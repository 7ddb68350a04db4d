/*
 * Plays the word-fun press sound first, then loads the home scene; without a scene switcher only
 * the sound happens.
 */
#include "minigames/HomeButton.h"

#include "framework/SceneSwitcher.h"
#include "minigames/WordFunController.h"

namespace QX::WordFun {

void HomeButton::OnButtonPressed() {
    WordFunController::PressButtonPressSound();
    if (SceneSwitcher* switcher = SceneSwitcher::instance.Get()) switcher->LoadScene(kHomeScene);
}

}  // namespace QX::WordFun
