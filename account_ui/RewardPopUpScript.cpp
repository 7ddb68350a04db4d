/*
 * Plays the popup's opening sound and gives its button an empty listener.
 */
#include "account_ui/RewardPopUpScript.h"

#include "account_ui/PopUpSounds.h"

void RewardPopUpScript::Start() {
    PopUpSounds::PlayOpen();
    if (engine::Button* button = _button.Get()) button->onClick.AddListener([] {});
}
