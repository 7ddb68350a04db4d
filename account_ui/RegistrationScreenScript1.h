#pragma once
// RegistrationScreenScript1: page 0 of the registration screen, the parent's e-mail. Next checks the
// address, then looks it up: an address that already has an account stays here with its message; a new
// one is kept in RegistrationManager::Email and the pages slide on to the passwords.
//
// - Each frame that runs, Next shows blue with a white label while the field holds text, else the empty
//   picture with the grey label.
// - Next is not clickable from its press until the lookup answers (or the input is refused, or the
//   lookup's 10 s time-out); an answer after the time-out is dropped by the service.
// - Every message marks the field failed and records "sign_up" ("Not Valid") and
//   "acc_register_input_notvalid".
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

class RegistrationScreenScript1 : public engine::ScriptBehaviour {
public:
    RegistrationScreenScript1();

    engine::Ref<RegistrationScriptable> registrationScriptable;
    engine::Ref<engine::Button> buttonNext;
    engine::Ref<engine::Image> buttonNextImage;
    engine::Ref<engine::Image> statusCheckImage;
    engine::Ref<engine::GameObject> statusCheckText;
    engine::Ref<engine::InputField> email;
    engine::Ref<engine::Text> errorText;
    bool emailAlreadyExist = true;

    void NextPress();
    void ErrorMessage(const std::string& message);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Text* NextLabel() const;
    void SetNextClickable(bool clickable);
};
