/*
 * Fills two header texts from static account data and offers two navigator loads by method name.
 * The constructor registers the names, Fields visits the text references and Start reads the data
 * once, so a later change of the id or the account does not reach the texts from here.
 */
#include "account_ui/ProfileSettingSceneSwitching.h"

#include <exception>

#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

ProfileSettingSceneSwitching::ProfileSettingSceneSwitching() {
    OptOutOfFrameCalls();
    // The function-local static registers both names once per run, however many instances are
    // built; && skips the second registration when the first returns false.
    static const bool registered = engine::MethodRegistry::Register<ProfileSettingSceneSwitching>(
                                       "sharetheloveSwitch", &ProfileSettingSceneSwitching::sharetheloveSwitch) &&
                                   engine::MethodRegistry::Register<ProfileSettingSceneSwitching>(
                                       "hideContentSceneSwitch", &ProfileSettingSceneSwitching::hideContentSceneSwitch);
    (void)registered;
}

void ProfileSettingSceneSwitching::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("playFabID", playFabID);
    visitor.Field("emailID", emailID);
}

void ProfileSettingSceneSwitching::Start() {
    try {
        if (engine::Text* id = playFabID.Get()) id->SetText(DataControllerSynopsisScene::playFabID.value_or(""));
        if (engine::Text* email = emailID.Get()) {
            // No account and an account without an e-mail both end as an empty text.
            const auto& account = PlayerDataManager::PlayerAccountInfo;
            email->SetText(account ? account->email.value_or("") : std::string());
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("ProfileSettingSceneSwitching: ") + error.what());
    }
}

void ProfileSettingSceneSwitching::sharetheloveSwitch() { OnBoardingUImanager::LoadThroughNavigator("ShareTheLove"); }

void ProfileSettingSceneSwitching::hideContentSceneSwitch() {
    OnBoardingUImanager::LoadThroughNavigator("HideContent");
}
