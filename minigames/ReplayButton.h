#pragma once
// QX::WordFun::ReplayButton: a word-fun book button: the word-fun button sound, then back to the first word page in the same language (WordFunController::Replay(1)).
// Needs an engine::Button on its object. Main thread only.
#include "framework/QXButton.h"

namespace QX::WordFun {

class ReplayButton : public QXButton {
public:
    ReplayButton() { OptOutOfFrameCalls(); }

    void OnButtonPressed() override;
};

}  // namespace QX::WordFun
