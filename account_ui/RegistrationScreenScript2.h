#pragma once
// RegistrationScreenScript2: page 1 of the registration screen, the password typed twice. Next checks, in
// this order: both fields filled, the two the same (ordinal comparison), both at least 6 characters; then
// keeps the first in RegistrationManager::Password and raises RegistrationManager::RegistrationCompleteAction,
// which creates the account.
//
// - Every message marks both fields failed and records "sign_up" ("Not Valid") and
//   "acc_register_input_notvalid". Typing after a message empties both fields and hides the marks.
// - Each frame that runs, Next shows blue with a white label while either field holds text, else the
//   empty picture with the grey label.
// - Main thread only.
#include <string>

#include "account_ui/RegistrationScriptable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class RegistrationScreenScript2 : public engine::ScriptBehaviour {
public:
    enum class CredentialType { Password1 = 0, Password2 = 1, Both = 2 };

    RegistrationScreenScript2();

    engine::Ref<RegistrationScriptable> registrationScriptable;
    engine::Ref<engine::Button> buttonNext;
    engine::Ref<engine::Image> buttonNextImage;
    engine::Ref<engine::Image> statusCheckImage1;
    engine::Ref<engine::Image> statusCheckImage2;
    engine::Ref<engine::GameObject> statusCheckText;
    engine::Ref<engine::InputField> password1;
    engine::Ref<engine::InputField> password2;
    bool passwordMatch = true;
    engine::Ref<engine::Text> errorText;

    void NextPress();
    void OnTextComplete();
    void OnTyping();
    void ErrorMessage(const std::string& message, CredentialType type);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Text* NextLabel() const;
};
