#pragma once
// LoginScript: the login screen ("LoginScene"): a parent types the e-mail and password of an existing
// account; the screen checks the input, looks the address up, signs in through PlayFabAuthService and then
// routes: the verification popup while the address is not confirmed, the profile-creation popup when the
// account has no child, else "HomeScene". Register leads to "RegistrationScene"; the forgotten-password
// button opens the parents' gate, which leads to "ForgetPasswordScene".
//
// - An attempt runs from a press of Next (buttonPressed) until an input error, the lookup's 10 s time-out,
//   "User does not exist", the backend's refusal, or the success and its routing. The service's login
//   events drive the screen only while an attempt runs (logins on start-up and on focus regain also raise
//   them), except that every successful login copies the typed address into the browsing state.
// - Without network reachability nothing is sent and no analytics event is recorded.
// - Each message is shown on the error line with a failed mark beside its field (none for the connection
//   and account-record messages); typing into a field marked failed hides that mark and the error line.
// - A lookup answer after its time-out is dropped by the service; a destroyed screen drops every answer.
// - Main thread only.
#include <optional>
#include <string>

#include "account_ui/RegistrationScriptable.h"
#include "backend/PlayFabAuthService.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class LoginScript : public engine::ScriptBehaviour {
public:
    enum class CredentialType { Email = 0, Password = 1, None = 2 };

    static constexpr int kNoInternetFontSize = 55;

    LoginScript();

    engine::Ref<RegistrationScriptable> registrationScriptable;
    engine::Ref<engine::Button> buttonEnter;
    engine::Ref<engine::Button> buttonBack;
    engine::Ref<engine::Button> buttonRegister;
    engine::Ref<engine::Button> buttonForget;
    engine::Ref<engine::Image> buttonNextImage;
    engine::Ref<engine::Image> statusCheckImage1;
    engine::Ref<engine::Image> statusCheckImage2;
    engine::Ref<engine::GameObject> statusCheckText;
    engine::Ref<engine::Text> buttonEnterText;
    engine::Ref<engine::InputField> email;
    engine::Ref<engine::InputField> password;
    engine::Ref<engine::GameObject> popUp;
    bool emailVerified = true;
    bool passwordVerified = true;
    engine::Ref<engine::Text> errorText;
    bool buttonPressed = false;
    engine::Ref<engine::GameObject> ParentalPage;
    engine::Ref<engine::GameObject> ParentalPagechild;

    void NextPress();
    void BackPress_login();
    void BackPress();
    void RegisterPressed();
    void ForgetPressed();
    void OnTyping_Email();
    void OnTyping_password();
    void ErrorOccured(const std::string& message, CredentialType type);
    void ShowErrorMessage(const std::string& message);
    void LoginTimeOut();
    void RemoveLoadingPopup();
    void LoginSuccessCallback(const engine::LoginResult& result);
    void LoginFailCallback(const engine::BackendError& error);
    void PlayfabDataFetched(bool succeeded);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string TypedEmail() const;
    std::string TypedPassword() const;
    void ShowNextReady();
    void HideErrorLine();
    void OnProfileStatus(std::optional<EmailVerificationStatus> status);
    void OnNoProfileStatus();
    void WaitForAccountData();

    engine::Event<const engine::LoginResult&>::Token loginToken_ = 0;
    engine::Event<const engine::BackendError&>::Token errorToken_ = 0;
    std::optional<engine::Event<bool>::Token> dataToken_;
};
