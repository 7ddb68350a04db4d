/*
 * Gives the hub's buttons a click callback, a fade-in and a lock, keeping visibility (the active
 * object) apart from interactability (the Button's flag), so MiniGamesController can change either
 * alone.
 */
#include "minigames/MiniGamesNavigationButton.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ZQD::MiniGames {

void MiniGamesNavigationButton::Fields(engine::FieldVisitor& visitor) {
    QXButton::Fields(visitor);
    visitor.Field("onClickCallback", onClickCallback);
}

void MiniGamesNavigationButton::OnButtonPressed() { onClickCallback.Invoke(); }

void MiniGamesNavigationButton::FadeIn() {
    // Done before the image check, so a button without an Image still appears, only without the
    // fade.
    gameObject()->SetActive(true);
    if (engine::Image* image = GetComponent<engine::Image>()) {
        engine::Color color = image->color();
        color.a = 0.0f;
        image->SetColor(color);
        engine::DOFade(image, 1.0f, kFadeInSeconds)->SetEase(engine::Ease::Linear);
    }
}

void MiniGamesNavigationButton::Disable() { gameObject()->SetActive(false); }

void MiniGamesNavigationButton::SetInteractable(bool interactable) {
    if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(interactable);
}

}  // namespace ZQD::MiniGames
