// The story menu's account screen (register, log in, recover) and its log-out overlay against the local
// backend on loopback, through a relay that can answer one call with an error of its own: the messages of
// the result panel, where each result leads once the panel closes, and the inputs left as typed.
#include <gtest/gtest.h>

#include <httplib.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "account_ui/ConfirmLogoutScreen.h"
#include "account_ui/RegisterLoginScreen.h"
#include "account_ui/SettingsScreen.h"
#include "account_ui/ShowEmailText.h"
#include "backend/BackendClient.h"
#include "backend/PlayFabManager.h"
#include "menu/ProcessingScreen.h"
#include "menu/ScreenManager.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/BackendRelay.h"
#include "tests/support/LocalBackend.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using Page = ScreenManager::MenuScreen;
using Message = ProcessingScreen::ProcessMessageType;

namespace {

// Each test calls the click handlers of screen components directly, then steps frames until the
// processing popup shows its success or failure panel. SetUp starts the backend and the relay,
// points the client at the relay, builds the menu and signs the device in, so a test body begins
// with a live connection. The relay looks each posted path up in answers_, shared with the test
// under mutex_, and either replies from it or forwards the call. Pages are opened before anything
// is typed, because opening one clears the inputs. Tests then run past the popup's display time
// before checking where the router ended up.
constexpr const char* kAddPasswordPath = "/Client/AddUsernamePassword";
constexpr const char* kEmailLoginPath = "/Client/LoginWithEmailAddress";

// Pages are made with active = false so that their components can be added and wired before the
// router first shows them. The panels inside stay active themselves and become visible with their
// page.
GameObject* UiChild(GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    object->transform()->SetParent(parent->transform(), false);
    object->SetActive(active);
    return object;
}

// An input needs a separate Text object to draw into, so it gets a child of its own for that. The
// returned pointer does not own the field.
InputField* Input(GameObject* parent, const std::string& name) {
    GameObject* object = UiChild(parent, name);
    auto* field = object->AddComponent<InputField>();
    field->SetTextComponent(UiChild(object, "Text")->AddComponent<Text>());
    return field;
}

// The raw pointers below refer to components that live on scene objects; only backend_ is owned
// here. BuildMenu fills them, so they are null until SetUp has reached that call.
class StoryMenuAccountScreensTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Preferences::ReloadForTests();
        // Reachability and device id are fixed before the first sign-in, so the result does not
        // depend on the machine running the test.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-story-menu");
        DevServerSettings settings;
        settings.dataDir = DataFolder() / "server";
        backend_ = testsupport::StartLocalBackend(settings);
        // The relay handler below dereferences backend_, so SetUp must stop here if the backend
        // did not start.
        ASSERT_TRUE(backend_);
        // The pattern matches any path, so all POST calls of the client arrive in this one
        // handler. It runs on a thread of the HTTP server, not on the test's thread, which is why
        // answers_ needs the mutex.
        relay_.server().Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock covers only the lookup and the copy of the canned answer. It is
                // released before forwarding, so a test can change answers_ while a call to the
                // backend is under way.
                std::lock_guard lock(mutex_);
                auto canned = answers_.find(request.path);
                if (canned != answers_.end()) {
                    response.status = canned->second.first;
                    response.set_content(canned->second.second, "application/json");
                    return;
                }
            }
            testsupport::ForwardToBackend(backend_->port(), request, response);
        });
        ASSERT_TRUE(relay_.Start());
        // Configured only after the relay has started, because the address handed to the client is
        // that of the running relay.
        BackendClient::Configure(testsupport::TestBackendSettings(relay_.url(""), 60));
        // BuildMenu creates connection_, so it has to come before the device sign-in.
        BuildMenu();
        bool signedIn = false;
        connection_->LoginDeviceID([&] { signedIn = true; });
        // The callback writes to a local variable, so SetUp waits here until it has run. Tests
        // that register or log in build on this finished sign-in.
        ASSERT_TRUE(StepUntil([&] { return signedIn; }));
    }
    void TearDown() override {
        // The relay goes first: its handler uses backend_, which must outlive the last forwarded
        // call.
        relay_.Stop();
        BackendClient::Reset();
        FrameworkFixture::TearDown();
        // The pointer is null when SetUp failed to start the backend; googletest still runs
        // TearDown in that case.
        if (backend_) backend_->Stop();
        // The stored preferences outlive the scene objects, so they are deleted and reloaded to
        // keep one test's account out of the next.
        Preferences::DeleteAll();
        Preferences::ReloadForTests();
    }

    // The relay answers `path` with a backend error of its own.
    void AnswerWithError(const std::string& path, int code, const std::string& name, const std::string& message) {
        std::lock_guard lock(mutex_);
        // The text is joined without JSON escaping, so name and message must not contain quotes or
        // backslashes. With 1000, "InvalidParams" and "Invalid input parameters" the body ends in
        // "error":"InvalidParams","errorCode":1000,"errorMessage":"Invalid input parameters"}. A
        // second call for the same path replaces the first answer.
        answers_[path] = {400, R"({"code":400,"status":"BadRequest","error":")" + name + R"(","errorCode":)" +
                                   std::to_string(code) + R"(,"errorMessage":")" + message + R"("})"};
    }
    // Unlike AnswerWithError this sends HTTP status 503. Its errorMessage is the text a test then
    // expects to read in the failed panel.
    void AnswerDown(const std::string& path) {
        std::lock_guard lock(mutex_);
        answers_[path] = {503, R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable",)"
                               R"("errorCode":1123,"errorMessage":"down for a moment"})"};
    }

    // Builds the smallest menu the router can work with: two empty pages to land on, the account
    // page, the processing popup and the log-out overlay. Each is entered in router_->screens,
    // which ties a page value to its object.
    void BuildMenu() {
        connection_ = GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
        router_ = GameObject::Create("ScreenManager")->AddComponent<ScreenManager>();
        GameObject* canvas = UiChild(GameObject::Create("Canvas"), "Root");
        GameObject* mainMenu = UiChild(canvas, "MainMenu");
        router_->mainMenu = Ref<GameObject>(mainMenu);
        // The assignment inside the argument stores the new page in pages_ and passes the same
        // pointer on to the router, so both refer to one object.
        for (Page page : {Page::Stories, Page::Settings})
            router_->screens.push_back({page, Ref<GameObject>(pages_[page] = UiChild(mainMenu, "Page", false))});

        GameObject* account = UiChild(mainMenu, "RegisterScreen", false);
        screen_ = account->AddComponent<RegisterLoginScreen>();
        GameObject* registerPanel = UiChild(account, "RegisterPanel");
        GameObject* loginPanel = UiChild(account, "LoginPanel");
        GameObject* recoveryPanel = UiChild(account, "RecoveryPanel");
        screen_->RegisterPanel = Ref<GameObject>(registerPanel);
        screen_->LoginPanel = Ref<GameObject>(loginPanel);
        screen_->AccountRecoveryPanel = Ref<GameObject>(recoveryPanel);
        screen_->Register_Email = Ref<InputField>(Input(registerPanel, "Email"));
        screen_->Register_Password = Ref<InputField>(Input(registerPanel, "Password"));
        screen_->Login_Email = Ref<InputField>(Input(loginPanel, "Email"));
        screen_->Login_Password = Ref<InputField>(Input(loginPanel, "Password"));
        screen_->Recovery_Email = Ref<InputField>(Input(recoveryPanel, "Email"));
        // One object stands behind three router pages. The router activates the same page each
        // time, and the screen itself has to choose which of its three panels to show.
        for (Page page : {Page::Register, Page::Login, Page::ForgotPassword})
            router_->screens.push_back({page, Ref<GameObject>(account)});
        router_->registerLoginScreen = Ref<RegisterLoginScreen>(screen_);

        GameObject* popup = UiChild(mainMenu, "ProcessingScreen", false);
        processing_ = popup->AddComponent<ProcessingScreen>();
        GameObject* waiting = UiChild(popup, "Waiting");
        GameObject* success = UiChild(popup, "Success", false);
        GameObject* failure = UiChild(popup, "Failure", false);
        processing_->WaitingMessage = Ref<GameObject>(waiting);
        processing_->SuccessfulMessage = Ref<GameObject>(success);
        processing_->FailedMessage = Ref<GameObject>(failure);
        // Lists the same three panels as the single references above; a panel added to the popup
        // needs both entries.
        processing_->Messages = {Ref<GameObject>(waiting), Ref<GameObject>(success), Ref<GameObject>(failure)};
        processing_->SuccessText = Ref<RichTextLabel>(success->AddComponent<RichTextLabel>());
        processing_->ErrorText = Ref<RichTextLabel>(failure->AddComponent<RichTextLabel>());
        router_->screens.push_back({Page::ProcessingScreen, Ref<GameObject>(popup)});
        router_->processingScreen = Ref<ProcessingScreen>(processing_);

        // The overlay is registered in the screen list only; the router has no pointer of its own
        // set to it here, unlike the account page and the popup.
        GameObject* logout = UiChild(mainMenu, "ConfirmLogout", false);
        confirmLogout_ = logout->AddComponent<ConfirmLogoutScreen>();
        router_->screens.push_back({Page::ConfirmLogout, Ref<GameObject>(logout)});
    }

    // Sets the text in one step, without simulating key presses. The reference must already be
    // wired, since it is dereferenced unchecked.
    static void Type(const Ref<InputField>& field, const std::string& text) { field.Get()->SetText(text); }

    // Asks for visibility through all parents. A result panel that is still switched on inside a
    // closed popup therefore counts as not showing, and Answered turns false again once the popup
    // closes.
    bool Showing(const Ref<GameObject>& object) const { return object.Get()->activeInHierarchy(); }
    bool Waiting() const { return Showing(processing_->WaitingMessage); }
    bool Succeeded() const { return Showing(processing_->SuccessfulMessage); }
    bool Failed() const { return Showing(processing_->FailedMessage); }
    // Used as the condition for StepUntil after a click. It holds only while the popup is up, so
    // the result has to be read before Seconds runs past the closing time.
    bool Answered() const { return Succeeded() || Failed(); }
    std::string SuccessText() const { return processing_->SuccessText->text(); }
    std::string ErrorText() const { return processing_->ErrorText->text(); }

    // Registers `email` on a device of its own (so a second registration of it is a new device's).
    void RegisterOn(const std::string& device, const std::string& email, const std::string& password) {
        // The override stays in force after the call, so later calls in the same test come from
        // this device too.
        SystemInfo::OverrideDeviceUniqueIdentifier(device);
        router_->ChangeScreen(Page::Register);
        Type(screen_->Register_Email, email);
        Type(screen_->Register_Password, password);
        screen_->OnClick_Register();
        // A failed assertion here only leaves this helper, not the test. It also accepts a failed
        // registration, so callers check Succeeded themselves and then let the popup close.
        ASSERT_TRUE(StepUntil([&] { return Answered(); }));
    }

    std::unique_ptr<DevServer> backend_;
    testsupport::LoopbackServer relay_;
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    PlayFabManager* connection_ = nullptr;
    ScreenManager* router_ = nullptr;
    RegisterLoginScreen* screen_ = nullptr;
    ProcessingScreen* processing_ = nullptr;
    ConfirmLogoutScreen* confirmLogout_ = nullptr;
    std::map<Page, GameObject*> pages_;
};

TEST_F(StoryMenuAccountScreensTest, EachRouterScreenOpensOnePanelWithEveryInputCleared) {
    struct Case {
        Page page;
        // A pointer to member names the panel, so the expected panel can be compared with each of
        // the three in turn.
        Ref<GameObject> RegisterLoginScreen::*panel;
    };
    for (const Case& c : {Case{Page::Register, &RegisterLoginScreen::RegisterPanel},
                          Case{Page::Login, &RegisterLoginScreen::LoginPanel},
                          Case{Page::ForgotPassword, &RegisterLoginScreen::AccountRecoveryPanel}}) {
        SCOPED_TRACE(ScreenManager::ScreenName(c.page));
        // All five inputs are filled before the page opens, including those of the panels that
        // stay hidden; otherwise the check for empty text below would prove nothing.
        for (auto* field : {&screen_->Register_Email, &screen_->Register_Password, &screen_->Login_Email,
                            &screen_->Login_Password, &screen_->Recovery_Email})
            Type(*field, "typed");
        router_->ChangeScreen(c.page);
        EXPECT_TRUE(screen_->gameObject()->activeInHierarchy());
        // The comparison is true for exactly one of the three panels. For Page::Login, LoginPanel
        // must show and the other two must not.
        for (auto panel : {&RegisterLoginScreen::RegisterPanel, &RegisterLoginScreen::LoginPanel,
                           &RegisterLoginScreen::AccountRecoveryPanel})
            EXPECT_EQ(Showing(screen_->*panel), panel == c.panel);
        for (auto* field : {&screen_->Register_Email, &screen_->Register_Password, &screen_->Login_Email,
                            &screen_->Login_Password, &screen_->Recovery_Email})
            EXPECT_EQ(field->Get()->text(), "");
    }
}

TEST_F(StoryMenuAccountScreensTest, InvalidInputShowsTheFirstProblemAndKeepsTheText) {
    struct Case {
        const char* email;
        const char* password;
        const char* message;  // empty: valid
    };
    // The rows fix both the order of the checks and the limit: e-mail before password, and a
    // password of five characters is refused while six are accepted.
    const std::vector<Case> cases = {
        {"", "", RegisterLoginScreen::kEmailRequired},  // both empty: only the e-mail is reported
        {"", "secret1", RegisterLoginScreen::kEmailRequired},
        {"ayla@example.org", "", RegisterLoginScreen::kPasswordRequired},
        {"ayla@example.org", "12345", RegisterLoginScreen::kPasswordTooShort},
        {"ayla@example.org", "123456", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        // Opening the page clears what the previous row typed, so each row starts from empty
        // inputs.
        router_->ChangeScreen(Page::Register);
        Type(screen_->Register_Email, c.email);
        Type(screen_->Register_Password, c.password);
        // The check returns its verdict and also leaves the message in errorText. The two must
        // agree: valid exactly when the expected message is empty.
        EXPECT_EQ(screen_->IsInputValid_Register(), std::string(c.message).empty());
        EXPECT_EQ(screen_->errorText, c.message);
        router_->ChangeScreen(Page::Login);
        Type(screen_->Login_Email, c.email);
        Type(screen_->Login_Password, c.password);
        EXPECT_EQ(screen_->IsInputValid_Login(), std::string(c.message).empty());
        EXPECT_EQ(screen_->errorText, c.message);
        // A valid row stops here, because pressing the button would send a real log-in to the
        // backend.
        if (std::string(c.message).empty()) continue;
        // Pressed: the failed panel with the message, the typed text left for the parent to correct.
        screen_->OnClick_Login();
        // No frame is stepped between the click and this check, so a refused input has to show the
        // failed panel at once, without a waiting phase.
        EXPECT_TRUE(Failed());
        EXPECT_EQ(ErrorText(), c.message);
        EXPECT_EQ(screen_->Login_Email->text(), c.email);
        EXPECT_EQ(screen_->Login_Password->text(), c.password);
        // Three seconds is longer than the 2.5 s a result stays up, so a screen change tied to its
        // closing would have happened by now.
        Seconds(3);
        EXPECT_EQ(router_->currentScreen(), Page::ProcessingScreen) << "a refused input leads nowhere";
    }
    router_->ChangeScreen(Page::ForgotPassword);
    // Nothing is typed after the page opened and cleared its inputs, so this is the empty e-mail
    // case of the recovery.
    screen_->OnClickRecoverAccount();
    EXPECT_TRUE(Failed());
    EXPECT_EQ(ErrorText(), RegisterLoginScreen::kEmailRequired);
}

TEST_F(StoryMenuAccountScreensTest, ARegistrationWelcomesTheParentAndOpensTheStoriesOnceTheResultCloses) {
    router_->ChangeScreen(Page::Register);
    Type(screen_->Register_Email, "ayla@example.org");
    Type(screen_->Register_Password, "Falafel-9");
    screen_->OnClick_Register();
    EXPECT_TRUE(Waiting()) << "the waiting panel while the backend answers";
    ASSERT_TRUE(StepUntil([&] { return Answered(); }));
    ASSERT_TRUE(Succeeded()) << ErrorText();
    // The apostrophe is the typographic one, U+2019, so a plain ASCII apostrophe in the screen's
    // text would not match.
    EXPECT_EQ(SuccessText(), "You\u2019ve successfully created an account. Welcome to the Zorla Community!");
    EXPECT_TRUE(connection_->IsUserLoggedIn());
    // 2.4 s and then 0.2 s more put the two checks on either side of the 2.5 s limit: still
    // showing at 2.4, closed at 2.6.
    Seconds(2.4);
    EXPECT_TRUE(Succeeded()) << "the result stays for 2.5 s";
    EXPECT_EQ(router_->currentScreen(), Page::ProcessingScreen);
    Seconds(0.2);
    EXPECT_FALSE(processing_->gameObject()->activeSelf());
    EXPECT_EQ(router_->currentScreen(), Page::Stories);
    // The callback ran once: a screen opened afterwards stays.
    router_->ChangeScreen(Page::Settings);
    // Five seconds is twice the display time. A callback that ran again would have moved the
    // router from Settings back to Stories.
    Seconds(5);
    EXPECT_EQ(router_->currentScreen(), Page::Settings);
}

TEST_F(StoryMenuAccountScreensTest, BackendFailuresAreWordedByCodeOrShowTheBackendsOwnMessage) {
    // A registered account to log in to and to register again from another device.
    RegisterOn("tablet-first", "ayla@example.org", "Falafel-9");
    ASSERT_TRUE(Succeeded()) << ErrorText();
    // Lets the success popup close and its move to Stories happen before the failure cases start.
    Seconds(3);

    // prepare sets up the relay or the device, press opens the page, types and clicks, and message
    // is the exact text of the failed panel.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> press;
        const char* message;
    };
    // The returned function copies both strings, because it is stored in the table and runs long
    // after these parameters are gone.
    auto registerAs = [this](std::string email, std::string password) {
        return [this, email, password] {
            router_->ChangeScreen(Page::Register);
            Type(screen_->Register_Email, email);
            Type(screen_->Register_Password, password);
            screen_->OnClick_Register();
        };
    };
    auto logInAs = [this](std::string email, std::string password) {
        return [this, email, password] {
            router_->ChangeScreen(Page::Login);
            Type(screen_->Login_Email, email);
            Type(screen_->Login_Password, password);
            screen_->OnClick_Login();
        };
    };
    // The rows run in order and build on each other: the first switches the device to
    // "tablet-second", and the later rows keep it. Rows with an empty prepare get their refusal
    // from the backend itself; the 101-character password passes the screen's own check and is
    // refused there.
    const std::vector<Case> cases = {
        {"the address has an account", [] { SystemInfo::OverrideDeviceUniqueIdentifier("tablet-second"); },
         registerAs("ayla@example.org", "Other-pass-1"), "An account is already registered with that address"},
        {"register, invalid parameters",
         [this] { AnswerWithError(kAddPasswordPath, 1000, "InvalidParams", "Invalid input parameters"); },
         registerAs("omar@example.org", "Falafel-9"), "Email address not valid"},
        {"register, another failure: the backend's words", [] {}, registerAs("omar@example.org", std::string(101, 'p')),
         "Invalid password"},
        {"log in, wrong password", [] {}, logInAs("ayla@example.org", "Wrong-pass-1"),
         "Invalid email address or password"},
        {"log in, invalid parameters",
         [this] { AnswerWithError(kEmailLoginPath, 1000, "InvalidParams", "Invalid input parameters"); },
         logInAs("ayla@example.org", "Falafel-9"), "Email address not valid"},
        {"log in, another failure: the backend's words", [this] { AnswerDown(kEmailLoginPath); },
         logInAs("ayla@example.org", "Falafel-9"), "down for a moment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Without this a canned answer would leak into the next row. The log-in with the wrong
            // password, for example, must reach the real backend.
            std::lock_guard lock(mutex_);
            answers_.clear();
        }
        c.prepare();
        c.press();
        ASSERT_TRUE(StepUntil([&] { return Answered(); }));
        EXPECT_TRUE(Failed());
        EXPECT_EQ(ErrorText(), c.message);
        Seconds(3);
        // After a failure the router still names the processing page as current although the popup
        // has closed, so the two are checked separately.
        EXPECT_EQ(router_->currentScreen(), Page::ProcessingScreen) << "a failure leads nowhere";
        EXPECT_FALSE(processing_->gameObject()->activeSelf());
    }

    // The right password logs in.
    {
        // The last row left the log-in path answering 503, which would make the correct password
        // fail as well.
        std::lock_guard lock(mutex_);
        answers_.clear();
    }
    logInAs("ayla@example.org", "Falafel-9")();
    ASSERT_TRUE(StepUntil([&] { return Answered(); }));
    ASSERT_TRUE(Succeeded()) << ErrorText();
    EXPECT_EQ(SuccessText(), "Login successful");
    // Just past the 2.5 s display time, when the move to Stories is due.
    Seconds(2.6);
    EXPECT_EQ(router_->currentScreen(), Page::Stories);
}

TEST_F(StoryMenuAccountScreensTest, RecoveryAsksToCheckTheMailAndLeadsToLogInAFailureShowsNoText) {
    RegisterOn("tablet-first", "ayla@example.org", "Falafel-9");
    ASSERT_TRUE(Succeeded());
    Seconds(3);

    router_->ChangeScreen(Page::ForgotPassword);
    Type(screen_->Recovery_Email, "ayla@example.org");
    screen_->OnClickRecoverAccount();
    // Checked directly after the click. A registration shows the waiting panel at this point,
    // while a recovery goes without it until the answer arrives.
    EXPECT_FALSE(Waiting()) << "no waiting panel for a recovery";
    ASSERT_TRUE(StepUntil([&] { return Answered(); }));
    ASSERT_TRUE(Succeeded());
    EXPECT_EQ(SuccessText(), "Please check your email");
    Seconds(2.6);
    EXPECT_EQ(router_->currentScreen(), Page::Login);
    // Login and ForgotPassword share one page object, so the current screen alone does not prove
    // that the panel was swapped.
    EXPECT_TRUE(Showing(screen_->LoginPanel));
    EXPECT_FALSE(Showing(screen_->AccountRecoveryPanel));

    router_->ChangeScreen(Page::ForgotPassword);
    Type(screen_->Recovery_Email, "nobody@example.org");
    // No account has this address, so the failure comes from the backend and not from the input
    // check. It shows the failed panel with no wording, and the typed address stays.
    screen_->OnClickRecoverAccount();
    ASSERT_TRUE(StepUntil([&] { return Answered(); }));
    EXPECT_TRUE(Failed());
    EXPECT_EQ(ErrorText(), "");
    EXPECT_EQ(screen_->Recovery_Email->text(), "nobody@example.org");
    Seconds(3);
    EXPECT_EQ(router_->currentScreen(), Page::ProcessingScreen);
}

TEST_F(StoryMenuAccountScreensTest, LogOutForgetsTheEmailAccountAndOpensSettingsWithOnlyLogIn) {
    RegisterOn("tablet-first", "ayla@example.org", "Falafel-9");
    ASSERT_TRUE(Succeeded());
    Seconds(3);

    GameObject* settingsPage = pages_[Page::Settings];
    // Only this test needs a settings page with content, so the component is added here to the
    // empty page from BuildMenu. Its buttons are wired before the page opens.
    auto* settings = settingsPage->AddComponent<SettingsScreen>();
    settings->loginButton = Ref<GameObject>(UiChild(settingsPage, "LogIn"));
    settings->logoutButton = Ref<GameObject>(UiChild(settingsPage, "LogOut"));
    GameObject* email = UiChild(settingsPage, "Email");
    email->AddComponent<Text>();
    email->AddComponent<ShowEmailText>()->Prefix = "Signed in as ";
    // Prefix is set after the component was added, so the object is switched off and on to give
    // ShowEmailText a fresh start with the prefix in place.
    email->SetActive(false);
    email->SetActive(true);
    router_->ChangeScreen(Page::Settings);
    EXPECT_FALSE(settings->loginButton->activeSelf());
    EXPECT_TRUE(settings->logoutButton->activeSelf());
    EXPECT_EQ(email->GetComponent<Text>()->text(), "Signed in as ayla@example.org");

    settings->OnLogoutButtonClick();
    EXPECT_TRUE(confirmLogout_->gameObject()->activeInHierarchy());
    // The overlay is closed first without confirming, to show that opening it changes nothing
    // about the account. It is then opened again for the real log-out.
    confirmLogout_->OnClosePressed();
    EXPECT_TRUE(connection_->IsUserLoggedIn()) << "close keeps the account";
    settings->OnLogoutButtonClick();
    confirmLogout_->YesButtonPressed();
    EXPECT_FALSE(confirmLogout_->gameObject()->activeInHierarchy());
    EXPECT_FALSE(connection_->IsUserLoggedIn());
    // Log-out goes back to Settings, where the buttons must already have swapped without the test
    // reopening the page.
    EXPECT_EQ(router_->currentScreen(), Page::Settings);
    EXPECT_TRUE(settings->loginButton->activeSelf());
    EXPECT_FALSE(settings->logoutButton->activeSelf());
    // The text is renewed by switching the object off and on. With the address forgotten, only the
    // prefix is left.
    email->SetActive(false);
    email->SetActive(true);
    EXPECT_EQ(email->GetComponent<Text>()->text(), "Signed in as ");
    // The id is read before any further frame is stepped, and the wait below ends as soon as the
    // connection reports a different one. The device id is still "tablet-first", set by
    // RegisterOn.
    const std::string accountId = connection_->PlayFabId;
    ASSERT_TRUE(StepUntil([&] { return connection_->PlayFabId != accountId; })) << "signed in again with the device";
}

}  // namespace
