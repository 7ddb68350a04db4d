/*
 * Plays the press sound, then asks the controller, if there is one, to replay from 0.
 */
#include "minigames/ChangeLanguageButton.h"

#include "minigames/WordFunController.h"

namespace QX::WordFun {

void ChangeLanguageButton::OnButtonPressed() {
    WordFunController::PressButtonPressSound();
    if (WordFunController* controller = WordFunController::Instance()) controller->Replay(0);
}

}  // namespace QX::WordFun
