/*
 * Wires the two answers of the already-hidden notice and reports each through static DataManager
 * flags that outlive it. Both answers hide the same panel, but only Cancel may also destroy the
 * owning object.
 */
#include "account_ui/AlreadyHidden.h"

#include "account_ui/ContentHidePopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/PopUpSounds.h"
#include "framework/DataManager.h"
#include "framework/Popup.h"

void AlreadyHidden::Start() {
    PopUpSounds::PlayOpen();
    // The listeners hold a Ref, not this, so a click that arrives after the object is gone finds
    // null and does nothing.
    const engine::Ref<AlreadyHidden> self(this);
    if (engine::Button* settings = GoToSettingsButton.Get())
        settings->onClick.AddListener([self] {
            if (AlreadyHidden* alive = self.Get()) alive->GoT0Setting();
        });
    if (engine::Button* cancel = CancelButton.Get())
        cancel->onClick.AddListener([self] {
            if (AlreadyHidden* alive = self.Get()) alive->Cancel();
        });
}

void AlreadyHidden::GoT0Setting() {
    PopUpSounds::PlayTap();
    // Set before the gate opens, so anything the gate runs already finds the flag.
    DataManager::HiddenSettingButton = true;
    ContentHidePopUpScript::OpenGate(Parental.Get());
    if (engine::GameObject* panel = popup.Get()) panel->SetActive(false);
}

void AlreadyHidden::Cancel() {
    DataManager::onAlreadyPopUp = true;
    PopUpSounds::PlayTap();
    if (engine::GameObject* panel = popup.Get()) panel->SetActive(false);
    DataManager::HideBAse = false;
    // A factory popup left open with nothing shown would keep the popup layer up and block the next notice.
    if (GetComponent<Popup>()) engine::Object::Destroy(gameObject());
}

void AlreadyHidden::LoadHideContentScene() { OnBoardingUImanager::LoadThroughNavigator("HideContent"); }
