#pragma once
// ZQD::MiniGames::MiniGamesNavigationButton: a navigation button of the mini-games hub (Home, another
// variant, back to the tiles, next page). Its object carries a Button and an Image.
//
// - A click runs onClickCallback, which the scene binds to one of the hub controller's operations.
// - FadeIn shows it: the object is activated and its image fades from alpha 0 to 1 in 0.5 s, linear.
//   Disable deactivates the object.
// - The controller switches the Button's interactable flag off while its fade panel covers the view.
#include "framework/QXButton.h"
#include "platform/engine/CallList.h"

namespace ZQD::MiniGames {

class MiniGamesNavigationButton : public QXButton {
public:
    static constexpr float kFadeInSeconds = 0.5f;

    MiniGamesNavigationButton() { OptOutOfFrameCalls(); }

    engine::CallList onClickCallback{this};

    void OnButtonPressed() override;
    void FadeIn();
    void Disable();
    // The Button's interactable flag (no Button: nothing).
    void SetInteractable(bool interactable);

    void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace ZQD::MiniGames
