#pragma once
// SidebarInteractButton: the handle of the home screen's category sidebar. Animate() turns the handle half
// a turn (local z + 180 degrees over 0.25 s, linear); while it turns, presses are ignored and a second
// Animate() does nothing. Main thread only.
#include "menu/MainViewInteractableChildButton.h"

class SidebarInteractButton : public MainViewInteractableChildButton {
public:
    static constexpr float kTurnSeconds = 0.25f;

    SidebarInteractButton() { OptOutOfFrameCalls(); }

    void Animate() override;
};
