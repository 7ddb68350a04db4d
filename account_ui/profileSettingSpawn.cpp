/*
 * Turns the settings asset into menu rows and switches the FAQ panel on and off. Start runs
 * SpawnProfiles, which instantiates the row template once per visible entry and gives each row's
 * controller the asset and an index; from then on the controller reads its entry itself. FAQOpen
 * is also called directly by the FAQ row's tap.
 */
#include "account_ui/profileSettingSpawn.h"

#include "account_ui/profileSettingPrefabController.h"
#include "backend/PlayFabAuthService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/Image.h"

profileSettingSpawn::profileSettingSpawn() {
    OptOutOfFrameCalls();
    ProfileSettings::Register();
    static const bool registered =
        engine::MethodRegistry::Register<profileSettingSpawn>("FAQClose", &profileSettingSpawn::FAQClose) &&
        engine::MethodRegistry::Register<profileSettingSpawn>("FAQOpen", &profileSettingSpawn::FAQOpen);
    (void)registered;
}

void profileSettingSpawn::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("profileSettingPrefab", profileSettingPrefab);
    visitor.Field("panel", panel);
    visitor.Field("profileSettings", profileSettings);
    visitor.Field("FAQ", FAQ);
    visitor.Field("popupParent", popupParent);
}

void profileSettingSpawn::SpawnProfiles() {
    ProfileSettings* settings = profileSettings.Get();
    engine::GameObject* rowTemplate = profileSettingPrefab.Get();
    engine::GameObject* parent = panel.Get();
    if (!settings || !rowTemplate || !parent) {
        engine::Debug::LogWarning("profileSettingSpawn: the menu has no entries, row template or panel");
        return;
    }
    const bool desktop = !engine::Application::IsMobilePlatform();
    for (std::size_t i = 0; i < settings->contentProfile.size(); ++i) {
        ProfileSettingContent& entry = settings->contentProfile[i];
        // The name is written before the desktop check below, so the first entry is brought up to
        // date even if it gets no row. This also replaces whatever an earlier tap renamed it to.
        if (i == 0)
            entry.name = PlayFabAuthService::RememberMe() ? profileSettingPrefabController::kLogOut
                                                          : profileSettingPrefabController::kRegisterLogIn;
        if (desktop && entry.hideOnDesktop) continue;
        engine::GameObject* row = engine::Instantiate(rowTemplate, parent->transform());
        // A row that fails to instantiate is skipped, and the remaining entries are still built.
        if (!row) continue;
        row->SetActive(true);
        auto* controller = row->GetComponentInChildren<profileSettingPrefabController>(true);
        if (!controller) continue;
        // Passes the position in the asset, not the number of rows built. If entry 2 is hidden on
        // desktop, entry 3 becomes the third row but still receives index 3.
        controller->AssignComponents(profileSettings, i);
        // A parent already set in the row template is kept.
        if (!controller->parentPopup.Get()) controller->parentPopup = popupParent;
        if (engine::Image* image = controller->profileImage.Get()) {
            image->SetSprite(entry.ProfileBlockSprites.Get());
            image->SetNativeSize();
        }
    }
}

void profileSettingSpawn::FAQOpen() {
    if (engine::GameObject* panelObject = FAQ.Get()) panelObject->SetActive(true);
}

void profileSettingSpawn::FAQClose() {
    if (engine::GameObject* panelObject = FAQ.Get()) panelObject->SetActive(false);
}
