#pragma once
// QX::WordFun::HomeButton: a word-fun book button: the word-fun button sound, then home ("HomeScene")
// through the scene switcher when there is one. Needs an engine::Button on its object. Main thread only.
#include "framework/QXButton.h"

namespace QX::WordFun {

class HomeButton : public QXButton {
public:
    static constexpr const char* kHomeScene = "HomeScene";

    HomeButton() { OptOutOfFrameCalls(); }

    void OnButtonPressed() override;
};

}  // namespace QX::WordFun
