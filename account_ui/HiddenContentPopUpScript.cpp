/*
 * Adds sound to a popup: one at opening, one per okay press.
 */
#include "account_ui/HiddenContentPopUpScript.h"

#include "account_ui/PopUpSounds.h"

void HiddenContentPopUpScript::Start() {
    PopUpSounds::PlayOpen();
    if (engine::Button* okay = okayButton.Get()) okay->onClick.AddListener([] { PopUpSounds::PlayTap(); });
}
