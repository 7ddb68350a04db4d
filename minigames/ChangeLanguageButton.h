#pragma once
// QX::WordFun::ChangeLanguageButton: a word-fun book button: the word-fun button sound, then back to the language window (WordFunController::Replay(0)).
// Needs an engine::Button on its object. Main thread only.
#include "framework/QXButton.h"

namespace QX::WordFun {

class ChangeLanguageButton : public QXButton {
public:
    ChangeLanguageButton() { OptOutOfFrameCalls(); }

    void OnButtonPressed() override;
};

}  // namespace QX::WordFun
