/*
 * Runs a one-shot dismiss action and then closes the notice, whether OnPress is reached by the
 * button or by its registered name.
 */
#include "account_ui/CheckYourEmailPopUpScript.h"

#include "account_ui/OnBoardingUImanager.h"
#include "framework/PopUpManagerScript.h"
#include "platform/engine/MethodRegistry.h"

CheckYourEmailPopUpScript::CheckYourEmailPopUpScript() {
    OptOutOfFrameCalls();
    // A function-local static, so the name is registered by the first instance constructed and
    // later ones skip it.
    static const bool registered =
        engine::MethodRegistry::Register<CheckYourEmailPopUpScript>("OnPress", &CheckYourEmailPopUpScript::OnPress);
    (void)registered;
}

void CheckYourEmailPopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("button", button);
}

void CheckYourEmailPopUpScript::Start() {
    if (engine::Button* ok = button.Get())
        ok->onClick.AddListener([self = engine::Ref<CheckYourEmailPopUpScript>(this)] {
            if (CheckYourEmailPopUpScript* alive = self.Get()) alive->OnPress();
        });
}

void CheckYourEmailPopUpScript::OnPress() {
    OnBoardingUImanager::PlayTapSound();
    // Taken out first, so a second press before the popup is gone cannot run it again.
    std::function<void()> dismiss = std::move(OnDismissCallback);
    // A moved-from std::function has an unspecified state, so only this assignment guarantees that
    // a second press finds it empty.
    OnDismissCallback = nullptr;
    if (dismiss) dismiss();
    PopUpManagerScript::DestroyObj(gameObject());
}
