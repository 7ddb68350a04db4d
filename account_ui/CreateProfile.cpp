/*
 * Shows one child's profile on a card and carries out the card's actions. Assign only stores the
 * profile and its slot; SetCredentials must run after it to bring them to the screen. The actions
 * never touch the profile itself: they pass the slot number on through PlayerDataManager's static
 * state, which the next scene or popup works from.
 */
#include "account_ui/CreateProfile.h"

#include <string>

#include "account_ui/ConfirmationPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayerDataManager.h"
#include "framework/PopUpManagerScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"

CreateProfile::CreateProfile() {
    OptOutOfFrameCalls();
    AvatarDisplay::Register();
    // A function-local static, so the first card constructed registers the method names and later
    // cards skip it.
    static const bool registered =
        engine::MethodRegistry::Register<CreateProfile>("setProfile", &CreateProfile::setProfile) &&
        engine::MethodRegistry::Register<CreateProfile>("DeleteProfile", &CreateProfile::DeleteProfile);
    (void)registered;
}

void CreateProfile::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("name", name);
    visitor.Field("age", age);
    visitor.Field("avatarDisplay", avatarDisplay);
    visitor.Field("profileImage", profileImage);
    visitor.Field("RingObj", RingObj);
    visitor.Field("currentPlayerProfileIndex", currentPlayerProfileIndex);
}

void CreateProfile::Assign(std::shared_ptr<PlayerProfile> profile, int index) {
    playerProfile = std::move(profile);
    currentPlayerProfileIndex = index;
}

void CreateProfile::SetCredentials() {
    // Without a profile the card keeps whatever its texts and picture showed before.
    if (!playerProfile) return;
    if (engine::Text* line = name.Get()) line->SetText(playerProfile->name.value_or(""));
    if (engine::Text* line = age.Get())
        line->SetText(playerProfile->age > 0 ? std::to_string(playerProfile->age) + " years old" : std::string());
    const AvatarDisplay* table = avatarDisplay.Get();
    // A missing table and an index the table does not hold both end in a null entry, which clears
    // the picture instead of leaving another child's avatar there.
    const AvatarContentTypeItem* entry = table ? table->Get(playerProfile->avatarIndex) : nullptr;
    if (engine::Image* picture = profileImage.Get())
        picture->SetSprite(entry ? entry->largeContentIcon.Get() : nullptr);
}

void CreateProfile::DeactivateRingObj() {
    if (engine::GameObject* ring = RingObj.Get()) ring->SetActive(false);
}

void CreateProfile::setProfile() {
    OnBoardingUImanager::PlayTapSound();
    engine::Preferences::DeleteKey("AvatarPopUpIndex");
    engine::Preferences::DeleteKey("AwardPopUpIndexValue");
    engine::Preferences::Save();
    PlayerDataManager::CurrentPlayerProfileIndex = currentPlayerProfileIndex;
    // When an account record exists this copies the pointer, not the record, so the new index is
    // visible to its other holders even if the write below fails. A failed write is only logged
    // and the scene still loads.
    auto record = PlayerDataManager::PlayerAccountInfo ? PlayerDataManager::PlayerAccountInfo
                                                       : std::make_shared<PlayerAccountInfo>();
    record->currentPlayerProfileIndex = currentPlayerProfileIndex;
    if (engine::Status saved = PlayerDataManager::SetCurrentPlayerAccountInfoData(record); !saved)
        engine::Debug::LogWarning("CreateProfile: the account record was not written: " + saved.error());
    PlayerDataManager::SavePlayerProfileListJson();
    OnBoardingUImanager::LoadThroughNavigator("HomeScene");
}

void CreateProfile::DeleteProfile() {
    OnBoardingUImanager::PlayTapSound();
    // The slot is made current before the popup is built, because AssignDeleteProfile receives
    // only the mode and this card's object, not the slot number.
    PlayerDataManager::CurrentPlayerProfileIndex = currentPlayerProfileIndex;
    engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::ConfirmationPopUp);
    auto* confirmation = popup ? popup->GetComponentInChildren<ConfirmationPopUpScript>(true) : nullptr;
    if (!confirmation) {
        engine::Debug::LogError("CreateProfile: the confirmation popup cannot open; the profile stays");
        return;
    }
    confirmation->AssignDeleteProfile(true, gameObject());
}
