/*
 * Wires the two answer buttons at start and turns an answer into static flags plus panel
 * visibility. The flags live outside the component, so the answer outlasts the panel that was
 * asked from.
 */
#include "account_ui/ContentHidePopUpScript.h"

#include "account_ui/Parental_page.h"
#include "account_ui/PopUpSounds.h"
#include "framework/DataManager.h"
#include "platform/engine/Debug.h"

void ContentHidePopUpScript::Start() {
    // Listeners hold a Ref instead of this and resolve it on each press, so a press after the
    // component is gone does nothing.
    const engine::Ref<ContentHidePopUpScript> self(this);
    if (engine::Button* yes = YesButton.Get())
        yes->onClick.AddListener([self] {
            if (ContentHidePopUpScript* alive = self.Get()) alive->OnYesButtonPressed();
        });
    if (engine::Button* no = NoButton.Get())
        no->onClick.AddListener([self] {
            if (ContentHidePopUpScript* alive = self.Get()) alive->OnNoButtonPressed();
        });
}

void ContentHidePopUpScript::OpenGate(engine::GameObject* gate) {
    if (!gate) {
        engine::Debug::LogWarning("ContentHidePopUpScript: no parents' gate to open");
        return;
    }
    gate->SetActive(true);
    if (Parental_page* page = gate->GetComponent<Parental_page>()) page->OpenParentalPanel();
}

void ContentHidePopUpScript::OnYesButtonPressed() {
    PopUpSounds::PlayTap();
    // Set before OpenGate, so code that runs while the gate opens already sees the pending
    // request.
    HideObejctcalled = true;
    OpenGate(ParentalPage.Get());
    if (engine::GameObject* panel = Popuppanel.Get()) panel->SetActive(false);
    DataManager::HiideContentPage = true;
}

void ContentHidePopUpScript::OnNoButtonPressed() {
    PopUpSounds::PlayTap();
    if (engine::GameObject* panel = Popuppanel.Get()) panel->SetActive(false);
    DataManager::HiideContentPage = false;
}
