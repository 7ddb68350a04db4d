#include "account_ui/CreateProfileManager.h"

void CreateProfileManager::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("BackButton", BackButton);
}

void CreateProfileManager::SetBackButtonOff() {
    if (engine::GameObject* back = BackButton.Get()) back->SetActive(false);
}
