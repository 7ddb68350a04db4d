#pragma once
// RegisterLoginScreen: the story menu's account screen with its three panels (register, log in, recover
// the account), reached through the router's Register, Login and ForgotPassword screens.
//
// - Show_Register / Show_Login / Show_AccountRecovery clear all five inputs, activate the screen and show
//   exactly one panel.
// - Validation stops at the first failure: an empty e-mail, then (register and log in) an empty password,
//   then a password under kMinimumPasswordLength characters; recovery checks only the e-mail. The message
//   is kept in errorText (empty when valid).
// - Every outcome, validation failures included, ends in the router's ProcessingScreen result panel; the
//   inputs keep their text so the parent can correct them. Register and log in show the waiting panel
//   while the backend answers; recovery does not. A success leads to the Stories screen (recovery: Login)
//   once the panel closes; a failure leads nowhere.
// - A backend answer that comes after the parent left the screen still shows its result.
// - Main thread only.
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class InputField;
struct BackendError;
}  // namespace engine

class RegisterLoginScreen : public engine::ScriptBehaviour {
public:
    enum class ValidationErrorCode { EmailIsEmpty = 0, PasswordIsEmpty = 1, PasswordIsInvalid = 2, Error = 3 };

    // Backend codes the screen words itself.
    static constexpr int kInvalidParams = 1000;
    static constexpr int kEmailAddressNotAvailable = 1006;
    static constexpr int kInvalidEmailOrPassword = 1142;
    static constexpr std::size_t kMinimumPasswordLength = 6;

    static constexpr const char* kEmailRequired = "Email is required";
    static constexpr const char* kPasswordRequired = "Password is required";
    static constexpr const char* kPasswordTooShort = "Password needs to be a minimum of 6 characters";
    static constexpr const char* kEmailNotValid = "Email address not valid";
    static constexpr const char* kAccountExists = "An account is already registered with that address";
    static constexpr const char* kInvalidEmailOrPasswordText = "Invalid email address or password";
    static constexpr const char* kRegisteredText =
        "You\u2019ve successfully created an account. Welcome to the Zorla Community!";
    static constexpr const char* kLoggedInText = "Login successful";
    static constexpr const char* kCheckEmailText = "Please check your email";

    RegisterLoginScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> RegisterPanel;
    engine::Ref<engine::GameObject> LoginPanel;
    engine::Ref<engine::GameObject> AccountRecoveryPanel;
    engine::Ref<engine::InputField> Register_Email;
    engine::Ref<engine::InputField> Register_Password;
    engine::Ref<engine::InputField> Login_Email;
    engine::Ref<engine::InputField> Login_Password;
    engine::Ref<engine::InputField> Recovery_Email;
    engine::Ref<engine::AudioClip> buttonSfx;
    std::string errorText;

    void Show_Register();
    void Show_Login();
    void Show_AccountRecovery();

    bool IsInputValid_Register();
    bool IsInputValid_Login();
    bool IsInputValid_AccountRecovery();

    void OnClick_Register();
    void OnClick_Login();
    void OnClickRecoverAccount();
    void OnClickTermsOfService();
    void OnClickPrivacyPolicy();
    void OnClickedIHaveAccount();
    void OnClickedRegisterAccount();
    void OnClickedForgotPassword();

    // Refreshes the account's user data after a login or registration (not for one from the onboarding).
    static void UnLockStories();

    // "InvalidEmailOrPassword" for 1142 and so on: the backend's own name, else the number.
    static std::string CodeName(const engine::BackendError& error);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void ShowPanel(engine::GameObject* panel);
    void ClearInputs();
    // Validates e-mail and (with a password field) the password; sets errorText and the failed code.
    bool Validate(const engine::Ref<engine::InputField>& email, const engine::Ref<engine::InputField>* password,
                  ValidationErrorCode& code);
    void PlayButtonSound();
};

template <>
struct engine::EnumNames<RegisterLoginScreen::ValidationErrorCode> {
    static constexpr std::string_view names[] = {"EmailIsEmpty", "PasswordIsEmpty", "PasswordIsInvalid", "Error"};
};
