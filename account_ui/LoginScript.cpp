/*
 * Takes an e-mail and password login from the typed fields to the next scene or popup. NextPress
 * checks the input, then chains the backend calls: unlink the silent login, look the address up,
 * authenticate. The outcome returns through the service's events, subscribed in Awake, and a
 * success goes on through the profile status and the account data to PlayfabDataFetched.
 * buttonPressed marks an attempt made on this screen; without it the outcome handlers return
 * early. ErrorOccured shows failures but leaves the busy popup open, so its callers remove that
 * themselves once it has been made.
 */
#include "account_ui/LoginScript.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <memory>
#include <sstream>

#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/RegistrationUImanager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/ZorlaAnalytics.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/AnalyticsClient.h"

namespace {

constexpr const char* kLogInEvent = "log_in";
constexpr const char* kGettingStartedScene = "GettingStartedScene";
constexpr const char* kRegistrationScene = "RegistrationScene";
constexpr const char* kHomeScene = "HomeScene";

// Called from the constructor, so it runs for every instance, but the static lets only the first
// one register the names.
void RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<LoginScript>("NextPress", &LoginScript::NextPress) &&
        engine::MethodRegistry::Register<LoginScript>("BackPress_login", &LoginScript::BackPress_login) &&
        engine::MethodRegistry::Register<LoginScript>("BackPress", &LoginScript::BackPress) &&
        engine::MethodRegistry::Register<LoginScript>("RegisterPressed", &LoginScript::RegisterPressed) &&
        engine::MethodRegistry::Register<LoginScript>("ForgetPressed", &LoginScript::ForgetPressed) &&
        engine::MethodRegistry::Register<LoginScript>("OnTyping_Email", &LoginScript::OnTyping_Email) &&
        engine::MethodRegistry::Register<LoginScript>("OnTyping_password", &LoginScript::OnTyping_password);
    (void)registered;
}

// The final true lets the event be queued, unlike the sign-up event of the getting-started screen.
void TrackLogIn(const std::string& status, const std::string& errorType) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kLogInEvent).Add({"status", status}).Add({"error_type", errorType}), true);
}

void SendQueuedAnalytics() {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->GetQueuedEvents();
}

// "2026-12-29T11:12:41Z" (fraction and zone suffix ignored, read as UTC); none when it does not parse.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%S");
    if (in.fail()) return std::nullopt;
    // timegm reads the parts as UTC. mktime would apply the device's time zone and shift the
    // result by its offset.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

// The captured Ref is resolved at each click, so a press on a destroyed screen is ignored.
template <class Method>
void Bind(const engine::Ref<engine::Button>& button, LoginScript* screen, Method press) {
    if (engine::Button* target = button.Get())
        target->onClick.AddListener([self = engine::Ref<LoginScript>(screen), press] {
            if (LoginScript* alive = self.Get()) (alive->*press)();
        });
}

}  // namespace

// Registering here and not in Start means the method names exist before Awake runs or a press can
// arrive.
LoginScript::LoginScript() {
    OptOutOfFrameCalls();
    RegisterMethods();
    RegistrationScriptable::Register();
}

// Only references set up from outside are visited. errorText, popUp and the event tokens are left
// out because this class fills them in at run time.
void LoginScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("registrationScriptable", registrationScriptable);
    visitor.Field("buttonEnter", buttonEnter);
    visitor.Field("buttonBack", buttonBack);
    visitor.Field("buttonRegister", buttonRegister);
    visitor.Field("buttonForget", buttonForget);
    visitor.Field("buttonNextImage", buttonNextImage);
    visitor.Field("statusCheckImage1", statusCheckImage1);
    visitor.Field("statusCheckImage2", statusCheckImage2);
    visitor.Field("statusCheckText", statusCheckText);
    visitor.Field("buttonEnterText", buttonEnterText);
    visitor.Field("email", email);
    visitor.Field("password", password);
    visitor.Field("ParentalPage", ParentalPage);
    visitor.Field("ParentalPagechild", ParentalPagechild);
}

// ---- life cycle ----

void LoginScript::Awake() {
    // The events are static and shared by the whole app, so these handlers also hear logins that
    // other code started. The Ref keeps a late event from reaching a destroyed screen.
    const engine::Ref<LoginScript> self(this);
    loginToken_ = PlayFabAuthService::OnLoginSuccess.Add([self](const engine::LoginResult& result) {
        if (LoginScript* alive = self.Get()) alive->LoginSuccessCallback(result);
    });
    errorToken_ = PlayFabAuthService::OnPlayFabError.Add([self](const engine::BackendError& error) {
        if (LoginScript* alive = self.Get()) alive->LoginFailCallback(error);
    });
}

void LoginScript::Start() {
    Bind(buttonBack, this, &LoginScript::BackPress_login);
    Bind(buttonEnter, this, &LoginScript::NextPress);
    Bind(buttonRegister, this, &LoginScript::RegisterPressed);
    RegistrationScriptable::HideMark(statusCheckImage1);
    RegistrationScriptable::HideMark(statusCheckImage2);
    // The text is looked up once from the error object. Later messages are written through
    // errorText, while showing and hiding goes through statusCheckText.
    errorText = engine::Ref<engine::Text>(RegistrationScriptable::ErrorTextOf(statusCheckText.Get()));
    ShowNextReady();
    buttonPressed = false;
}

// The static events outlive the screen, so its handlers must be taken off here. dataToken_ is set
// only while the screen waits for account data, hence the check.
void LoginScript::OnDestroy() {
    PlayFabAuthService::OnLoginSuccess.Remove(loginToken_);
    PlayFabAuthService::OnPlayFabError.Remove(errorToken_);
    if (dataToken_) PlayerDataManager::dataFetechStatusAction.Remove(*dataToken_);
    dataToken_.reset();
}

// ---- buttons ----

void LoginScript::NextPress() {
    buttonPressed = true;
    emailVerified = true;
    passwordVerified = true;
    OnBoardingUImanager::PlayTapSound();
    if (InternetChecker::InternetReachability() == 0) {
        // Being offline is handled without ErrorOccured, so no "Not Valid" event is recorded and
        // the Next button keeps its look.
        buttonPressed = false;
        if (engine::Text* line = errorText.Get()) {
            line->SetText("No internet connection");
            line->SetFontSize(kNoInternetFontSize);
        }
        RegistrationScriptable::ShowObject(statusCheckText, true);
        return;
    }
    HideErrorLine();

    // The checks run in order, e-mail before password, and the first failure ends the press, so
    // the parent sees one message at a time and nothing is sent to the backend.
    const std::string address = TypedEmail();
    if (address.empty()) return ErrorOccured("Email is required", CredentialType::Email);
    if (!ZorlaAppManager::IsValidEmail(address))
        return ErrorOccured("Email address is not valid", CredentialType::Email);
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    // Shown before the password is checked, so a bad password leaves the address marked as well
    // formed.
    RegistrationScriptable::ShowMark(statusCheckImage1, look ? look->CorrectCheck() : nullptr);

    const std::string secret = TypedPassword();
    if (secret.empty()) return ErrorOccured("Password is required", CredentialType::Password);
    // Five characters are refused and six pass: "abcde" fails, "abcdef" goes on.
    if (RegistrationScriptable::CharacterCount(secret) <= 5)
        return ErrorOccured("Password needs to be a minimum of 6 characters", CredentialType::Password);

    // Made only after the local checks, so their early returns have no popup to close.
    popUp = engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::LoadingPopUp));
    const engine::Ref<LoginScript> self(this);
    // The address and password are captured by value because the parent can edit the fields while
    // the calls are pending; each step must use what was typed when Next was pressed. The
    // remembered login is cleared before the lookup and set again only once the account is found.
    PlayFabAuthService::Instance().UnlinkSilentAuth([self, address, secret] {
        if (!self.Get()) return;
        PlayFabAuthService::ClearRememberMe();
        PlayFabAuthService::Instance().GetAccountInfo(
            address,
            [self, address, secret](bool found) {
                LoginScript* screen = self.Get();
                if (!screen) return;
                if (!found) {
                    screen->ErrorOccured("User does not exist", CredentialType::Email);
                    screen->RemoveLoadingPopup();
                    return;
                }
                const RegistrationStatus* look = RegistrationScriptable::StatusOf(screen->registrationScriptable);
                engine::Sprite* correct = look ? look->CorrectCheck() : nullptr;
                RegistrationScriptable::ShowMark(screen->statusCheckImage1, correct);
                RegistrationScriptable::ShowMark(screen->statusCheckImage2, correct);
                screen->ShowNextReady();
                screen->HideErrorLine();
                // Authenticate takes no arguments, so the address, password, remember flag and
                // login type must all be set on the service first. Its result does not come back
                // here but through the events subscribed in Awake; buttonPressed stays set until
                // then.
                PlayFabAuthService& service = PlayFabAuthService::Instance();
                PlayFabAuthService::SetEmail(address);
                service.Password = secret;
                PlayFabAuthService::SetRememberMe(true);
                PlayFabAuthService::SetAuthType(Authtypes::EmailAndPassword);
                service.Authenticate();
            },
            [self] {
                if (LoginScript* screen = self.Get()) screen->LoginTimeOut();
            });
    });
}

void LoginScript::BackPress_login() {
    OnBoardingUImanager::PlayTapSound();
    OnBoardingUImanager::LoadThroughNavigator(kGettingStartedScene);
}

// Start binds BackPress_login, which opens a fixed scene; this method is offered by name and
// follows the navigator's history instead. When currentScreen is not 0, a press only plays the
// sound.
void LoginScript::BackPress() {
    OnBoardingUImanager::PlayTapSound();
    if (RegistrationUImanager::currentScreen != 0) return;
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) navigator->LoadPreviousScene();
}

void LoginScript::RegisterPressed() {
    OnBoardingUImanager::PlayTapSound();
    OnBoardingUImanager::LoadThroughNavigator(kRegistrationScene);
}

void LoginScript::ForgetPressed() {
    OnBoardingUImanager::PlayTapSound();
    // Set before the page is shown, so code that runs as the page opens already finds it.
    DataManager::forgetPassword = true;
    RegistrationScriptable::ShowObject(ParentalPage, true);
    RegistrationScriptable::ShowObject(ParentalPagechild, true);
}

// Only a failed mark is cleared by typing; a correct one stays. The error line is hidden together
// with the mark, so a message raised with type None, which sets no mark, is not removed by typing
// alone.
void LoginScript::OnTyping_Email() {
    ShowNextReady();
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    if (look && look->FailedCheck() && RegistrationScriptable::MarkShows(statusCheckImage1, look->FailedCheck())) {
        RegistrationScriptable::HideMark(statusCheckImage1);
        HideErrorLine();
    }
}

// Looks only at the password's own mark, so editing the password does not clear a failed mark on
// the address.
void LoginScript::OnTyping_password() {
    ShowNextReady();
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    if (look && look->FailedCheck() && RegistrationScriptable::MarkShows(statusCheckImage2, look->FailedCheck())) {
        RegistrationScriptable::HideMark(statusCheckImage2);
        HideErrorLine();
    }
}

// ---- messages ----

void LoginScript::ErrorOccured(const std::string& message, CredentialType type) {
    // Ends the attempt: a login event that arrives after this point meets a cleared flag and does
    // not move the screen on.
    buttonPressed = false;
    if (engine::Text* line = errorText.Get()) line->SetText(message);
    RegistrationScriptable::ShowObject(statusCheckText, true);
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    // Only the look of Next changes. Its listener stays bound, so the parent can press it again,
    // and typing restores the ready look through ShowNextReady.
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->EmptyButtonImage() : nullptr);
    RegistrationScriptable::SetLabelColour(buttonEnterText, RegistrationStatus::kDisabledLabel);
    engine::Sprite* failed = look ? look->FailedCheck() : nullptr;
    // Type None matches neither line and leaves both marks as they are, for errors that belong to
    // no single field.
    if (type == CredentialType::Password) RegistrationScriptable::ShowMark(statusCheckImage2, failed);
    if (type == CredentialType::Email) RegistrationScriptable::ShowMark(statusCheckImage1, failed);
    TrackLogIn("Not Valid", message);
    ZorlaAnalytics::Input_Login_NotValid(message);
}

void LoginScript::ShowErrorMessage(const std::string& message) {
    ErrorOccured(message, CredentialType::None);
    RemoveLoadingPopup();
}

void LoginScript::LoginTimeOut() {
    ErrorOccured("Connectivity Issue. Try again.", CredentialType::None);
    RemoveLoadingPopup();
}

void LoginScript::RemoveLoadingPopup() {
    if (engine::GameObject* busy = popUp.Get()) engine::Object::Destroy(busy);
    // Emptying the reference makes a second call harmless, so paths that overlap can each call
    // this without checking.
    popUp = {};
}

// ---- backend outcomes ----

void LoginScript::LoginSuccessCallback(const engine::LoginResult& result) {
    DataControllerSynopsisScene::email = TypedEmail();
    if (!buttonPressed) return;
    // Cleared at once, so a further success event does not run the steps below a second time for
    // the same press.
    buttonPressed = false;
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowMark(statusCheckImage2, look ? look->CorrectCheck() : nullptr);
    ShowNextReady();
    HideErrorLine();

    TrackLogIn("Success", "");
    ZorlaAnalytics::Account_Login_Success();
    engine::AnalyticsClient::Default().Identify(result.playFabId);
    engine::AnalyticsClient::Default().PeopleSet({{"$email", DataControllerSynopsisScene::email.value_or("")}});

    // The value is the token's expiry less one day: an expiry of 2026-12-29T11:12:41Z gives
    // 2026-12-28T11:12:41Z, the time of the login if the token lasts 24 hours. A text that does
    // not parse clears the value, so none from an earlier login remains.
    if (auto expiry = ParseUtc(result.entityToken.tokenExpiration))
        DataControllerSynopsisScene::serverTimeValue = *expiry - std::chrono::hours(24);
    else
        DataControllerSynopsisScene::serverTimeValue.reset();
    DataManager::isPlayerLoggedIn = true;

    const engine::Ref<LoginScript> self(this);
    PlayFabAuthService::Instance().GetPlayerProfile(
        [self](std::optional<EmailVerificationStatus> status) {
            if (LoginScript* screen = self.Get()) screen->OnProfileStatus(status);
        },
        [self] {
            if (LoginScript* screen = self.Get()) screen->OnNoProfileStatus();
        });
}

void LoginScript::OnProfileStatus(std::optional<EmailVerificationStatus> status) {
    // An empty status also differs from Confirmed, so an unknown status is treated like an
    // unverified address and opens the verification popup.
    if (status != EmailVerificationStatus::Confirmed) {
        RemoveLoadingPopup();
        PopUpManagerScript::MakePopUp(PopUps::VerificationEmailPopUp);
        return;
    }
    // The account data may have arrived before the profile status. Waiting for an event that has
    // already been sent could leave the busy popup up, so the stored flag is checked first.
    if (PlayerDataManager::GetUserServerDataFetched) {
        PlayfabDataFetched(true);
        return;
    }
    WaitForAccountData();
}

void LoginScript::WaitForAccountData() {
    // One subscription is enough; a second would overwrite the token and leave the first handler
    // with no way to be removed.
    if (dataToken_) return;
    const engine::Ref<LoginScript> self(this);
    dataToken_ = PlayerDataManager::dataFetechStatusAction.Add([self](bool succeeded) {
        LoginScript* screen = self.Get();
        if (!screen) return;
        // The handler removes itself so that it fires once. After this line it uses only the local
        // screen pointer and the argument, not its own capture, which may be gone with the
        // handler.
        if (screen->dataToken_) PlayerDataManager::dataFetechStatusAction.Remove(*screen->dataToken_);
        screen->dataToken_.reset();
        screen->PlayfabDataFetched(succeeded);
    });
}

// Without a profile status, an account record already in memory is handled like fetched data.
// Otherwise a new record is made from the typed address with a profile count of zero, and the
// parent is sent on to create a profile.
void LoginScript::OnNoProfileStatus() {
    RemoveLoadingPopup();
    if (PlayerDataManager::PlayerAccountInfo) {
        PlayfabDataFetched(true);
    } else {
        auto info = std::make_shared<PlayerAccountInfo>();
        info->email = TypedEmail();
        // A failed save is only logged; creating the profile goes ahead all the same.
        if (auto saved = PlayerDataManager::SetCurrentPlayerAccountInfoData(info); !saved)
            engine::Debug::LogWarningFormat("LoginScript: the new account record was not saved: {}", saved.error());
        PlayerDataManager::TotalPlayerProfileCount = 0;
        PopUpManagerScript::MakePopUp(PopUps::CreateProfilePopUp);
    }
    SendQueuedAnalytics();
}

void LoginScript::LoginFailCallback(const engine::BackendError& error) {
    if (!buttonPressed) return;
    buttonPressed = false;
    DataManager::isPlayerLoggedIn = false;
    // The parent sees a fixed message while the backend's own text goes only to analytics. One
    // refused login therefore records two log_in events: "Not Valid" from ErrorOccured and
    // "Failure" below.
    ErrorOccured("Wrong email address or password", CredentialType::Password);
    RemoveLoadingPopup();
    // An exception here must not keep the failure from being recorded below.
    try {
        PlayFabAuthService::ClearRememberMe();
    } catch (const std::exception& exception) {
        engine::Debug::LogWarningFormat("LoginScript: the remembered login could not be cleared: {}", exception.what());
    }
    TrackLogIn("Failure", error.errorMessage);
    ZorlaAnalytics::Account_Login_Failed(error.errorMessage);
}

void LoginScript::PlayfabDataFetched(bool succeeded) {
    if (!succeeded) {
        SendQueuedAnalytics();
        RemoveLoadingPopup();
        return;
    }
    // The local shared pointer keeps one record alive for all the tests below, whatever happens to
    // the static one.
    const std::shared_ptr<PlayerAccountInfo> account = PlayerDataManager::PlayerAccountInfo;
    if (!account) {
        engine::Debug::Log("LoginScript: no account record after the login");
        // A login without a usable record is undone before the message appears, so the parent
        // starts again logged out. The missing-address case below does the same.
        PlayerDataManager::LogOut(false);
        ErrorOccured("Account is null. Contact support.", CredentialType::None);
        RemoveLoadingPopup();
    } else if (!account->email || account->email->empty()) {
        PlayerDataManager::LogOut(false);
        ErrorOccured("Email is null. Contact support.", CredentialType::None);
        RemoveLoadingPopup();
    } else {
        // The home scene is opened only with at least one profile; a missing list counts the same
        // as an empty one.
        if (PlayerDataManager::PlayerProfileList && !PlayerDataManager::PlayerProfileList->empty())
            OnBoardingUImanager::LoadThroughNavigator(kHomeScene);
        else
            PopUpManagerScript::MakePopUp(PopUps::CreateProfilePopUp);
        RemoveLoadingPopup();
    }
    // Reached by all three outcomes of a successful fetch; the failed fetch above returns early
    // and so makes this call itself.
    SendQueuedAnalytics();
}

// ---- helpers ----

std::string LoginScript::TypedEmail() const {
    // An unassigned field reads as empty text, which NextPress then reports as a missing address.
    const engine::InputField* field = email.Get();
    return field ? field->text() : std::string();
}

std::string LoginScript::TypedPassword() const {
    const engine::InputField* field = password.Get();
    return field ? field->text() : std::string();
}

// The counterpart of the disabled look set in ErrorOccured. It checks nothing, so Next looks ready
// even while the fields are empty; the real checks run in NextPress.
void LoginScript::ShowNextReady() {
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->OrangeButtonImage() : nullptr);
    RegistrationScriptable::SetLabelColour(buttonEnterText, RegistrationStatus::kWhiteLabel);
}

void LoginScript::HideErrorLine() { RegistrationScriptable::ShowObject(statusCheckText, false); }
