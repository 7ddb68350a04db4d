#include "account_ui/CreateProfileManager.h"

void CreateProfileManager::Fields(engine::FieldVisitor& visitor) {
    MonoBehaviour::Fields(visitor);
    visitor.Field("BackButton", BackButton);
}

void CreateProfileManager::SetBackButtonOff() {
    if (engine::GameObject* back = BackButton.Get()) back->SetActive(false);
}
