// The authentication service against the local backend on loopback (device login, registration on top of
// the device account, e-mail login, remembered login after a restart, lookups), and against a small
// scripted backend for the answers the local one cannot be made to give (a failing device login, a
// refused link, a lookup that answers too late).
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/PlayFabAuthService.h"
#include "backend/RemoteLogs.h"
#include "framework/CoroutineManager.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LocalBackend.h"

using namespace engine;
using nlohmann::json;

namespace {

// Drives the authentication service through its static events and records what they raise, so a
// test asserts on recorded logins and errors rather than on return values. The base fixture gives
// each test its own folder, preferences, device id and scene; its two subclasses differ in the
// backend they connect to, one keeping real accounts, the other answering with fixed JSON that
// flags and gates steer. A test starts a request, steps frames until an event or callback shows
// up, then checks the record, the service's static state and the stored preferences. Restart
// splits a test in two, leaving to the second half what was saved in the preferences file and the
// backend.
const std::regex kGuidForm("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// What the service's three events raised.
struct Heard {
    int displays = 0;
    std::vector<LoginResult> logins;
    std::vector<BackendError> errors;
    // Sums all three kinds of event, so a wait on this total ends at an error or a login-screen
    // request as well as at a login.
    std::size_t answers() const { return static_cast<std::size_t>(displays) + logins.size() + errors.size(); }
};

// Engine, preferences and device id in a fresh folder, a CoroutineManager in the scene, and the events
// recorded. Subclasses point BackendClient at their backend.
class AuthFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        MainThreadDispatcher::Install();
        // Set before the preferences are reloaded, so that they start from this test's folder.
        Application::SetPersistentDataPath(temp_.path() / "app");
        Preferences::ReloadForTests();
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-0001");
        // The events are static and outlive a fixture. A handler left from another test would
        // still hold that fixture's this pointer, so they are cleared before the recorders are
        // added and again in TearDown.
        ClearEvents();
        PlayFabAuthService::OnDisplayAuthentication.Add([this] { ++heard_.displays; });
        PlayFabAuthService::OnLoginSuccess.Add([this](const LoginResult& result) { heard_.logins.push_back(result); });
        PlayFabAuthService::OnPlayFabError.Add([this](const BackendError& error) { heard_.errors.push_back(error); });
        GameObject::Create("Managers")->AddComponent<CoroutineManager>();
        StartClock();
    }
    void TearDown() override {
        BackendClient::Reset();
        // The handlers go before the network thread is shut down, so an answer that comes in
        // meanwhile finds no recorder to call.
        ClearEvents();
        NetworkThread::Get().Shutdown();
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
    }
    static void ClearEvents() {
        PlayFabAuthService::OnDisplayAuthentication.Clear();
        PlayFabAuthService::OnLoginSuccess.Clear();
        PlayFabAuthService::OnPlayFabError.Clear();
    }

    static void Connect(const std::string& baseUrl) {
        BackendClient::Configure(testsupport::TestBackendSettings(baseUrl));
    }

    static bool WaitUntil(const std::function<bool()>& done) { return StepUntil(done); }
    // Waits for the next event raised by the service.
    bool WaitForAnswer() {
        // The count is taken on entry, so an event raised earlier does not end the wait. With one
        // login on record, before is 1 and the wait ends at 2. Call it right after starting a
        // request, and not for an event that is raised inside the call itself.
        const std::size_t before = heard_.answers();
        return WaitUntil([&] { return heard_.answers() > before; });
    }

    // The app quits and starts again: unsaved preferences and the process's session are gone.
    static void Restart() {
        PlayFabAuthService::ResetForTests();
        Preferences::ReloadForTests();
        // Passes the settings already in force, so the restarted app talks to the same backend and
        // finds the accounts made before.
        BackendClient::Configure(BackendClient::settings());
    }

    // Reads the file itself instead of asking Preferences, so it shows what was written to disk
    // and not what is held in memory. A file that cannot be opened gives an empty string.
    std::string PrefsFileText() const {
        std::ifstream in(Preferences::FilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // As a base-class member it is destroyed after the subclass's server, whose data folder lies
    // inside it.
    testsupport::TempFolder temp_{"auth-service"};
    Heard heard_;
};

// ---- against the local backend ----

class AuthServiceTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        DevServerSettings settings;
        settings.dataDir = temp_.path() / "server";
        server_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(server_);
        // The address comes from the running server, so the client can be connected only after the
        // start.
        Connect(server_->baseUrl());
    }
    void TearDown() override {
        // The client side is taken down first, while its server still runs. The null check covers
        // a SetUp that stopped at its assertion without a server, because TearDown runs even then.
        AuthFixture::TearDown();
        if (server_) server_->Stop();
    }

    // A device account with e-mail and password added, through the registration flow.
    std::string Register(const std::string& email, const std::string& password, bool rememberMe) {
        // The e-mail and the remember-me choice are stored and survive Restart; the password lives
        // in the service instance and must be set again after each one.
        PlayFabAuthService::SetEmail(email);
        PlayFabAuthService::SetRememberMe(rememberMe);
        PlayFabAuthService& service = PlayFabAuthService::Instance();
        service.Password = password;
        // Opened before the request starts, so the contact e-mail line that ends the last wait
        // cannot be missed.
        Debug::ScopedCapture log;
        service.Authenticate(Authtypes::RegisterPlayFabAccount);
        // An empty result tells the caller that no login came. The record is not cleared here, so
        // a test with an earlier login on record asserts that there were no errors before it
        // compares the returned id.
        if (!WaitForAnswer() || heard_.logins.empty()) return {};
        // The contact e-mail is the registration's last request.
        WaitUntil([&] { return log.Contains("updated with a contact email"); });
        return heard_.logins.back().playFabId;
    }

    std::unique_ptr<DevServer> server_;
};

TEST_F(AuthServiceTest, SilentLoginCreatesTheDeviceAccountAndFindsItAgain) {
    // The backend's data folder is new, so the device has no account yet and this login has to
    // create one. The login after the restart sends the same device id and has to find that
    // account.
    PlayFabAuthService::Instance().Authenticate(Authtypes::Silent);
    ASSERT_TRUE(WaitForAnswer());
    // The message is built only when the assertion fails. The list of errors may be empty even
    // then, hence the check before its first element is read.
    ASSERT_EQ(heard_.logins.size(), 1u) << (heard_.errors.empty() ? "" : heard_.errors[0].GenerateErrorReport());
    // A copy, not a reference: recording the second login can move the vector's elements.
    const LoginResult first = heard_.logins[0];
    EXPECT_TRUE(first.newlyCreated);
    EXPECT_FALSE(first.playFabId.empty());
    EXPECT_EQ(PlayFabAuthService::PlayFabId, first.playFabId);
    EXPECT_EQ(PlayFabAuthService::SessionTicket, first.sessionTicket);
    // The login itself stores its method. The Authenticate call without an argument after the
    // restart depends on that.
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::Silent);
    // A log line quoting the ticket never leaves the device.
    EXPECT_FALSE(RemoteLogs::MayShip("request failed with ticket " + first.sessionTicket, ""));

    Restart();
    PlayFabAuthService::Instance().Authenticate();  // the stored method
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(heard_.logins.size(), 2u);
    EXPECT_FALSE(heard_.logins[1].newlyCreated);
    EXPECT_EQ(heard_.logins[1].playFabId, first.playFabId);
}

TEST_F(AuthServiceTest, RegistrationAddsTheEmailToTheDeviceAccountAndRemembersItWithoutThePassword) {
    PlayFabAuthService::Instance().SilentlyAuthenticate();
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(heard_.logins.size(), 1u);
    const std::string deviceAccount = heard_.logins[0].playFabId;

    const std::string registered = Register("mona@example.org", "Sesame-4711", true);
    ASSERT_TRUE(heard_.errors.empty()) << heard_.errors[0].GenerateErrorReport();
    EXPECT_EQ(registered, deviceAccount);
    EXPECT_EQ(PlayFabAuthService::PlayFabId, deviceAccount);
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::EmailAndPassword);
    EXPECT_TRUE(std::regex_match(PlayFabAuthService::RememberMeId(), kGuidForm)) << PlayFabAuthService::RememberMeId();
    EXPECT_EQ(PrefsFileText().find("Sesame-4711"), std::string::npos) << "the password reached the preferences";

    // The contact e-mail was set on the account: its verification now waits for the user.
    std::optional<std::optional<EmailVerificationStatus>> status;
    // The outer optional says that a callback came, the inner one that it brought a status. The
    // second callback stores a filled outer with an empty inner, so the wait ends in that case too
    // and the comparison with Pending then fails.
    PlayFabAuthService::Instance().GetPlayerProfile([&](std::optional<EmailVerificationStatus> s) { status = s; },
                                                    [&] { status = std::optional<EmailVerificationStatus>(); });
    ASSERT_TRUE(WaitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, EmailVerificationStatus::Pending);
    EXPECT_EQ(PlayFabAuthService::Instance().contactEmailVerificationStatus, EmailVerificationStatus::Pending);

    // The e-mail and password now reach the same account.
    Restart();
    // Registration stored a remembered id. Turning remember-me off makes the e-mail and password
    // do this login. The e-mail is not set again because it was stored before the restart.
    PlayFabAuthService::SetRememberMe(false);
    PlayFabAuthService::Instance().Password = "Sesame-4711";
    PlayFabAuthService::Instance().AuthenticateEmailPassword();
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(heard_.logins.size(), 3u);  // device, registration, e-mail
    EXPECT_EQ(heard_.logins[2].playFabId, deviceAccount);
}

TEST_F(AuthServiceTest, RememberedEmailLoginSignsInToTheSameAccountAfterARestart) {
    // Opened first and kept to the end, because the last check looks for secrets in what was
    // logged along the way.
    Debug::ScopedCapture log;
    const std::string account = Register("omar@example.org", "Dates-and-figs9", false);
    ASSERT_FALSE(account.empty());
    EXPECT_TRUE(PlayFabAuthService::RememberMeId().empty()) << "nothing to remember without remember-me";

    // The login screen: remember-me on, the typed password, then the e-mail login.
    Restart();
    PlayFabAuthService::SetRememberMe(true);
    PlayFabAuthService::Instance().Password = "Dates-and-figs9";
    PlayFabAuthService::Instance().Authenticate(Authtypes::EmailAndPassword);
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(heard_.logins.size(), 2u);
    EXPECT_EQ(heard_.logins[1].playFabId, account);
    const std::string remembered = PlayFabAuthService::RememberMeId();
    ASSERT_TRUE(std::regex_match(remembered, kGuidForm)) << remembered;
    // Let the link of the remembered id reach the backend before the app "quits".
    for (int i = 0; i < 50; ++i) {
        // The link request follows the login event, and no event tells this test that it is done.
        // 50 frames with 2 ms of sleep each give it at least 100 ms of real time. Without them the
        // restart could come first, and the backend would not know the id that the next login
        // sends.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(PrefsFileText().find("Dates-and-figs9"), std::string::npos);

    // A later start with no password typed: the remembered id alone signs in, to the same account.
    Restart();
    EXPECT_EQ(PlayFabAuthService::RememberMeId(), remembered);
    // Guards the premise of the next login: with a password still present, a success would not
    // show that the remembered id was enough.
    ASSERT_TRUE(PlayFabAuthService::Instance().Password.empty());
    PlayFabAuthService::Instance().Authenticate();
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(heard_.logins.size(), 3u) << (heard_.errors.empty() ? "" : heard_.errors[0].GenerateErrorReport());
    EXPECT_EQ(heard_.logins[2].playFabId, account);
    // Logging in with an id that the backend does not know would create an empty account, so this
    // shows that the link had been made.
    EXPECT_FALSE(heard_.logins[2].newlyCreated);
    EXPECT_EQ(PlayFabAuthService::PlayFabId, account);

    // What logs in by itself never reaches the log: the password, the remembered id, the tickets.
    for (const std::string& secret : {std::string("Dates-and-figs9"), remembered, heard_.logins[1].sessionTicket,
                                      heard_.logins[2].sessionTicket, std::string("tablet-0001")})
        EXPECT_FALSE(log.Contains(secret)) << "logged: " << secret;
}

TEST_F(AuthServiceTest, WrongPasswordAndUnknownEmailRaiseTheBackendError) {
    ASSERT_FALSE(Register("lina@example.org", "Olive-tree-22", false).empty());
    struct Case {
        const char* email;
        const char* password;
    };
    // The first attempt pairs a known address with a wrong password, the second an unknown address
    // with a password that is right for another account.
    for (const Case& attempt :
         {Case{"lina@example.org", "not-her-password"}, Case{"nobody@example.org", "Olive-tree-22"}}) {
        SCOPED_TRACE(attempt.email);
        // Each attempt starts from an empty record, so the counts below are its own. The first
        // reset also drops the login recorded by the registration.
        heard_ = {};
        PlayFabAuthService::SetEmail(attempt.email);
        PlayFabAuthService::Instance().Password = attempt.password;
        PlayFabAuthService::Instance().Authenticate(Authtypes::EmailAndPassword);
        ASSERT_TRUE(WaitForAnswer());
        EXPECT_TRUE(heard_.logins.empty());
        ASSERT_EQ(heard_.errors.size(), 1u);
        // The same error is expected for both attempts, so the answer does not tell whether an
        // address has an account.
        EXPECT_EQ(heard_.errors[0].error, "InvalidEmailOrPassword");
        EXPECT_EQ(heard_.errors[0].errorCode, 1142);
    }
}

TEST_F(AuthServiceTest, AccountLookupAnswersOnceAndStoresTheMethodOnlyForAKnownEmail) {
    ASSERT_FALSE(Register("sami@example.org", "Camel-rides-5", false).empty());
    // The registration stored EmailAndPassword as the method. Clearing it lets the checks below
    // attribute the stored method to the lookups: None after the unknown address, EmailAndPassword
    // after the known one.
    PlayFabAuthService::ClearRememberMe();  // the login screen, before the lookup
    PlayFabAuthService& service = PlayFabAuthService::Instance();

    std::vector<bool> answers;
    int timeOuts = 0;
    service.GetAccountInfo(
        "nobody@example.org", [&](bool known) { answers.push_back(known); }, [&] { ++timeOuts; });
    ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    // An unknown address is reported twice, as false through the callback and as an error through
    // the event.
    ASSERT_EQ(heard_.errors.size(), 1u);
    EXPECT_EQ(heard_.errors[0].error, "AccountNotFound");
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::None);
    EXPECT_FALSE(service.userAccountInfo.has_value());

    // Without this the wait below would end at once on the first lookup's answer.
    answers.clear();
    service.GetAccountInfo(
        "sami@example.org", [&](bool known) { answers.push_back(known); }, [&] { ++timeOuts; });
    ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_TRUE(service.userAccountInfo.has_value());
    EXPECT_EQ(service.userAccountInfo->privateInfo.email, std::optional<std::string>("sami@example.org"));
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::EmailAndPassword);

    // Both answers cancelled their time-outs: nothing fires later.
    Seconds(11);
    EXPECT_EQ(timeOuts, 0);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AuthServiceTest, RecoveryMailGoesOutForAKnownAddressOnly) {
    ASSERT_FALSE(Register("huda@example.org", "Palm-leaves-8", false).empty());
    PlayFabAuthService& service = PlayFabAuthService::Instance();
    int sent = 0;
    std::optional<BackendError> refused;
    service.AccountRecovery(
        "huda@example.org", [&] { ++sent; }, [&](const BackendError& e) { refused = e; });
    // Either callback ends the wait, so a refusal shows up as a wrong count and not as a wait that
    // runs out.
    ASSERT_TRUE(WaitUntil([&] { return sent > 0 || refused; }));
    EXPECT_EQ(sent, 1);
    service.AccountRecovery(
        "nobody@example.org", [&] { ++sent; }, [&](const BackendError& e) { refused = e; });
    ASSERT_TRUE(WaitUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(refused->error, "AccountNotFound");
}

// ---- the stored login state (preferences only) ----

TEST_F(AuthServiceTest, LoginMethodsAreStoredAsTheirNumbers) {
    // The numbers are the stored format, so they are written out here rather than cast from the
    // enum. If the enum were reordered, a 3 in an existing preferences file would stop meaning
    // EmailAndPassword.
    const std::pair<Authtypes, int> values[] = {{Authtypes::None, 0},
                                                {Authtypes::Silent, 1},
                                                {Authtypes::UsernameAndPassword, 2},
                                                {Authtypes::EmailAndPassword, 3},
                                                {Authtypes::RegisterPlayFabAccount, 4}};
    for (const auto& [type, number] : values) {
        SCOPED_TRACE(AuthtypesName(type));
        PlayFabAuthService::SetAuthType(type);
        Preferences::ReloadForTests();  // written through to the file
        // The default of -1 tells a missing key from a stored None, which is 0.
        EXPECT_EQ(Preferences::GetInt("PlayFabAuthType", -1), number);
        EXPECT_EQ(PlayFabAuthService::AuthType(), type);
    }

    PlayFabAuthService::SetRememberMe(true);
    EXPECT_EQ(Preferences::GetInt("PlayFabLoginRemember"), 1);
    // The setter writes 1 for on, but another non-zero number also reads as on.
    Preferences::SetInt("PlayFabLoginRemember", 7);
    EXPECT_TRUE(PlayFabAuthService::RememberMe());

    Debug::ScopedCapture log;
    // 9 lies outside the known range of 0 to 4. Reading it falls back to None, and the single read
    // leaves a single warning.
    Preferences::SetInt("PlayFabAuthType", 9);
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::None);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(AuthServiceTest, ANullRememberMeIdStoresAFreshGuidAndClearingDeletesAllFourKeys) {
    PlayFabAuthService::SetRememberMeId(std::nullopt);
    const std::string first = PlayFabAuthService::RememberMeId();
    EXPECT_TRUE(std::regex_match(first, kGuidForm)) << first;
    // A second null has to replace the id that is already stored, not keep it.
    PlayFabAuthService::SetRememberMeId(std::nullopt);
    EXPECT_NE(PlayFabAuthService::RememberMeId(), first);

    // Together with the id stored above, these three calls fill all four keys, so the check below
    // has something to find missing.
    PlayFabAuthService::SetEmail("a@example.org");
    PlayFabAuthService::SetRememberMe(true);
    PlayFabAuthService::SetAuthType(Authtypes::EmailAndPassword);
    PlayFabAuthService::ClearRememberMe();
    // Reading the file again shows that the deletion was saved and not just made in memory.
    Preferences::ReloadForTests();
    for (const char* key : {"PlayFabLoginRemember", "PlayFabLoginEmail", "PlayFabIdPassGuid", "PlayFabAuthType"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::None);
    EXPECT_FALSE(PlayFabAuthService::RememberMe());
    EXPECT_EQ(PlayFabAuthService::Email(), "");
}

// ---- against a scripted backend ----

json Envelope(json data) { return json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}; }

// The code field of 400 also becomes the HTTP status, because the reply helper copies it from the
// body. The errorCode is the backend's own number and is what the tests compare.
json Failure(const char* name, int code, const char* message) {
    return json{
        {"code", 400}, {"status", "BadRequest"}, {"error", name}, {"errorCode", code}, {"errorMessage", message}};
}

// Device login and e-mail login both answer with this one account.
json LoginData() {
    return json{{"PlayFabId", "5C0FFEE1"},
                {"SessionTicket", "ticket-1"},
                {"NewlyCreated", false},
                {"EntityToken",
                 {{"EntityToken", "entity-1"},
                  {"TokenExpiration", "2030-01-01T00:00:00Z"},
                  {"Entity", {{"Id", "E-1"}, {"Type", "title_player_account"}}}}}};
}

// A backend of five routes. The handlers read the flags when a request arrives, so a test sets
// them before it starts the request. A closed gate holds its handler back until the test or
// TearDown opens it, which lets a test look at the state between a request and its answer.
class AuthServiceScriptedTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        // Wraps a copy of the body in a handler, so the handler can outlive this function. The
        // HTTP status comes from the body's code field: 200 for an Envelope, 400 for a Failure,
        // and 200 if the field is missing.
        auto reply = [](json body) {
            return [body](const httplib::Request&, httplib::Response& response) {
                response.status = body.value("code", 200);
                response.set_content(body.dump(), "application/json");
            };
        };
        httplib::Server& routes = server_.server();
        // The answer is chosen per request. A flag that the test body sets after SetUp therefore
        // still counts, and the same test can change it halfway.
        routes.Post("/Client/LoginWithAndroidDeviceID", [this, reply](const httplib::Request& q, httplib::Response& r) {
            reply(deviceLoginFails_ ? Failure("ServiceUnavailable", 1123, "down") : Envelope(LoginData()))(q, r);
        });
        // This answer and the link's are built once here and no flag changes them: an e-mail login
        // succeeds, and linking a remembered id is refused.
        routes.Post("/Client/LoginWithEmailAddress", reply(Envelope(LoginData())));
        routes.Post("/Client/LinkCustomID", reply(Failure("LinkedIdentifierAlreadyClaimed", 1012, "claimed")));
        routes.Post("/Client/UnlinkAndroidDeviceID", [this, reply](const httplib::Request& q, httplib::Response& r) {
            unlinkGate_.Wait();
            reply(unlinkFails_ ? Failure("AccountNotLinked", 1014, "not linked") : Envelope(json::object()))(q, r);
        });
        routes.Post("/Client/GetAccountInfo", [this](const httplib::Request&, httplib::Response& response) {
            lookupGate_.Wait();
            response.set_content(
                Envelope({{"AccountInfo", {{"PlayFabId", "5C0FFEE1"}, {"Created", "2024-01-01"}}}}).dump(),
                "application/json");
        });
        ASSERT_TRUE(server_.Start());
        Connect(server_.url(""));
    }
    void TearDown() override {
        // The gates open before the server stops, because a handler still waiting at one could
        // keep Stop from returning. A test that ended early at an assertion leaves its gate closed
        // and depends on this.
        lookupGate_.Open();
        unlinkGate_.Open();
        server_.Stop();
        AuthFixture::TearDown();
    }

    bool deviceLoginFails_ = false;
    bool unlinkFails_ = false;
    testsupport::Gate lookupGate_;
    testsupport::Gate unlinkGate_;
    testsupport::LoopbackServer server_;  // after what its handlers use
};

TEST_F(AuthServiceScriptedTest, ARegistrationWhoseDeviceLoginFailsGivesOneErrorAndSendsNothingMore) {
    deviceLoginFails_ = true;
    PlayFabAuthService::SetEmail("rana@example.org");
    PlayFabAuthService::Instance().Password = "Figs-and-olives1";
    Debug::ScopedCapture log;  // the device login's own error is logged
    PlayFabAuthService::Instance().Authenticate(Authtypes::RegisterPlayFabAccount);
    ASSERT_TRUE(WaitForAnswer());
    // The extra frames give a second event or a further request time to show up before the counts
    // are taken.
    Frames(30);
    ASSERT_EQ(heard_.errors.size(), 1u);
    // The backend answered with 1123. The listener gets the service's own error instead, with its
    // own number and message.
    EXPECT_EQ(heard_.errors[0].errorCode, 1039);
    EXPECT_EQ(heard_.errors[0].errorMessage, "Silent Authentication by Device failed");
    EXPECT_TRUE(heard_.logins.empty());
    // The one request is the device login; nothing of the registration itself was sent.
    EXPECT_EQ(server_.RequestCount(), 1);
}

TEST_F(AuthServiceScriptedTest, UnlinkingCallsBackOnlyOnceTheUnlinkAnswered) {
    int calledBack = 0;
    PlayFabAuthService::Instance().UnlinkSilentAuth([&] { ++calledBack; });
    // The device login is answered at once, then the unlink stops at the closed gate. A request is
    // counted while its handler is still waiting, so this point is reached with the unlink sent
    // but unanswered.
    ASSERT_TRUE(WaitUntil([&] { return server_.RequestCount("/Client/UnlinkAndroidDeviceID") == 1; }));
    Frames(30);
    EXPECT_EQ(calledBack, 0) << "the next step started while the device was still linked";
    unlinkGate_.Open();
    ASSERT_TRUE(WaitUntil([&] { return calledBack == 1; }));
    EXPECT_TRUE(heard_.errors.empty());

    // Without a device login there is nothing to unlink: the callback comes at once.
    deviceLoginFails_ = true;
    Debug::ScopedCapture log;
    PlayFabAuthService::Instance().UnlinkSilentAuth([&] { ++calledBack; });
    ASSERT_TRUE(WaitUntil([&] { return calledBack == 2; }));
    // This is still the request from the first half; the second call added none.
    EXPECT_EQ(server_.RequestCount("/Client/UnlinkAndroidDeviceID"), 1);
}

TEST_F(AuthServiceScriptedTest, ARefusedUnlinkIsLoggedAndRaisedInsteadOfCallingBack) {
    unlinkFails_ = true;
    // Opened up front, since this test needs the refusal itself and not the time before it.
    unlinkGate_.Open();
    int calledBack = 0;
    Debug::ScopedCapture log;
    PlayFabAuthService::Instance().UnlinkSilentAuth([&] { ++calledBack; });
    ASSERT_TRUE(WaitForAnswer());
    Frames(30);
    EXPECT_EQ(calledBack, 0);
    ASSERT_EQ(heard_.errors.size(), 1u);
    EXPECT_EQ(heard_.errors[0].error, "AccountNotLinked");
    EXPECT_EQ(log.CountContaining(LogType::Error, "could not be unlinked"), 1u);
}

TEST_F(AuthServiceScriptedTest, NoStoredMethodOrNoCredentialsAskForTheLoginScreenAndSendNothing) {
    PlayFabAuthService::Instance().Authenticate();  // nothing stored
    // The event is raised inside the call, so it is checked without a wait. WaitForAnswer would
    // start counting after it.
    EXPECT_EQ(heard_.displays, 1);
    PlayFabAuthService::SetRememberMe(false);
    PlayFabAuthService::Instance().AuthenticateEmailPassword();  // no e-mail, no password
    EXPECT_EQ(heard_.displays, 2);
    ClearEvents();
    PlayFabAuthService::Instance().Authenticate(Authtypes::None);  // without handlers: nothing happens
    Frames(30);
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(AuthServiceScriptedTest, ARememberedIdThatCouldNotBeLinkedIsDroppedAgain) {
    PlayFabAuthService::SetEmail("yusuf@example.org");
    PlayFabAuthService::SetRememberMe(true);
    PlayFabAuthService::Instance().Password = "Pomegranate-3";
    Debug::ScopedCapture log;
    PlayFabAuthService::Instance().AuthenticateEmailPassword();
    ASSERT_TRUE(WaitForAnswer());
    ASSERT_EQ(heard_.logins.size(), 1u);
    // The id is stored before its link is answered, so it is still present when the login event
    // arrives. The refusal comes in a later frame and removes it.
    EXPECT_FALSE(PlayFabAuthService::RememberMeId().empty());
    ASSERT_TRUE(WaitUntil([] { return PlayFabAuthService::RememberMeId().empty(); }));
    EXPECT_EQ(log.CountContaining(LogType::Warning, "remembered login could not be linked"), 1u);
    // The failed link is not a failed login.
    EXPECT_TRUE(heard_.errors.empty());
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::EmailAndPassword);

    // The next start finds remember-me on but no id: it asks for the login screen rather than sending an
    // e-mail login without a password or a custom-id login that would create an empty account.
    const int sent = server_.RequestCount();
    // Clearing the password by hand gives the state of a new start: e-mail login as the stored
    // method, remember-me on, and neither an id nor a password.
    PlayFabAuthService::Instance().Password.clear();
    PlayFabAuthService::Instance().Authenticate();
    EXPECT_EQ(heard_.displays, 1);
    Frames(30);
    EXPECT_EQ(server_.RequestCount(), sent);
    EXPECT_TRUE(heard_.errors.empty());
}

TEST_F(AuthServiceScriptedTest, ALookupAnsweredAfterItsTimeOutHasNoEffect) {
    PlayFabAuthService& service = PlayFabAuthService::Instance();
    // A successful lookup stores EmailAndPassword. Starting from Silent lets the last checks tell
    // whether the late answer still changed the method.
    PlayFabAuthService::SetAuthType(Authtypes::Silent);
    int known = 0;
    int timeOuts = 0;
    Debug::ScopedCapture log;
    service.GetAccountInfo(
        "late@example.org", [&](bool) { ++known; }, [&] { ++timeOuts; });
    // The two steps bracket the time limit: nothing at 9.5 seconds, the time-out by 10.5. The
    // closed gate keeps the answer back during both.
    Seconds(9.5);
    EXPECT_EQ(timeOuts, 0);
    Seconds(1);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(log.Contains("==========> Timeout "));

    // The answer let through is a success, the case that in time would fill in the account info
    // and store the login method.
    lookupGate_.Open();
    ASSERT_TRUE(WaitUntil([&] { return server_.RequestCount("/Client/GetAccountInfo") == 1; }));
    // The expected result is that nothing changes, so there is no condition to wait for. 100
    // frames with 2 ms of sleep each leave at least 200 ms for the answer to arrive.
    for (int i = 0; i < 100; ++i) {  // the late answer's delivery
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(known, 0);
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(service.userAccountInfo.has_value());
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::Silent);
    EXPECT_TRUE(heard_.errors.empty());
}

}  // namespace
