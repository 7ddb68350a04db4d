// The account screens as they ship (login, registration, the verification popup, forgotten password)
// against the local backend on loopback, through a relay that can hold one call: their messages and
// marks, their analytics, their routing, and the registration's order of device login and unlink.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/CheckYourEmailPopUpScript.h"
#include "account_ui/CreateProfileManager.h"
#include "account_ui/ForgetPasswordScript.h"
#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/LoginScript.h"
#include "account_ui/RegistrationManager.h"
#include "account_ui/RegistrationScreenScript1.h"
#include "account_ui/RegistrationScreenScript2.h"
#include "account_ui/RegistrationUImanager.h"
#include "account_ui/VerificationEmailPopUpScript.h"
#include "backend/BackendClient.h"
#include "backend/LoginManager.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/CoroutineManager.h"
#include "framework/DataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SystemInfo.h"
#include "platform/serial/Resources.h"
#include "platform/serial/SceneDocument.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/BackendRelay.h"
#include "tests/support/Gate.h"
#include "tests/support/LocalBackend.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// SetUp gives this to the server and the tests pass it with each ConfirmContactEmail call, so both
// sides must use the same value.
constexpr const char* kAdminKey = "account-screens-admin-key";
// Request paths as the relay sees them. They serve both to hold a call and to count it, so they
// have to match the posted path exactly; otherwise a hold catches nothing and a count stays at
// zero.
constexpr const char* kUnlinkPath = "/Client/UnlinkAndroidDeviceID";
constexpr const char* kLookupPath = "/Client/GetAccountInfo";
constexpr const char* kDeviceLoginPath = "/Client/LoginWithAndroidDeviceID";
constexpr const char* kAddPasswordPath = "/Client/AddUsernamePassword";

// Runs the screens through a chain: screen, BackendClient, relay_, backend_. Calls made by the app
// can be held and counted in the relay, while RegisterElsewhere and AccountOf post straight to the
// backend's port and so leave holds and counts alone. The test steps the frames itself, and the
// helpers that wait do so by stepping until a condition holds.
class AccountScreensTest : public frameworktest::FrameworkFixture {
protected:
    // The order matters: the relay's handler reads the backend's port, so the backend starts
    // first; the client is pointed at the relay once that is running; and the scenes are
    // registered before the first load. A failed ASSERT here skips the test body, but TearDown
    // still runs.
    void SetUp() override {
        FrameworkFixture::SetUp();
        menutest::RegisterStartSceneTypes();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // Differs from the device ids the helpers send ("other-" plus the e-mail, and "lookup"),
        // so the app's device is not confused with the ones that play other people.
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-accounts");
        Preferences::ReloadForTests();

        DevServerSettings settings;
        settings.dataDir = DataFolder() / "server";
        settings.adminKey = kAdminKey;
        backend_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(backend_);
        // The pattern matches every POST path. A held call waits before it is forwarded, so the
        // backend has not acted on it yet: a held unlink is not merely unanswered, it has not
        // happened. The 30 s limit ends the wait even if the hold is not released.
        relay_.server().Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            if (Held(request.path)) hold_->Wait(std::chrono::seconds(30));
            testsupport::ForwardToBackend(backend_->port(), request, response);
        });
        ASSERT_TRUE(relay_.Start());
        // A generous guard per call: the screens' own 10 s time-outs run on the virtual clock.
        BackendClient::Configure(testsupport::TestBackendSettings(relay_.url(""), 60));

        RegisterScenes();
        // Loaded before anything else because Open goes through SceneSwitcher::instance, whose
        // component is created in this scene.
        SceneManager::LoadScene("LoadingScene");
        Frames(2);
        // The app starts signed in to its anonymous device account, with the account known to analytics.
        PlayFabAuthService::Instance().Authenticate(Authtypes::Silent);
        // Authenticate returns before the backend has answered, so the id is awaited first.
        // Stepping on until quiet then lets the requests that follow the login finish, so they do
        // not slip into a test's own counts.
        ASSERT_TRUE(StepUntil([] { return !PlayFabAuthService::PlayFabId.empty(); }));
        ASSERT_TRUE(StepUntilQuiet());
        // Kept so that the registration test can tell this account from the one the later device
        // login yields.
        anonymousId_ = PlayFabAuthService::PlayFabId;
        if (!PlayerDataManager::PlayerAccountInfo)
            PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        // Comes last so that the recorded events are those the test itself causes; the exact event
        // lists compared below depend on that.
        AnalyticsClient::ResetForTests();
    }

    // The gate opens first, since a handler still waiting there could keep the relay from
    // stopping. The relay stops before the backend because its handler forwards to it.
    void TearDown() override {
        ReleaseHeld();
        relay_.Stop();
        FrameworkFixture::TearDown();
        // Null when SetUp gave up before the backend had started.
        if (backend_) backend_->Stop();
        Preferences::ReloadForTests();
    }

    // The three login events are static, so a handler added in one test would still be called in
    // the next unless it is cleared here. The network state is put back because one test switches
    // it off and may end before it switches it on again.
    void ResetAll() override {
        FrameworkFixture::ResetAll();
        BackendClient::Reset();
        PlayFabAuthService::OnLoginSuccess.Clear();
        PlayFabAuthService::OnPlayFabError.Clear();
        PlayFabAuthService::OnDisplayAuthentication.Clear();
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // ---- scenes ----
    void RegisterScenes() {
        // Counts up in the order of registration: LoadingScene gets 0, the four placeholder scenes
        // get 1 to 4, and LoginScene, RegistrationScene and ForgetPasswordScene get 5, 6 and 7.
        // Inserting a scene shifts the index of those after it.
        int index = 0;
        const auto add = [&](const std::string& name, std::function<Status(Scene)> build) {
            SceneSource source;
            source.name = name;
            source.buildIndex = index++;
            source.build = std::move(build);
            SceneManager::RegisterScene(std::move(source));
        };
        // Holds managers instead of a screen. The coroutine manager and the popup layer are marked
        // dontDestroyOnLoad because the tests go on to load other scenes and still need both
        // there.
        add("LoadingScene", [](Scene scene) -> Status {
            GameObject* managers = GameObject::CreateInScene("Managers", scene);
            managers->AddComponent<SceneSwitcher>();
            GameObject* routines = GameObject::CreateInScene("CoroutineManager", scene);
            routines->AddComponent<CoroutineManager>()->dontDestroyOnLoad = true;
            GameObject::CreateInScene("LoginManager", scene)->AddComponent<LoginManager>();
            // The popup layer hides itself while it holds no popup, so it hosts nothing else.
            GameObject* layer = GameObject::CreateInScene("PopUpManager", scene);
            auto* factory = layer->AddComponent<PopUpManagerScript>();
            factory->dontDestroyOnLoad = true;
            // The name doubles as the resource path, so the LoadingPopUp kind takes its template
            // from "Popups/LoadingPopUp". A test that opens a further kind of popup needs a row
            // here as well.
            for (auto [kind, name] : {std::pair{PopUps::LoadingPopUp, "LoadingPopUp"},
                                      {PopUps::VerificationEmailPopUp, "VerificationEmailPopUp"},
                                      {PopUps::CreateProfilePopUp, "CreateProfilePopUp"},
                                      {PopUps::CheckYourEmailPopUp, "CheckYourEmailPopUp"}})
                *factory->TemplateOf(kind) =
                    Ref<GameObject>(Resources::Load<GameObject>(std::string("Popups/") + name));
            return {};
        });
        // Destinations where the tests check arrival and nothing else, so one named object is
        // enough. The lambda runs later than this loop; it copies the pointer, which stays valid
        // because it points at a string literal.
        for (const char* name : {"GettingStartedScene", "HomeScene", "IntroAnimationScene", "ProfileSettings"})
            add(name, [name](Scene scene) -> Status {
                GameObject::CreateInScene(name, scene);
                return {};
            });
        for (const char* name : {"LoginScene", "RegistrationScene", "ForgetPasswordScene"})
            add(name, [name](Scene scene) -> Status {
                // Builds the screen from its scene document in the assets folder. A document that
                // cannot be loaded is passed on as an error, so the scene load reports the reason
                // instead of leaving an empty scene.
                auto loaded = SceneDocument::LoadIntoScene(
                    testsupport::SourceTree() / "assets" / "scenes" / (std::string(name) + ".json"), scene);
                if (!loaded) return Error(loaded.error());
                return {};
            });
    }

    // Loads the scene afresh (by way of another one when it is already showing).
    static void Open(const std::string& name) {
        // If the scene were already showing, the wait below would be satisfied at once by the old
        // copy. Opening LoginScene from LoginScene therefore goes by way of HomeScene, and
        // HomeScene by way of GettingStartedScene. The detour's target is not the current scene,
        // so the recursion goes one level deep at most.
        if (SceneSwitcher::CurrentScene() == name) Open(name == "HomeScene" ? "GettingStartedScene" : "HomeScene");
        SceneSwitcher::instance.Get()->LoadScene(name);
        // A failed ASSERT leaves this helper but not the test that called it, which is why several
        // callers go on to check what Find returns.
        ASSERT_TRUE(StepUntil([&] { return SceneSwitcher::CurrentScene() == name; })) << name;
        Frames(2);
    }

    template <class T>
    static T* Find() {
        // Gives nullptr when no such object exists, so a caller can assert on the missing screen
        // before using it.
        const auto found = Runtime::Get().FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }
    template <class T>
    static bool Shown() {
        // An object that is about to be destroyed can still be found, so without the pending check
        // a popup that had just closed would count as shown.
        for (T* each : Runtime::Get().FindObjectsOfType<T>())
            if (!each->gameObject()->IsDestroyPending()) return true;
        return false;
    }

    static void Type(const Ref<InputField>& field, const std::string& text) {
        ASSERT_TRUE(field.Get());
        // Sets the whole text in one go, not key by key; the frame after it lets the screen take
        // the new text in before the next step.
        field.Get()->SetText(text);
        Frames(1);
    }
    static void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button.Get());
        // Invokes the click handlers directly, with no pointer or hit test involved. A test that
        // cares whether the button could be pressed has to check interactable() itself.
        button.Get()->onClick.Invoke();
        Frames(1);
    }
    // A missing reference reads as an empty text, so a comparison with an expected message fails
    // with a readable result instead of a crash.
    static std::string TextOf(const Ref<Text>& text) { return text.Get() ? text.Get()->text() : std::string(); }
    // The shared pictures, from the Resources cache the scenes loaded them into.
    static const RegistrationStatus& Look() {
        return Resources::Load<RegistrationScriptable>("RegistrationScriptable")->registrationStatus;
    }
    // "none", "correct" or "failed": what a mark beside a field shows.
    static std::string MarkOf(const Ref<Image>& mark) {
        const Image* image = mark.Get();
        // A hidden mark may still carry the sprite of an earlier attempt, so visibility is decided
        // before the picture is looked at.
        if (!image || !image->gameObject()->activeSelf()) return "none";
        // Compares sprite pointers, not picture contents, which works because Look() returns the
        // same cached sprites. A visible mark with another sprite comes out as "other", a value no
        // test expects, so the mismatch shows in the failure output.
        if (image->sprite() == Look().CorrectCheck()) return "correct";
        if (image->sprite() == Look().FailedCheck()) return "failed";
        return "other";
    }

    // ---- analytics ----
    // The product-analytics events sent, with their "status" when they carry one ("log_in:Not Valid").
    static Names Events() {
        Names events;
        // With a different analytics client the list is empty, so tests that expect events fail on
        // the comparison.
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) return events;
        for (const auto& record : local->Recorded()) {
            const std::string name = record.value("event", "");
            // Screen views come from moving between scenes; leaving them out keeps the exact lists
            // independent of how a test reached its screen.
            if (name == SceneSwitcher::kShowScreenEvent || name.empty()) continue;
            std::string shown = name;
            if (record.contains("properties") && record["properties"].contains("status"))
                shown += ":" + record["properties"]["status"].get<std::string>();
            events.push_back(shown);
        }
        return events;
    }
    // Each match overwrites the one before, so the newest record wins: after log_in records with
    // "Not Valid", "Failure" and "Not Valid", the third is returned. An empty result means that no
    // event of that name was recorded since the last reset.
    static std::optional<nlohmann::json> LastEvent(const std::string& name) {
        auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
        if (!local) return std::nullopt;
        std::optional<nlohmann::json> last;
        for (const auto& record : local->Recorded())
            if (record.value("event", "") == name) last = record;
        return last;
    }

    // ---- the relay ----
    bool Held(const std::string& path) {
        // The relay's handler asks this while the test may be changing the set, hence the lock.
        std::lock_guard lock(mutex_);
        return held_.count(path) != 0;
    }
    // Call it before the request that is to be held is sent. Paths add up until ReleaseHeld, and
    // each call installs a new gate, so no request may still be waiting at the previous one.
    void HoldCalls(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_.insert(path);
        hold_ = std::make_unique<testsupport::Gate>(std::chrono::seconds(30));
    }
    // Clearing the set lets new calls pass straight through, and opening the gate frees those
    // already waiting. With nothing held it has no effect, so TearDown and the table-driven tests
    // can call it unconditionally.
    void ReleaseHeld() {
        std::lock_guard lock(mutex_);
        held_.clear();
        if (hold_) hold_->Open();
    }

    // ---- accounts on the local backend ----
    // A second device registers `email` (and confirms it when asked): an account the screens only look up.
    std::string RegisterElsewhere(const std::string& email, const std::string& password, bool confirm,
                                  const std::vector<std::string>& profiles = {}, int storedCount = -1) {
        // Goes to the backend's own port, past the relay, so a hold on the lookup or a request
        // count in the running test is unaffected.
        httplib::Client client("127.0.0.1", backend_->port());
        const auto call = [&](const std::string& path, const nlohmann::json& body, const std::string& ticket) {
            httplib::Headers headers;
            if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
            auto answer = client.Post(path, headers, body.dump(), "application/json");
            // EXPECT is used because ASSERT needs a function that returns void. With no answer at
            // all the lambda hands back an empty object, and the failure has already been
            // recorded.
            EXPECT_TRUE(answer && answer->status == 200) << path << ": " << (answer ? answer->body : "no answer");
            return answer ? nlohmann::json::parse(answer->body) : nlohmann::json::object();
        };
        // The device id contains the address, so every e-mail gets an account of its own. The
        // session ticket in the answer authorizes the calls that follow; this first one has none
        // yet.
        const auto login =
            call(kDeviceLoginPath,
                 {{"TitleId", "ZORLA"}, {"AndroidDeviceId", "other-" + email}, {"CreateAccount", true}}, "");
        const std::string ticket = login["data"]["SessionTicket"];
        const std::string id = login["data"]["PlayFabId"];
        call(kAddPasswordPath, {{"Username", id}, {"Email", email}, {"Password", password}}, ticket);
        call("/Client/AddOrUpdateContactEmail", {{"EmailAddress", email}}, ticket);
        nlohmann::json data = nlohmann::json::object();
        // Profiles are stored under numbered keys: {"Yusuf", "Maryam"} becomes PlayerProfile0 and
        // PlayerProfile1, in that order.
        for (std::size_t i = 0; i < profiles.size(); ++i)
            data["PlayerProfile" + std::to_string(i)] = PlayerProfile::ToJson(PlayerProfile(profiles[i], 4, 0));
        // Kept apart from the number of profiles so that a test can store a count that disagrees
        // with them, such as 0 beside two profiles. The default of -1 leaves the key out
        // altogether.
        if (storedCount >= 0) data["TotalPlayerProfileCount"] = std::to_string(storedCount);
        nlohmann::json account{{"email", email}};
        // Stored as a string that contains JSON, not as a nested object, like the count above,
        // which is also written as text.
        data["PlayerAccountInfo"] = account.dump();
        call("/Client/UpdateUserData", {{"Data", data}}, ticket);
        if (confirm) {
            EXPECT_TRUE(DevServer::ConfirmContactEmail(backend_->baseUrl(), kAdminKey, email).ok());
        }
        return id;
    }
    // The account the backend knows under an e-mail, through the admin-free lookup of a fresh session.
    std::string AccountOf(const std::string& email) {
        // Also bypasses the relay, so asking does not change the request counts. The device id is
        // the same on each call, so repeated lookups share one account.
        httplib::Client client("127.0.0.1", backend_->port());
        auto login = client.Post(
            kDeviceLoginPath,
            nlohmann::json{{"TitleId", "ZORLA"}, {"AndroidDeviceId", "lookup"}, {"CreateAccount", true}}.dump(),
            "application/json");
        if (!login) return {};
        const std::string ticket = nlohmann::json::parse(login->body)["data"]["SessionTicket"];
        auto found = client.Post(kLookupPath, httplib::Headers{{"X-Authorization", ticket}},
                                 nlohmann::json{{"Email", email}}.dump(), "application/json");
        // An address that no account has ends here with an empty string, so a caller should check
        // for that before comparing ids.
        if (!found || found->status != 200) return {};
        return nlohmann::json::parse(found->body)["data"]["AccountInfo"]["PlayFabId"];
    }

    // ---- the login screen ----
    LoginScript* OpenLogin() {
        Open("LoginScene");
        LoginScript* screen = Find<LoginScript>();
        // A function that returns a value cannot use ASSERT, so the test itself must stop on a
        // null screen.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Returns one frame after the press, with the attempt usually still under way. Follow it with
    // WaitForAttempt, or with a wait for the scene or popup the attempt should lead to.
    void LogIn(LoginScript* screen, const std::string& email, const std::string& password) {
        Type(screen->email, email);
        Type(screen->password, password);
        Press(screen->buttonEnter);
    }
    // Until the attempt has ended and every request has been answered.
    static void WaitForAttempt(LoginScript* screen) {
        // The screen keeps buttonPressed set while its attempt runs. That alone is not enough to
        // look at the result, because requests can outlast the attempt, so the quiet wait follows.
        ASSERT_TRUE(StepUntil([&] { return !screen->buttonPressed; }));
        ASSERT_TRUE(StepUntilQuiet());
        Frames(2);
    }

    testsupport::LoopbackServer relay_;
    std::unique_ptr<DevServer> backend_;
    std::mutex mutex_;
    // Guarded by mutex_; an empty set means that every call is forwarded at once.
    std::set<std::string> held_;
    // Null until the first HoldCalls, which is why ReleaseHeld checks it.
    std::unique_ptr<testsupport::Gate> hold_;
    std::string anonymousId_;
};

// ---------------------------------------------------------------- login

TEST_F(AccountScreensTest, LoginRefusesEachBadInputWithItsMessageAndMark) {
    // Confirmed, so in the "refused login" row the password is the one thing wrong: that row
    // passes the lookup and fails at the login itself.
    RegisterElsewhere("mona@example.org", "Sesame-4711", true);
    struct Case {
        const char* label;
        const char* email;
        const char* password;
        const char* message;
        const char* emailMark;
        const char* passwordMark;
    };
    // The rows follow the order of the checks: address, password, lookup, login. A bad address
    // ends the attempt before the password is judged, so its mark stays "none". An unknown account
    // fails both marks, while a refused login leaves the address correct because the lookup found
    // it. "Sesam" has five characters, one below the minimum.
    const Case cases[] = {
        {"empty e-mail", "", "Sesame-4711", "Email is required", "failed", "none"},
        {"malformed e-mail", "mona@", "Sesame-4711", "Email address is not valid", "failed", "none"},
        {"empty password", "mona@example.org", "", "Password is required", "correct", "failed"},
        {"five characters", "mona@example.org", "Sesam", "Password needs to be a minimum of 6 characters", "correct",
         "failed"},
        {"no such account", "nobody@example.org", "Sesame-4711", "User does not exist", "failed", "failed"},
        {"refused login", "mona@example.org", "Sesame-0000", "Wrong email address or password", "correct", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh screen for each row, so that no mark or message of the row before can satisfy
        // the checks.
        LoginScript* screen = OpenLogin();
        ASSERT_NE(screen, nullptr);
        LogIn(screen, c.email, c.password);
        WaitForAttempt(screen);
        EXPECT_EQ(TextOf(screen->errorText), c.message);
        EXPECT_TRUE(screen->statusCheckText.Get()->activeSelf());
        EXPECT_EQ(MarkOf(screen->statusCheckImage1), c.emailMark);
        EXPECT_EQ(MarkOf(screen->statusCheckImage2), c.passwordMark);
        EXPECT_EQ(screen->buttonNextImage.Get()->sprite(), Look().EmptyButtonImage());
        EXPECT_FALSE(Shown<LoadingPopUpScript>()) << "the busy indicator stayed";
        // A refusal must not route anywhere: no popup opens and the login scene stays.
        EXPECT_FALSE(Shown<VerificationEmailPopUpScript>());
        EXPECT_EQ(SceneSwitcher::CurrentScene(), "LoginScene");
    }
}

TEST_F(AccountScreensTest, SixCharactersAreSentAndWithoutNetworkNothingIsSentOrRecorded) {
    LoginScript* screen = OpenLogin();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // The relay has already carried the calls of SetUp, so the test compares against this number
    // instead of zero.
    const int before = relay_.RequestCount();
    LogIn(screen, "mona@example.org", "Sesame");
    StepUntilQuiet();
    EXPECT_EQ(TextOf(screen->errorText), "No internet connection");
    EXPECT_EQ(screen->errorText.Get()->fontSize(), LoginScript::kNoInternetFontSize);
    // The address is valid and would be marked correct if it had been checked, so "none" shows
    // that the network is tested before the fields.
    EXPECT_EQ(MarkOf(screen->statusCheckImage1), "none");
    EXPECT_EQ(relay_.RequestCount(), before);
    EXPECT_TRUE(Events().empty());

    // The same six characters with a network: the lookup goes out.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The fields still hold their text, so a press is enough. "Sesame" has exactly the minimum of
    // six characters, and an answer about the user instead of the length proves that the boundary
    // is accepted.
    Press(screen->buttonEnter);
    WaitForAttempt(screen);
    EXPECT_GE(relay_.RequestCount(kLookupPath), 1);
    EXPECT_EQ(TextOf(screen->errorText), "User does not exist");
}

TEST_F(AccountScreensTest, AnUnknownAddressRecordsTheRefusalThenTheLookupInOrder) {
    LoginScript* screen = OpenLogin();
    LogIn(screen, "nobody@example.org", "Sesame-4711");
    WaitForAttempt(screen);
    // The whole list is compared, so a missing, extra or reordered event fails. It reads as three
    // pairs, a log_in with its status and then the matching account event: a refusal, the failed
    // lookup, and the refusal once more.
    EXPECT_EQ(Events(), (Names{"log_in:Not Valid", "acc_login_input_notvalid", "log_in:Failure", "acc_login_failed",
                               "log_in:Not Valid", "acc_login_input_notvalid"}));
    // Reads the third log_in, the last one recorded, and not the "Failure" in the middle.
    EXPECT_EQ(LastEvent("log_in")->at("properties").at("error_type"), "User does not exist");
    EXPECT_EQ(MarkOf(screen->statusCheckImage1), "failed");
    EXPECT_EQ(MarkOf(screen->statusCheckImage2), "failed");
}

TEST_F(AccountScreensTest, ALookupThatAnswersAfterTenSecondsIsAConnectivityIssueAndItsLateAnswerIsIgnored) {
    RegisterElsewhere("mona@example.org", "Sesame-4711", true);
    LoginScript* screen = OpenLogin();
    HoldCalls(kLookupPath);
    LogIn(screen, "mona@example.org", "Sesame-4711");
    // The raised limit leaves room for the screen's own 10 s time-out, which is what has to end
    // this attempt while the lookup is held.
    ASSERT_TRUE(StepUntil([&] { return !screen->buttonPressed; }, 60));
    EXPECT_EQ(TextOf(screen->errorText), "Connectivity Issue. Try again.");
    EXPECT_EQ(MarkOf(screen->statusCheckImage1), "correct");  // the address itself passed
    EXPECT_FALSE(Shown<LoadingPopUpScript>());
    // Taken before the late answer arrives, so the comparison below shows whether that answer
    // recorded anything.
    const Names atTimeOut = Events();

    // The account exists and the password is right, so a screen that still listened to this answer
    // would go on to log in. The zero count of login requests at the end shows that it does not.
    ReleaseHeld();
    StepUntilQuiet();
    Frames(3);
    EXPECT_EQ(TextOf(screen->errorText), "Connectivity Issue. Try again.");
    EXPECT_EQ(Events(), atTimeOut) << "the late answer drove the screen";
    EXPECT_EQ(relay_.RequestCount("/Client/LoginWithEmailAddress"), 0);
}

TEST_F(AccountScreensTest, TypingIntoAFailedFieldHidesItsMarkAndTheErrorLineButACorrectMarkStays) {
    LoginScript* screen = OpenLogin();
    // A valid address with a five-character password gives one correct and one failed mark, the
    // starting point for comparing the two typing handlers.
    LogIn(screen, "mona@example.org", "Sesam");
    WaitForAttempt(screen);
    ASSERT_EQ(MarkOf(screen->statusCheckImage2), "failed");
    Type(screen->email, "mona@example.org ");  // the e-mail field is marked correct
    screen->OnTyping_Email();
    EXPECT_EQ(MarkOf(screen->statusCheckImage1), "correct");
    // The e-mail handler found no failed mark to clear, so the error line, which belongs to the
    // password, must remain until the password handler runs.
    EXPECT_TRUE(screen->statusCheckText.Get()->activeSelf());
    screen->OnTyping_password();
    EXPECT_EQ(MarkOf(screen->statusCheckImage2), "none");
    EXPECT_FALSE(screen->statusCheckText.Get()->activeSelf());
    EXPECT_EQ(screen->buttonNextImage.Get()->sprite(), Look().OrangeButtonImage());
}

TEST_F(AccountScreensTest, LoginRoutesByTheAddressesStateAndTheAccountsProfiles) {
    // Not confirmed: the verification popup, not the home screen; OK asks again, and once the server has
    // confirmed the address OK opens the profile creation of an account without children.
    RegisterElsewhere("mona@example.org", "Sesame-4711", false);
    LoginScript* screen = OpenLogin();
    LogIn(screen, "mona@example.org", "Sesame-4711");
    WaitForAttempt(screen);
    ASSERT_TRUE(Shown<VerificationEmailPopUpScript>());
    EXPECT_NE(SceneSwitcher::CurrentScene(), "HomeScene");
    EXPECT_FALSE(Shown<LoadingPopUpScript>());
    // The login itself succeeds although the address is unconfirmed; confirmation decides where
    // the user is sent, not whether the login counts.
    EXPECT_EQ(Events().front(), "log_in:Success");
    auto* popup = Find<VerificationEmailPopUpScript>();
    EXPECT_EQ(TextOf(popup->email), "Email sent to: mona@example.org");
    EXPECT_EQ(PlayFabAuthService::RememberMe(), true);

    Press(popup->okayButton);
    StepUntilQuiet();
    Frames(2);
    // The popup uses one text for both messages, so the "Email sent to" line is replaced once OK
    // has asked the server.
    EXPECT_EQ(TextOf(popup->email), "Email not verified");
    // Changes the server alone. The app still holds the old answer until the next press of OK
    // makes it ask again.
    ASSERT_TRUE(DevServer::ConfirmContactEmail(backend_->baseUrl(), kAdminKey, "mona@example.org").ok());
    Press(popup->okayButton);
    ASSERT_TRUE(StepUntil([] { return Shown<CreateProfileManager>(); }));
    StepUntilQuiet();
    EXPECT_FALSE(Shown<VerificationEmailPopUpScript>());
    // The account was registered with neither profiles nor a stored count, so zero is the expected
    // total.
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 0);
    EXPECT_TRUE(DataManager::isEmailVerified);
}

TEST_F(AccountScreensTest, AConfirmedAccountWithoutChildrenGetsProfileCreationAndOneWithChildrenGoesHome) {
    RegisterElsewhere("ali@example.org", "Falafel-9", true);
    LoginScript* screen = OpenLogin();
    LogIn(screen, "ali@example.org", "Falafel-9");
    WaitForAttempt(screen);
    ASSERT_TRUE(StepUntil([] { return Shown<CreateProfileManager>(); }));
    EXPECT_FALSE(Shown<VerificationEmailPopUpScript>());
    // Profile creation is a popup over the login screen, so the scene does not change here.
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "LoginScene");

    // Ends the first account's session, so the second login in the same run does not start out
    // signed in as the first.
    PlayerDataManager::LogOut(false);
    StepUntilQuiet();
    RegisterElsewhere("sara@example.org", "Halva-123", true, {"Yusuf", "Maryam"}, 2);
    // Reopening the scene builds a new screen, so the old pointer must not be used after this.
    screen = OpenLogin();
    LogIn(screen, "sara@example.org", "Halva-123");
    // Waits for the scene and not through WaitForAttempt, because a successful login leaves the
    // login scene and takes the screen it would poll with it.
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "HomeScene"; }));
    EXPECT_EQ(PlayerDataManager::PlayerProfileList->size(), 2u);
}

// ---------------------------------------------------------------- the verification popup

TEST_F(AccountScreensTest, ConfirmingAnAccountThatHoldsTwoProfilesCountedZeroKeepsBothAndGoesHome) {
    // The stored count of 0 contradicts the two stored profiles. Routing by the count would open
    // profile creation for an account that already has children.
    RegisterElsewhere("sara@example.org", "Halva-123", false, {"Yusuf", "Maryam"}, 0);
    LoginScript* screen = OpenLogin();
    LogIn(screen, "sara@example.org", "Halva-123");
    WaitForAttempt(screen);
    ASSERT_TRUE(Shown<VerificationEmailPopUpScript>());
    ASSERT_TRUE(DevServer::ConfirmContactEmail(backend_->baseUrl(), kAdminKey, "sara@example.org").ok());
    Press(Find<VerificationEmailPopUpScript>()->okayButton);
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "HomeScene"; }));
    StepUntilQuiet();
    EXPECT_FALSE(Shown<CreateProfileManager>());
    ASSERT_TRUE(PlayerDataManager::PlayerProfileList);
    ASSERT_EQ(PlayerDataManager::PlayerProfileList->size(), 2u);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->name.value_or(""), "Yusuf");
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[1]->name.value_or(""), "Maryam");
    // The total has to follow the two profiles found, not the stored 0.
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 2);
}

TEST_F(AccountScreensTest, AFailedProfileRequestClosesTheBusyIndicatorSoOkCanBePressedAgain) {
    RegisterElsewhere("mona@example.org", "Sesame-4711", false);
    LoginScript* screen = OpenLogin();
    LogIn(screen, "mona@example.org", "Sesame-4711");
    WaitForAttempt(screen);
    auto* popup = Find<VerificationEmailPopUpScript>();
    ASSERT_NE(popup, nullptr);
    // The relay stays up, so the app's call still reaches it but cannot be passed on to the
    // backend.
    backend_->Stop();  // the profile request fails
    Press(popup->okayButton);
    ASSERT_TRUE(StepUntilQuiet());
    Frames(2);
    EXPECT_FALSE(Shown<LoadingPopUpScript>());
    // The popup has to survive the failure, since its OK button is the way to try again.
    EXPECT_TRUE(Shown<VerificationEmailPopUpScript>());
}

TEST_F(AccountScreensTest, EditEmailForgetsTheLoginAndReturnsToTheScreenItCameFrom) {
    RegisterElsewhere("mona@example.org", "Sesame-4711", false);
    LoginScript* screen = OpenLogin();
    LogIn(screen, "mona@example.org", "Sesame-4711");
    WaitForAttempt(screen);
    // Asserted first, so that the false value further down is known to come from the edit button.
    ASSERT_TRUE(PlayFabAuthService::RememberMe());
    auto* popup = Find<VerificationEmailPopUpScript>();
    ASSERT_NE(popup, nullptr);
    Frames(2);
    Press(popup->editEmailButton);
    Frames(3);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "LoginScene");
    EXPECT_FALSE(Shown<VerificationEmailPopUpScript>());
    EXPECT_FALSE(PlayFabAuthService::RememberMe());
    EXPECT_EQ(PlayFabAuthService::Email(), "");
    // Checks the stored key as well as the value in memory, since a key left behind could bring
    // the login back at a later start.
    EXPECT_FALSE(Preferences::HasKey(PlayFabAuthService::kRememberMeIdKey));
    ASSERT_TRUE(PlayerDataManager::PlayerProfileList);
    // Forgetting the account puts one default profile in the list instead of leaving it empty.
    EXPECT_EQ(PlayerDataManager::PlayerProfileList->size(), 1u);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->name.value_or(""), PlayerDataManager::DefaultProfileName);

    // From the registration screen it loads the registration screen.
    Open("RegistrationScene");
    // Made directly, without a registration behind it; the edit button goes by the scene the popup
    // was opened over.
    PopUpManagerScript::MakePopUp(PopUps::VerificationEmailPopUp);
    Frames(2);
    Press(Find<VerificationEmailPopUpScript>()->editEmailButton);
    Frames(3);
    EXPECT_EQ(SceneSwitcher::CurrentScene(), "RegistrationScene");
    EXPECT_FALSE(Shown<VerificationEmailPopUpScript>());
}

// ---------------------------------------------------------------- registration

TEST_F(AccountScreensTest, TheEmailPageRefusesEachBadAddressWithItsMessage) {
    RegisterElsewhere("taken@example.org", "Sesame-4711", true);
    struct Case {
        const char* label;
        const char* email;
        // True holds the lookup, so its answer comes after the page has given up on it.
        bool hold;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", false, "Email is required"},
        {"malformed", "mona@@example", false, "Email address is not valid"},
        {"already registered", "taken@example.org", false, "Email already linked to a different account"},
        {"lookup after 10 s", "mona@example.org", true, "Connectivity Issue. Try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open("RegistrationScene");
        auto* page = Find<RegistrationScreenScript1>();
        ASSERT_NE(page, nullptr);
        // Set once the page is open and before the press, so the lookup this press causes is the
        // one that gets caught.
        if (c.hold) HoldCalls(kLookupPath);
        Type(page->email, c.email);
        Press(page->buttonNext);
        ASSERT_TRUE(StepUntil([&] { return page->statusCheckText.Get()->activeSelf(); }, 60));
        EXPECT_EQ(TextOf(page->errorText), c.message);
        EXPECT_EQ(MarkOf(page->statusCheckImage), "failed");
        EXPECT_TRUE(page->buttonNext.Get()->interactable());
        // Screen 0 is the e-mail page and 1 the password page, so staying at 0 means the address
        // was refused.
        EXPECT_EQ(RegistrationUImanager::currentScreen, 0);
        EXPECT_EQ(LastEvent("sign_up")->at("properties").at("error_type"), c.message);
        // Released after the checks, so the held answer arrives at a page that has already
        // reported the time-out. That address is free, so an answer still listened to would move
        // on to the password page.
        ReleaseHeld();
        StepUntilQuiet();
        Frames(2);
        EXPECT_EQ(RegistrationUImanager::currentScreen, 0) << "a late lookup answer moved the pages";
    }
}

TEST_F(AccountScreensTest, ThePasswordPageComparesThePasswordsBeforeTheirLength) {
    struct Case {
        const char* first;
        const char* second;
        const char* message;  // nullptr: accepted
    };
    // The rows show the order of the checks. An empty field also differs from the other one but is
    // reported as required. "Sesam" with "Sesamy" is both too short and different and is reported
    // as different, so the length is judged only for passwords that match.
    const Case cases[] = {
        {"", "Sesame", "Password is required"},
        {"Sesame", "", "Password is required"},
        {"Sesam", "Sesam", "Password needs to be a minimum of 6 characters"},
        {"Sesame", "Sesamy", "Passwords do not match"},
        {"Sesam", "Sesamy", "Passwords do not match"},
        {"Sesame", "Sesame", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        Open("RegistrationScene");
        // Both pages belong to the same scene, so the password page can be found and used without
        // passing the e-mail page first.
        auto* page = Find<RegistrationScreenScript2>();
        ASSERT_NE(page, nullptr);
        int completed = 0;
        // The action is static and the handler refers to a local counter, so it is removed right
        // after the press, before the counter goes out of scope.
        const auto token = RegistrationManager::RegistrationCompleteAction.Add([&] { ++completed; });
        Type(page->password1, c.first);
        Type(page->password2, c.second);
        Press(page->buttonNext);
        RegistrationManager::RegistrationCompleteAction.Remove(token);
        if (c.message) {
            EXPECT_EQ(TextOf(page->errorText), c.message);
            EXPECT_EQ(MarkOf(page->statusCheckImage1), "failed");
            EXPECT_EQ(MarkOf(page->statusCheckImage2), "failed");
            EXPECT_EQ(completed, 0);
            EXPECT_EQ(LastEvent("acc_register_input_notvalid").has_value(), true);
        } else {
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(RegistrationManager::Password, "Sesame");
            EXPECT_EQ(MarkOf(page->statusCheckImage1), "correct");
        }
        // The registration's own handler started an account creation; let it end before the next case.
        ReleaseHeld();
        StepUntilQuiet();
    }
}

TEST_F(AccountScreensTest, RegistrationWaitsForTheUnlinkAndAddsTheEmailToTheAccountOfTheNextDeviceLogin) {
    Open("RegistrationScene");
    auto* page0 = Find<RegistrationScreenScript1>();
    Type(page0->email, "mona@example.org");
    Press(page0->buttonNext);
    ASSERT_TRUE(StepUntil([] { return RegistrationUImanager::currentScreen == 1; }));
    StepUntilQuiet();
    // The two numbers are not the same count: currentScreen is 1 on the password page while
    // CurrentPageIndex is 2.
    EXPECT_EQ(RegistrationUImanager::CurrentPageIndex, 2);

    // Held before the password is submitted, so the registration has to stop at the unlink.
    HoldCalls(kUnlinkPath);
    auto* page1 = Find<RegistrationScreenScript2>();
    // A baseline for the two counts below. If it is 1, the relay must have seen 2 device logins
    // while the unlink is held and 3 after its release.
    const int deviceLogins = relay_.RequestCount(kDeviceLoginPath);
    Type(page1->password1, "Sesame-4711");
    Type(page1->password2, "Sesame-4711");
    Press(page1->buttonNext);
    // The relay counts a call when it arrives, so a held unlink is already visible here.
    ASSERT_TRUE(StepUntil([&] { return relay_.RequestCount(kUnlinkPath) == 1; }));
    // Gives a device login that did not wait for the unlink enough frames to show up in the count.
    Frames(30);
    // The unlink is unanswered: the registration's own device login has not started.
    EXPECT_EQ(relay_.RequestCount(kDeviceLoginPath), deviceLogins + 1);
    EXPECT_EQ(relay_.RequestCount(kAddPasswordPath), 0);
    EXPECT_TRUE(Find<RegistrationManager>()->popUpLoading.Get());

    ReleaseHeld();
    ASSERT_TRUE(StepUntil([] { return Shown<VerificationEmailPopUpScript>(); }));
    StepUntilQuiet();
    EXPECT_EQ(relay_.RequestCount(kDeviceLoginPath), deviceLogins + 2);
    const std::string registered = AccountOf("mona@example.org");
    ASSERT_FALSE(registered.empty());
    // The point of the order: adding the e-mail before the device is unlinked and logged in again
    // would attach it to the account the app started with.
    EXPECT_NE(registered, anonymousId_) << "the e-mail landed on the anonymous account";
    EXPECT_EQ(registered, PlayFabAuthService::PlayFabId);
    // This second copy of the id must move to the new account together with the one above.
    EXPECT_EQ(DataControllerSynopsisScene::playFabID, registered);
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->email, "mona@example.org");
    EXPECT_FALSE(Shown<LoadingPopUpScript>());
    const auto signUp = LastEvent("sign_up");
    ASSERT_TRUE(signUp);
    EXPECT_EQ(signUp->at("properties").at("status"), "Success");
    EXPECT_TRUE(LastEvent("acc_register_success").has_value());
    // The password is kept in a static member, which would outlive the screen unless the
    // registration empties it.
    EXPECT_TRUE(RegistrationManager::Password.empty()) << "the password stayed in the screen's memory";
}

TEST_F(AccountScreensTest, BackOnTheEmailPageLogsInAnonymouslyWithoutMakingAnAccountRecord) {
    Open("RegistrationScene");
    // SetUp makes sure that a record exists, so it is dropped here to see whether going back
    // creates one with an address.
    PlayerDataManager::PlayerAccountInfo.reset();
    Press(Find<RegistrationUImanager>()->buttonBackHome);
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "GettingStartedScene"; }));
    ASSERT_TRUE(StepUntilQuiet());
    Frames(2);
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::Silent);
    EXPECT_FALSE(PlayFabAuthService::RememberMe());
    // No record, a record without an e-mail, and one with an empty e-mail all count as no
    // registered account.
    EXPECT_TRUE(!PlayerDataManager::PlayerAccountInfo || !PlayerDataManager::PlayerAccountInfo->email ||
                PlayerDataManager::PlayerAccountInfo->email->empty());
    EXPECT_FALSE(Shown<VerificationEmailPopUpScript>());
}

TEST_F(AccountScreensTest, ARefusedRegistrationShowsTheBackendsMessageAndUndoesEverythingLocal) {
    Open("RegistrationScene");
    auto* page0 = Find<RegistrationScreenScript1>();
    Type(page0->email, "mona@example.org");
    Press(page0->buttonNext);
    ASSERT_TRUE(StepUntil([] { return RegistrationUImanager::currentScreen == 1; }));
    StepUntilQuiet();
    // Meanwhile another device takes the address: adding it to this account is refused.
    RegisterElsewhere("mona@example.org", "Other-123", true);

    auto* page1 = Find<RegistrationScreenScript2>();
    Type(page1->password1, "Sesame-4711");
    Type(page1->password2, "Sesame-4711");
    Press(page1->buttonNext);
    auto* manager = Find<RegistrationManager>();
    // This error appears on the registration manager's own text, not on the password page's line.
    ASSERT_TRUE(StepUntil([&] { return manager->errorText.Get()->gameObject()->activeSelf(); }));
    StepUntilQuiet();
    Frames(30);  // the pages slide back
    // The wording comes from the backend, so the test asks for a message without fixing its text.
    EXPECT_FALSE(TextOf(manager->errorText).empty());
    EXPECT_EQ(RegistrationUImanager::currentScreen, 0);
    EXPECT_FALSE(Shown<VerificationEmailPopUpScript>());
    EXPECT_FALSE(Shown<LoadingPopUpScript>());
    // The login was set up locally before the refusal came, so remembered login, address and
    // profiles must all return to the anonymous state.
    EXPECT_FALSE(PlayFabAuthService::RememberMe());
    EXPECT_EQ(PlayFabAuthService::Email(), "");
    ASSERT_TRUE(PlayerDataManager::PlayerProfileList);
    EXPECT_EQ(PlayerDataManager::PlayerProfileList->size(), 1u);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->name.value_or(""), PlayerDataManager::DefaultProfileName);
    EXPECT_EQ(LastEvent("sign_up")->at("properties").at("status"), "Failure");
    EXPECT_TRUE(LastEvent("acc_signup_failed").has_value());
}

// ---------------------------------------------------------------- forgotten password

TEST_F(AccountScreensTest, ForgottenPasswordSendsNothingForAnEmptyFieldRefusesAnUnknownAddressAndMailsAKnownOne) {
    RegisterElsewhere("mona@example.org", "Sesame-4711", true);
    Open("ForgetPasswordScene");
    auto* screen = Find<ForgetPasswordScript>();
    ASSERT_NE(screen, nullptr);
    const int before = relay_.RequestCount();
    Press(screen->buttonEnter);
    StepUntilQuiet();
    // An empty field is ignored without a word: no request, no message and no mark.
    EXPECT_EQ(relay_.RequestCount(), before);
    EXPECT_FALSE(screen->statusCheckText.Get()->activeSelf());
    EXPECT_EQ(MarkOf(screen->statusCheckImage1), "none");

    Type(screen->email, "nobody@example.org");
    Press(screen->buttonEnter);
    ASSERT_TRUE(StepUntil([&] { return screen->statusCheckText.Get()->activeSelf(); }));
    const auto refused = LastEvent(ForgetPasswordScript::kRecoveryEvent);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->at("properties").at("status"), "Not Valid");
    EXPECT_EQ(refused->at("properties").at("AccountFound"), false);
    EXPECT_EQ(MarkOf(screen->statusCheckImage1), "failed");
    // The lookup found nobody, so the attempt ends before a recovery mail is requested.
    EXPECT_EQ(relay_.RequestCount("/Client/SendAccountRecoveryEmail"), 0);

    // Typed into the same screen, whose mark still shows the failure, so the correct mark below
    // must have replaced it.
    Type(screen->email, "mona@example.org");
    Press(screen->buttonEnter);
    ASSERT_TRUE(StepUntil([] { return Shown<CheckYourEmailPopUpScript>(); }));
    StepUntilQuiet();
    EXPECT_EQ(MarkOf(screen->statusCheckImage1), "correct");
    EXPECT_EQ(LastEvent(ForgetPasswordScript::kRecoveryEvent)->at("properties").at("status"), "Success");
    bool mailed = false;
    // Looks at what the backend recorded, because the success event above shows just the app's
    // view of the request.
    for (const DevServerRecord& record : backend_->Recorded())
        if (record.kind == DevServerRecord::Kind::AccountRecovery && record.fields.at("Email") == "mona@example.org")
            mailed = true;
    EXPECT_TRUE(mailed);

    auto* notice = Find<CheckYourEmailPopUpScript>();
    Frames(1);
    Press(notice->button);
    // The notice's button closes the popup and also leads back to the login screen.
    ASSERT_TRUE(StepUntil([] { return SceneSwitcher::CurrentScene() == "LoginScene"; }));
    EXPECT_FALSE(Shown<CheckYourEmailPopUpScript>());
}

}  // namespace
