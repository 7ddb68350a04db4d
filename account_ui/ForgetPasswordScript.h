#pragma once
// ForgetPasswordScript: the forgotten-password screen ("ForgetPasswordScene"), reached through the
// parents' gate. Next looks the typed address up and, when an account uses it, asks the backend to mail
// its recovery link, shows the check-your-e-mail notice and, once that is dismissed, opens "LoginScene".
//
// - An empty field sends nothing and changes nothing on screen.
// - Every failure (no account, refused recovery, the lookup's 10 s time-out) shows the scene's error line
//   and the failed mark; the parent may correct the address and press Next again. Analytics: "Account
//   Recovery" with "status" ("Success", "Not Valid" or the backend's message) and "AccountFound"; none for
//   a time-out. A lookup answer after its time-out is dropped by the service.
// - Main thread only.
#include "account_ui/RegistrationScriptable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

class ForgetPasswordScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kRecoveryEvent = "Account Recovery";

    ForgetPasswordScript();

    engine::Ref<RegistrationScriptable> registrationScriptable;
    engine::Ref<engine::Button> buttonEnter;
    engine::Ref<engine::Button> buttonBack;
    engine::Ref<engine::Button> buttonRegister;
    engine::Ref<engine::Image> buttonNextImage;
    engine::Ref<engine::Image> statusCheckImage1;
    engine::Ref<engine::GameObject> statusCheckText;
    engine::Ref<engine::InputField> email;
    engine::Ref<engine::GameObject> popUpParent;

    void NextPress();
    void BackPress();
    void RegisterPressed();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void ShowFailure();
};
