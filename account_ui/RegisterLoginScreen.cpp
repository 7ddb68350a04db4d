/*
 * Drives the account screen from a button press to the backend's answer. A click handler plays the
 * sound, validates the inputs and reports a failure at once; otherwise it sends the request to
 * PlayFabManager with one callback for success and one for failure. Those callbacks show their
 * result through the router's ProcessingScreen and record it in analytics. They capture no pointer
 * to the screen and use only static functions, free helpers and copied values, so an answer can
 * arrive when the screen is no longer there. The flag OnBoardingMaster::RegisterFromOnboarding
 * decides the recorded sign-up source and whether the user data is fetched again.
 */
#include "account_ui/RegisterLoginScreen.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "account_ui/MenuScreenLink.h"
#include "backend/AnalyticManager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabManager.h"
#include "backend/ZorlaAnalytics.h"
#include "framework/AudioManager.h"
#include "framework/OnBoardingMaster.h"
#include "menu/ProcessingScreen.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/BackendError.h"
#include "platform/ui/InputField.h"

namespace {

using Screen = ScreenManager::MenuScreen;
using Message = ProcessingScreen::ProcessMessageType;

// Runs during static initialization and makes the handlers callable by name. The calls are joined
// with &&, so if one returns false the ones after it are not made. The strings must match the
// names used by whoever calls the handlers, and the compiler does not check them.
const bool registered =
    engine::MethodRegistry::Register<RegisterLoginScreen>("Show_Register", &RegisterLoginScreen::Show_Register) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("Show_Login", &RegisterLoginScreen::Show_Login) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("Show_AccountRecovery",
                                                          &RegisterLoginScreen::Show_AccountRecovery) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClick_Register", &RegisterLoginScreen::OnClick_Register) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClick_Login", &RegisterLoginScreen::OnClick_Login) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClickRecoverAccount",
                                                          &RegisterLoginScreen::OnClickRecoverAccount) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClickTermsOfService",
                                                          &RegisterLoginScreen::OnClickTermsOfService) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClickPrivacyPolicy",
                                                          &RegisterLoginScreen::OnClickPrivacyPolicy) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClickedIHaveAccount",
                                                          &RegisterLoginScreen::OnClickedIHaveAccount) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClickedRegisterAccount",
                                                          &RegisterLoginScreen::OnClickedRegisterAccount) &&
    engine::MethodRegistry::Register<RegisterLoginScreen>("OnClickedForgotPassword",
                                                          &RegisterLoginScreen::OnClickedForgotPassword);

// Uses the enum's number as an index into the names table in the header, so both must keep the
// same order: PasswordIsInvalid is 2 and picks the third entry. A new code without a name would
// read past the end of the table.
std::string NameOf(RegisterLoginScreen::ValidationErrorCode code) {
    return std::string(engine::EnumNames<RegisterLoginScreen::ValidationErrorCode>::names[static_cast<int>(code)]);
}

// A field that is not there reads as empty text, so validation reports it as an empty input and no
// null pointer is followed.
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input ? input->text() : std::string();
}

// Without an AnalyticsMaster the event is dropped silently, so tracking cannot hold up a login or
// registration.
void Track(AnalyticsEvent event) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(event, true);
}

void GoTo(Screen screen) { OpenMenuScreen("RegisterLoginScreen", screen); }

// The router's processing popup, shown; nullptr (logged) when the menu has none.
ProcessingScreen* Processing() {
    // A missing router and a router without a popup end the same way, with one warning and
    // nullptr, so callers have a single case to test.
    ScreenManager* router = ScreenManager::Instance();
    ProcessingScreen* popup = router ? router->processingScreen.Get() : nullptr;
    if (!popup) {
        engine::Debug::LogWarning("RegisterLoginScreen: the menu has no ProcessingScreen; the result is not shown");
        return nullptr;
    }
    // The change of screen happens on each call, not only on the first. This is what brings the
    // popup back for an answer that arrives after the parent has moved on.
    router->ChangeScreen(Screen::ProcessingScreen);
    return popup;
}

// The action in then is passed on to the popup; left out, it is an empty function, which is how a
// failure leads nowhere. With no popup the action is dropped too, so a success without a
// ProcessingScreen does not move to another screen.
void ShowResult(Message type, const std::string& text, std::function<void()> then = {}) {
    if (ProcessingScreen* popup = Processing()) popup->ShowPopup(type, std::move(then), text);
}

std::string SignUpSource() { return OnBoardingMaster::RegisterFromOnboarding ? "Onboarding Slide" : "Settings"; }

std::string UtcNowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // std::tm counts years from 1900 and months from 0, hence the two additions: tm_year 124 and
    // tm_mon 0 print as 2024-01. The padding keeps the text at a fixed width, so it also sorts by
    // time.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

}  // namespace

void RegisterLoginScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    // The base class's fields are visited first, then this screen's. The strings name the fields
    // for the visitor, so renaming a member does not require changing its string.
    ScriptBehaviour::Fields(visitor);
    visitor.Field("RegisterPanel", RegisterPanel);
    visitor.Field("LoginPanel", LoginPanel);
    visitor.Field("AccountRecoveryPanel", AccountRecoveryPanel);
    visitor.Field("Register_Email", Register_Email);
    visitor.Field("Register_Password", Register_Password);
    visitor.Field("Login_Email", Login_Email);
    visitor.Field("Login_Password", Login_Password);
    visitor.Field("Recovery_Email", Recovery_Email);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("errorText", errorText);
}

std::string RegisterLoginScreen::CodeName(const engine::BackendError& error) {
    return error.error.empty() ? std::to_string(error.errorCode) : error.error;
}

// ---- panels ----

void RegisterLoginScreen::ClearInputs() {
    // The list holds addresses, so the loop works on the members themselves and copies no Ref.
    // Inputs that are not set are skipped.
    for (const auto* field : {&Register_Email, &Register_Password, &Login_Email, &Login_Password, &Recovery_Email})
        if (engine::InputField* input = field->Get()) input->SetText("");
}

// Each panel is compared by pointer with the wanted one, so one pass shows it and hides the
// others. If the wanted panel is null, no existing panel matches and all of them are hidden.
void RegisterLoginScreen::ShowPanel(engine::GameObject* panel) {
    ClearInputs();
    gameObject()->SetActive(true);
    for (const auto* each : {&RegisterPanel, &LoginPanel, &AccountRecoveryPanel})
        if (engine::GameObject* object = each->Get()) object->SetActive(object == panel);
}

void RegisterLoginScreen::Show_Register() { ShowPanel(RegisterPanel.Get()); }
void RegisterLoginScreen::Show_Login() { ShowPanel(LoginPanel.Get()); }
void RegisterLoginScreen::Show_AccountRecovery() { ShowPanel(AccountRecoveryPanel.Get()); }

void RegisterLoginScreen::PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
}

// ---- validation ----

bool RegisterLoginScreen::Validate(const engine::Ref<engine::InputField>& email,
                                   const engine::Ref<engine::InputField>* password, ValidationErrorCode& code) {
    // Cleared first so that a valid input never leaves the message of an earlier attempt behind.
    // The code parameter, by contrast, is written only on failure.
    errorText.clear();
    if (TextOf(email).empty()) {
        errorText = kEmailRequired;
        code = ValidationErrorCode::EmailIsEmpty;
        return false;
    }
    // A null password pointer means that this form has no password to check. A pointer to a Ref
    // that is not set is another case: it reads as empty text and fails as PasswordIsEmpty.
    if (password) {
        const std::string typed = TextOf(*password);
        if (typed.empty()) {
            errorText = kPasswordRequired;
            code = ValidationErrorCode::PasswordIsEmpty;
            return false;
        }
        // The limit itself is allowed: a size of 5 fails and a size of 6 passes. The message text
        // has the 6 written out, so a change to the constant needs a change there as well.
        if (typed.size() < kMinimumPasswordLength) {
            errorText = kPasswordTooShort;
            code = ValidationErrorCode::PasswordIsInvalid;
            return false;
        }
    }
    return true;
}

bool RegisterLoginScreen::IsInputValid_Register() {
    // Error is only a starting value. Each failing path in Validate overwrites it, so the tracked
    // name is one of the three specific codes.
    ValidationErrorCode code = ValidationErrorCode::Error;
    if (Validate(Register_Email, &Register_Password, code)) return true;
    Track(AnalyticsEvent("sign_up")
              .Add({"status", std::string("Not Valid")})
              .Add({"error_type", NameOf(code)})
              .Add({"sign_up_source", SignUpSource()}));
    ZorlaAnalytics::Input_Register_NotValid(NameOf(code));
    return false;
}

bool RegisterLoginScreen::IsInputValid_Login() {
    ValidationErrorCode code = ValidationErrorCode::Error;
    if (Validate(Login_Email, &Login_Password, code)) return true;
    Track(AnalyticsEvent("log_in").Add({"status", std::string("Not Valid")}).Add({"error_type", NameOf(code)}));
    ZorlaAnalytics::Input_Login_NotValid(NameOf(code));
    return false;
}

bool RegisterLoginScreen::IsInputValid_AccountRecovery() {
    ValidationErrorCode code = ValidationErrorCode::Error;
    if (Validate(Recovery_Email, nullptr, code)) return true;
    Track(
        AnalyticsEvent("account_recovery").Add({"status", std::string("Not Valid")}).Add({"error_type", NameOf(code)}));
    ZorlaAnalytics::Input_Login_NotValid(NameOf(code));
    return false;
}

// ---- actions ----

void RegisterLoginScreen::OnClick_Register() {
    PlayButtonSound();
    // errorText is set by the validation call, so it has to be read after it. Returning here means
    // that neither the click event nor the request is sent for invalid input.
    if (!IsInputValid_Register()) {
        ShowResult(Message::Failed, errorText);
        return;
    }
    ProcessingScreen* popup = Processing();
    // The popup goes into its waiting state before the request is made, so a result that comes
    // back at once is shown over it and not replaced by it. Without a popup the registration still
    // goes ahead.
    if (popup) popup->Init("");
    ZorlaAnalytics::Account_SignUp_Clicked();
    // Read now and copied into both callbacks, so the events name the source that held at the
    // click even if the onboarding flag changes before the answer.
    const std::string source = SignUpSource();
    PlayFabManager* connection = PlayFabManager::Instance();
    if (!connection) {
        engine::Debug::LogWarning("RegisterLoginScreen: no PlayFabManager; the registration cannot start");
        // The popup is already waiting at this point, so it has to be given a result or it would
        // go on waiting.
        ShowResult(Message::Failed, "");
        return;
    }
    connection->RegisterNewUser(
        TextOf(Register_Email), TextOf(Register_Password),
        [source] {
            // The old user data is dropped before the result is shown, and so before the popup's
            // action can open Stories.
            UnLockStories();
            ShowResult(Message::Successful, kRegisteredText, [] { GoTo(Screen::Stories); });
            Track(AnalyticsEvent("sign_up")
                      .Add({"status", std::string("Success")})
                      .Add({"error_type", std::string()})
                      .Add({"sign_up_source", source}));
            ZorlaAnalytics::Account_Register_Success();
        },
        [source](const engine::BackendError& error) {
            std::string message = error.errorMessage;
            // The backend's own message is the default and two codes replace it: 1006 shows
            // kAccountExists, while any code other than 1000 and 1006 keeps the text as received.
            // The sign_up event below carries this shown message, and the ZorlaAnalytics call gets
            // the code name.
            if (error.errorCode == kInvalidParams) message = kEmailNotValid;
            if (error.errorCode == kEmailAddressNotAvailable) message = kAccountExists;
            ShowResult(Message::Failed, message);
            Track(AnalyticsEvent("sign_up")
                      .Add({"status", std::string("Failure")})
                      .Add({"error_type", message})
                      .Add({"sign_up_source", source}));
            ZorlaAnalytics::Account_Register_Failed(CodeName(error));
        });
}

void RegisterLoginScreen::OnClick_Login() {
    PlayButtonSound();
    if (!IsInputValid_Login()) {
        ShowResult(Message::Failed, errorText);
        return;
    }
    ProcessingScreen* popup = Processing();
    if (popup) popup->Init("");
    ZorlaAnalytics::Account_Login_Clicked();
    PlayFabManager* connection = PlayFabManager::Instance();
    if (!connection) {
        engine::Debug::LogWarning("RegisterLoginScreen: no PlayFabManager; the login cannot start");
        ShowResult(Message::Failed, "");
        return;
    }
    // The input texts are read here, at the call, so later edits or a cleared form do not affect
    // the request.
    connection->LoginEmail(
        TextOf(Login_Email), TextOf(Login_Password),
        [] {
            UnLockStories();
            ShowResult(Message::Successful, kLoggedInText, [] { GoTo(Screen::Stories); });
            Track(AnalyticsEvent("log_in").Add({"status", std::string("Success")}).Add({"error_type", std::string()}));
            AnalyticManager::SetProfileCustomPropertyOnce("signup_date", UtcNowText());
            ZorlaAnalytics::Account_Login_Success();
        },
        [](const engine::BackendError& error) {
            std::string message = error.errorMessage;
            if (error.errorCode == kInvalidParams) message = kEmailNotValid;
            // Code 1142 gets a fixed text that does not say which of the two inputs was wrong.
            // Unlike registration, both analytics calls below receive the code name and not the
            // shown message.
            if (error.errorCode == kInvalidEmailOrPassword) message = kInvalidEmailOrPasswordText;
            ShowResult(Message::Failed, message);
            Track(
                AnalyticsEvent("log_in").Add({"status", std::string("Failure")}).Add({"error_type", CodeName(error)}));
            ZorlaAnalytics::Account_Login_Failed(CodeName(error));
        });
}

void RegisterLoginScreen::OnClickRecoverAccount() {
    PlayButtonSound();
    // Counted before validation, so an empty e-mail still counts as a click; register and log in
    // count theirs only after the input has passed.
    ZorlaAnalytics::Account_Recovery_Clicked();
    if (!IsInputValid_AccountRecovery()) {
        ShowResult(Message::Failed, errorText);
        return;
    }
    PlayFabManager* connection = PlayFabManager::Instance();
    if (!connection) {
        engine::Debug::LogWarning("RegisterLoginScreen: no PlayFabManager; the recovery mail cannot be asked for");
        ShowResult(Message::Failed, "");
        return;
    }
    connection->AccountRecovery(
        TextOf(Recovery_Email),
        [] {
            ShowResult(Message::Successful, kCheckEmailText, [] { GoTo(Screen::Login); });
            Track(AnalyticsEvent("account_recovery")
                      .Add({"status", std::string("Success")})
                      .Add({"error_type", std::string()}));
            ZorlaAnalytics::Account_Recovery_Success();
        },
        [](const engine::BackendError& error) {
            // The failed panel stays without text here: the parent only learns that it did not work.
            ShowResult(Message::Failed, "");
            Track(AnalyticsEvent("account_recovery")
                      .Add({"status", std::string("Failure")})
                      .Add({"error_type", CodeName(error)}));
            ZorlaAnalytics::Account_Recovery_Failed(CodeName(error));
        });
}

void RegisterLoginScreen::OnClickTermsOfService() {
    PlayButtonSound();
    GoTo(Screen::TermsOfUse);
}

void RegisterLoginScreen::OnClickPrivacyPolicy() {
    PlayButtonSound();
    GoTo(Screen::PrivacyPolicy);
}

void RegisterLoginScreen::OnClickedIHaveAccount() {
    PlayButtonSound();
    // The change goes through the router and does not call Show_Login directly, so the router's
    // current screen stays in step with the visible panel.
    GoTo(Screen::Login);
}

void RegisterLoginScreen::OnClickedRegisterAccount() {
    PlayButtonSound();
    GoTo(Screen::Register);
}

void RegisterLoginScreen::OnClickedForgotPassword() {
    PlayButtonSound();
    GoTo(Screen::ForgotPassword);
}

void RegisterLoginScreen::UnLockStories() {
    // During the onboarding the user data is left exactly as it is. The flag is read when the
    // answer arrives, not when the button was pressed.
    if (OnBoardingMaster::RegisterFromOnboarding) return;
    PlayFabManager* connection = PlayFabManager::Instance();
    if (!connection) return;
    // Emptied before the fetch, so that data of the previous account cannot be taken for the new
    // one's while the request runs or if it fails.
    connection->UserData.reset();
    connection->FetchUserData();
}
