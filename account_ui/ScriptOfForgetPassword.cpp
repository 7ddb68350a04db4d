/*
 * Answers a tap on the forgotten-password link by raising a static flag and showing two gate
 * objects, with the constructor registering the handler by name.
 */
#include "account_ui/ScriptOfForgetPassword.h"

#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/RegistrationScriptable.h"
#include "framework/DataManager.h"
#include "platform/engine/MethodRegistry.h"

ScriptOfForgetPassword::ScriptOfForgetPassword() {
    OptOutOfFrameCalls();
    // A local static is initialised once, so the first instance registers the method and later
    // ones skip it.
    static const bool registered = engine::MethodRegistry::Register<ScriptOfForgetPassword>(
        "ForgetPressed", &ScriptOfForgetPassword::ForgetPressed);
    (void)registered;
}

void ScriptOfForgetPassword::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("ParentalPage", ParentalPage);
    visitor.Field("ParentalPagechild", ParentalPagechild);
}

void ScriptOfForgetPassword::ForgetPressed() {
    OnBoardingUImanager::PlayTapSound();
    // Set before the gate is shown, so the flag already holds when the gate's objects become
    // active.
    DataManager::forgetPassword = true;
    RegistrationScriptable::ShowObject(ParentalPage, true);
    RegistrationScriptable::ShowObject(ParentalPagechild, true);
}
