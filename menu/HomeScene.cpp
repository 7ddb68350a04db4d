/*
 * Prepares the home screen and decides what a back press does. Start runs the base scene's start
 * first, then settles the parental panel, the one-time popup and the popup layer. A back press
 * tries three choices in order: collapse something in mainView, quit, or navigate home. Navigation
 * looks up SceneSwitcher::instance at the moment of use and does nothing without it.
 */
#include "menu/HomeScene.h"

#include "account_ui/PreferencePopUpScript.h"
#include "catalog/CatalogManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/PopUps.h"
#include "framework/SceneSwitcher.h"
#include "menu/MainView.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"

void HomeScene::Fields(engine::FieldVisitor& v) {
    QXScene::Fields(v);
    v.Field("popUpParent", popUpParent);
    v.Field("mainView", mainView);
    v.Field("ParentalPanel", ParentalPanel);
}

void HomeScene::Start() {
    static const bool registered =
        engine::MethodRegistry::Register<HomeScene>("OnBackButtonPressed", &HomeScene::OnBackButtonPressed);
    (void)registered;
    QXScene::Start();
    if (engine::GameObject* panel = ParentalPanel.Get()) panel->SetActive(false);
    // Without a catalog manager the preference is neither read nor written, so the popup remains
    // due at a later start.
    if (CatalogManager::SharedManager()) {
        value = engine::Preferences::GetInt(kPreferencePopUpKey, 0);
        if (value == 0) {
            engine::GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::PreferencesPopUp, popUpParent.Get());
            // Stored when the popup is requested, not when it is confirmed, so an unconfirmed
            // popup is not shown again.
            engine::Preferences::SetInt(kPreferencePopUpKey, 1);
            if (auto* script = popup ? popup->GetComponent<PreferencePopUpScript>() : nullptr)
                script->_onComplete = [] {
                    // The callback captures nothing and finds the navigator when it runs, so it
                    // does not depend on this object still existing.
                    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
                        navigator->LoadScene(std::string(SceneSwitcher::homeScene));
                };
            else
                engine::Debug::LogWarning("HomeScene: the preferences popup did not open");
        }
    }
    PopUpManagerScript::SetActive(true);
}

void HomeScene::OnBackButtonPressed() {
    // This test must come first, or a back press on the home scene would quit with a panel still
    // open.
    if (MainView* view = mainView.Get(); view && view->CanCollapse()) return;
    if (SceneSwitcher::CurrentScene() == SceneSwitcher::homeScene) {
        engine::Debug::Log("HomeScene: back with nothing open: the app quits");
        engine::Application::Quit();
        return;
    }
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::homeScene));
}
