#include "account_ui/CreateProfileSpawn.h"

#include <string>

#include "account_ui/CreateProfile.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayerDataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/QXExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/serial/Instantiate.h"

CreateProfileSpawn::CreateProfileSpawn() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<CreateProfileSpawn>("CreateProfiles", &CreateProfileSpawn::CreateProfiles);
    (void)registered;
}

void CreateProfileSpawn::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("cardTemplate", cardTemplate);
    visitor.Field("panel", panel);
    visitor.Field("addButton", addButton);
}

void CreateProfileSpawn::ProfilesSpawn() {
    CreateProfile* original = cardTemplate.Get();
    engine::GameObject* parent = panel.Get();
    int profiles = 0;
    if (original && parent && PlayerDataManager::PlayerProfileList) {
        const auto& list = *PlayerDataManager::PlayerProfileList;
        for (int slot = 0; slot < static_cast<int>(list.size()); ++slot) {
            if (!list[slot]) continue;
            ++profiles;
            engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent->transform());
            auto* card = copy ? copy->GetComponent<CreateProfile>() : nullptr;
            if (!card) continue;
            copy->SetName("Card" + std::to_string(slot));
            copy->SetActive(true);
            card->Assign(list[slot], slot);
            card->SetCredentials();
            if (slot != PlayerDataManager::CurrentPlayerProfileIndex) card->DeactivateRingObj();
        }
    } else if (!original || !parent) {
        engine::Debug::LogWarning("CreateProfileSpawn: no card template or panel; no cards shown");
    }
    if (engine::GameObject* add = addButton.Get())
        add->SetActive(profiles < PlayerDataManager::MaximumPlayerProfileCount);
}

void CreateProfileSpawn::Respawn() {
    if (engine::GameObject* parent = panel.Get()) {
        QXExtensions::DestroyAllChildren(parent->transform());
        // The old cards go at the end of the frame; the new ones must not be taken for them meanwhile.
        for (engine::Transform* child : parent->transform()->Children())
            if (child) child->gameObject()->SetActive(false);
    }
    ProfilesSpawn();
}

void CreateProfileSpawn::RespawnAll() {
    for (CreateProfileSpawn* list : engine::Runtime::Get().FindObjectsOfType<CreateProfileSpawn>()) list->Respawn();
}

void CreateProfileSpawn::CreateProfiles() {
    OnBoardingUImanager::PlayTapSound();
    if (!PopUpManagerScript::MakePopUp(PopUps::CreateProfilePopUp))
        engine::Debug::LogError("CreateProfileSpawn: the create-profile popup cannot open");
}
