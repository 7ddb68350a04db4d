/*
 * Turns a press of a serialized button into a scene load, through a listener that Start adds.
 */
#include "account_ui/ProfileSettingRegisterLoginScript.h"

#include "account_ui/OnBoardingUImanager.h"

void ProfileSettingRegisterLoginScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("onRegister", onRegister);
}

void ProfileSettingRegisterLoginScript::Start() {
    // The listener captures a Ref and looks it up at the click, so a press after this script is
    // gone does nothing.
    if (engine::Button* button = onRegister.Get())
        button->onClick.AddListener([self = engine::Ref<ProfileSettingRegisterLoginScript>(this)] {
            if (ProfileSettingRegisterLoginScript* alive = self.Get()) alive->onRegisterPressed();
        });
}

void ProfileSettingRegisterLoginScript::onRegisterPressed() {
    OnBoardingUImanager::LoadThroughNavigator(OnBoardingUImanager::kGettingStartedScene);
}
