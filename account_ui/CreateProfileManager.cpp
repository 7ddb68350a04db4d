/*
 * Silences the background audio when the popup starts, skipping the static stop call if no sound
 * manager is alive, and can hide the back button.
 */
#include "account_ui/CreateProfileManager.h"

#include "framework/SoundsManager.h"

void CreateProfileManager::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("BackButton", BackButton);
}

void CreateProfileManager::Start() {
    if (SoundsManager::sharedInstance.Get()) SoundsManager::StopBackgroundAudioFile();
}

void CreateProfileManager::SetBackButtonOff() {
    if (engine::GameObject* back = BackButton.Get()) back->SetActive(false);
}
