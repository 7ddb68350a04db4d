/*
 * Plays the button sound through a static call that needs no instance check here, while the jump
 * itself needs a live controller.
 */
#include "minigames/ReplayButton.h"

#include "minigames/WordFunController.h"

namespace QX::WordFun {

void ReplayButton::OnButtonPressed() {
    WordFunController::PressButtonPressSound();
    if (WordFunController* controller = WordFunController::Instance()) controller->Replay(1);
}

}  // namespace QX::WordFun
