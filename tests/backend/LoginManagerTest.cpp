// The start-up and resume login against the local backend on loopback: the anonymous first start, the
// remembered e-mail login after a restart with the account's data fetched into the store, one attempt
// for many callers, the offline start, focus regain and resume, failed logins, and stored login states
// that cannot be repeated. The local backend accepts one title only, so every successful login also
// shows that the manager set the title it was given. A login as another player drops what the account
// store kept for the previous one.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/BackendClient.h"
#include "backend/LoginManager.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LocalBackend.h"

using namespace engine;

namespace {

constexpr const char* kTitle = "ZORLA-LOGIN";

class LoginManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        EngineFixture::SetUp();
        MainThreadDispatcher::Install();
        Application::SetPersistentDataPath(temp_.path() / "app");
        Preferences::ReloadForTests();
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-0042");

        DevServerSettings settings;
        settings.dataDir = temp_.path() / "server";
        settings.titleId = kTitle;  // any other title is refused
        server_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(server_);
        ConnectTo(server_->baseUrl());

        PlayFabAuthService::OnLoginSuccess.Add(
            [this](const LoginResult& result) { logins_.push_back(result.playFabId); });
        PlayFabAuthService::OnPlayFabError.Add([this](const BackendError& error) { errors_.push_back(error.error); });
        StartApp();
        StartClock();
    }
    void TearDown() override {
        EngineFixture::TearDown();  // destroys the manager, which unsubscribes
        ResetStatics();
        NetworkThread::Get().Shutdown();
        if (server_) server_->Stop();
        Preferences::ReloadForTests();
    }
    void ResetAll() override {
        ResetEngine();
        ResetStatics();
    }
    static void ResetStatics() {
        LoginManager::ResetForTests();
        OfflineDataManager::UseOfflineData = false;
        PlayFabAuthService::ResetForTests();
        PlayFabAuthService::OnLoginSuccess.Clear();
        PlayFabAuthService::OnPlayFabError.Clear();
        PlayFabAuthService::OnDisplayAuthentication.Clear();
        PlayerDataManager::ResetForTests();
        InternetChecker::ResetForTests();
        DataControllerSynopsisScene::ResetForTests();
        DataManager::isRegistrationActive = false;
        BackendClient::Reset();
    }

    // The client starts on a title the backend refuses: only the manager's setting makes a login work.
    static void ConnectTo(const std::string& baseUrl) {
        BackendSettings settings = testsupport::TestBackendSettings(baseUrl);
        settings.titleId = "NOT-OUR-TITLE";
        BackendClient::Configure(settings);
    }

    // The loading scene's managers: the connectivity checker (not polling, so it reads "available"
    // while the platform reports a network) and the login manager.
    void StartApp() {
        LoginManager::SetBackendTitleId(kTitle);
        GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        manager_ = GameObject::Create("LoginManager")->AddComponent<LoginManager>();
    }

    // The app quits and starts again: objects, memory and the process's session are gone; the
    // preferences and the backend stay.
    void Restart() {
        Runtime::Get().Reset();
        ResetStatics();
        Preferences::ReloadForTests();
        ConnectTo(server_->baseUrl());
        PlayFabAuthService::OnLoginSuccess.Add(
            [this](const LoginResult& result) { logins_.push_back(result.playFabId); });
        PlayFabAuthService::OnPlayFabError.Add([this](const BackendError& error) { errors_.push_back(error.error); });
        StartApp();
        Frames(1);
    }

    // Until no transfer runs and no answer waits for the main thread, then two frames for what they started;
    // three rounds, since an answer may send the next request.
    static void StepUntilQuiet() {
        for (int round = 0; round < 3; ++round) {
            StepUntil(
                [] { return NetworkThread::Get().ActiveCount() == 0 && MainThreadDispatcher::PendingCount() == 0; });
            Frames(2);
        }
    }

    // Logs in through the manager and waits until its callback ran; returns how often it ran by then.
    int LoginAndWait() {
        int calls = 0;
        manager_->Login([&] { ++calls; });
        StepUntil([&] { return calls > 0; });
        StepUntilQuiet();
        return calls;
    }

    // The user data of the player signed in now, as the backend holds it.
    static std::map<std::string, std::string> UserDataOfThisLogin() {
        std::optional<std::map<std::string, std::string>> data;
        BackendClient::Get().GetUserData(
            {},
            [&](const GetUserDataResult& result) {
                data.emplace();
                for (const auto& [key, record] : result.data) (*data)[key] = record.value;
            },
            [&](const BackendError& error) {
                ADD_FAILURE() << error.GenerateErrorReport();
                data.emplace();
            });
        StepUntil([&] { return data.has_value(); });
        return data.value_or(std::map<std::string, std::string>{});
    }

    testsupport::TempFolder temp_{"login-manager"};
    std::unique_ptr<DevServer> server_;
    LoginManager* manager_ = nullptr;
    std::vector<std::string> logins_;  // player ids of the successes the auth service raised
    std::vector<std::string> errors_;  // error names it raised
};

TEST_F(LoginManagerTest, FirstStartLogsInByDeviceStartsFromTheDefaultProfileAndCallsBackOnce) {
    int calls = 0;
    manager_->Login([&] { ++calls; });
    EXPECT_EQ(calls, 0) << "the callback never runs inside Login";
    EXPECT_TRUE(LoginManager::IsLoggingIn());
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    StepUntilQuiet();

    EXPECT_EQ(calls, 1);
    ASSERT_EQ(logins_.size(), 1u) << (errors_.empty() ? "" : errors_[0]);
    EXPECT_TRUE(manager_->IsLoggedIn());
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::Silent);
    EXPECT_EQ(DataControllerSynopsisScene::playFabID, std::optional<std::string>(logins_[0]));
    EXPECT_EQ(BackendClient::settings().titleId, kTitle);
    // A new device account holds no data, so the local reset stands.
    ASSERT_TRUE(PlayerDataManager::PlayerProfileList.has_value());
    ASSERT_EQ(PlayerDataManager::PlayerProfileList->size(), 1u);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->GetName(), std::optional<std::string>("Default"));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);

    // Logged in: a later caller is answered at once (in its routine's first step) and nothing is sent.
    int later = 0;
    manager_->Login([&] { ++later; });
    EXPECT_EQ(later, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(NetworkThread::Get().ActiveCount(), 0);
    EXPECT_EQ(logins_.size(), 1u);
}

TEST_F(LoginManagerTest, RememberedEmailLoginAfterARestartFetchesTheAccountsDataIntoTheStore) {
    ASSERT_EQ(LoginAndWait(), 1);
    ASSERT_EQ(logins_.size(), 1u);
    const std::string account = logins_[0];

    // The device account's data on the backend: a record and two children.
    PlayerDataManager::UploadData data;
    ::PlayerAccountInfo record;
    record.email = "mona@example.org";
    record.currentPlayerProfileIndex = 1;
    data["PlayerAccountInfo"] = ::PlayerAccountInfo::ToJson(record);
    data["PlayerProfile0"] = PlayerProfile::ToJson(PlayerProfile("Layla", 5, 2));
    data["PlayerProfile1"] = PlayerProfile::ToJson(PlayerProfile("Omar", 7, 4));
    data["TotalPlayerProfileCount"] = "2";
    std::optional<bool> uploaded;
    PlayerDataManager::UpdateUserServerData(data, [&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(StepUntil([&] { return uploaded.has_value(); }));
    ASSERT_TRUE(*uploaded);
    PlayerDataManager::PlayerProfileList =
        PlayerProfiles{std::make_shared<PlayerProfile>("Layla", 5, 2), std::make_shared<PlayerProfile>("Omar", 7, 4)};

    // The registration screen adds an e-mail to the device account, remembering it. Its success reaches
    // the manager too, which fetches nothing while the registration runs.
    DataManager::isRegistrationActive = true;
    PlayFabAuthService::SetEmail("mona@example.org");
    PlayFabAuthService::SetRememberMe(true);
    PlayFabAuthService::Instance().Password = "Sesame-4711";
    {
        Debug::ScopedCapture log;
        PlayFabAuthService::Instance().Authenticate(Authtypes::RegisterPlayFabAccount);
        ASSERT_TRUE(StepUntil([&] { return logins_.size() == 2 || !errors_.empty(); }));
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        ASSERT_TRUE(StepUntil([&] { return log.CountContaining("updated with a contact email") > 0; }));
    }
    StepUntilQuiet();
    EXPECT_FALSE(PlayerDataManager::GetUserServerDataFetched) << "no fetch during a registration";
    EXPECT_EQ(PlayerDataManager::PlayerProfileList->size(), 2u) << "only an anonymous login resets the local account";
    ASSERT_EQ(PlayFabAuthService::AuthType(), Authtypes::EmailAndPassword);
    ASSERT_FALSE(PlayFabAuthService::RememberMeId().empty());

    // The next start repeats the remembered login: the same account, the method kept, its data loaded.
    Restart();
    ASSERT_TRUE(PlayFabAuthService::Instance().Password.empty());
    EXPECT_EQ(LoginAndWait(), 1);
    ASSERT_EQ(logins_.size(), 3u) << (errors_.empty() ? "" : errors_[0]);
    EXPECT_EQ(logins_[2], account);
    EXPECT_TRUE(manager_->IsLoggedIn());
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::EmailAndPassword);
    EXPECT_EQ(DataControllerSynopsisScene::playFabID, std::optional<std::string>(account));
    ASSERT_TRUE(StepUntil([] { return PlayerDataManager::GetUserServerDataFetched; }));
    ASSERT_TRUE(PlayerDataManager::PlayerProfileList.has_value());
    ASSERT_EQ(PlayerDataManager::PlayerProfileList->size(), 2u);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->GetName(), std::optional<std::string>("Layla"));
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[1]->GetName(), std::optional<std::string>("Omar"));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 1);
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->email, std::optional<std::string>("mona@example.org"));
}

TEST_F(LoginManagerTest, CallersDuringOneAttemptShareItAndEachIsCalledOnceInOrder) {
    std::vector<int> order;
    manager_->Login([&] { order.push_back(1); });
    manager_->Login([&] { order.push_back(2); });
    // Focus gain and resume during the attempt add nothing and start nothing.
    Runtime::Get().SendApplicationFocus(true);
    Runtime::Get().SendApplicationPause(false);
    manager_->Login([&] { order.push_back(3); });
    ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
    StepUntilQuiet();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(logins_.size(), 1u) << "one attempt, one login";

    // Logged in: focus gain sends nothing and runs nothing.
    Runtime::Get().SendApplicationFocus(true);
    StepUntilQuiet();
    EXPECT_EQ(logins_.size(), 1u);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(LoginManagerTest, OfflineStartCallsBackWithoutARequestAndFocusGainLaterLogsIn) {
    testsupport::LoopbackServer counter;  // stands in for the backend: counts whatever reaches it
    ASSERT_TRUE(counter.Start());
    ConnectTo(counter.url(""));
    Application::SetInternetReachability(NetworkReachability::NotReachable);

    int calls = 0;
    manager_->Login([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1) << "no network: the attempt ends at its first step";
    Frames(10);
    EXPECT_EQ(counter.RequestCount(), 0);
    EXPECT_FALSE(manager_->IsLoggedIn());
    EXPECT_FALSE(LoginManager::IsLoggingIn());
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::None) << "no login method stored offline";

    // Still offline: focus gain tries and gives up again, still without a request.
    Runtime::Get().SendApplicationFocus(true);
    Frames(10);
    EXPECT_EQ(counter.RequestCount(), 0);

    // The network is back: the next focus gain logs in.
    ConnectTo(server_->baseUrl());
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Runtime::Get().SendApplicationFocus(true);
    ASSERT_TRUE(StepUntil([&] { return manager_->IsLoggedIn(); }));
    EXPECT_EQ(logins_.size(), 1u);
    EXPECT_EQ(calls, 1);
    counter.Stop();
}

TEST_F(LoginManagerTest, RegainingFocusOrResumingLogsInLosingThemDoesNot) {
    struct Case {
        const char* name;
        std::function<void()> send;
        bool logsIn;
    };
    const Case cases[] = {
        {"focus lost", [] { Runtime::Get().SendApplicationFocus(false); }, false},
        {"paused", [] { Runtime::Get().SendApplicationPause(true); }, false},
        {"focus regained", [] { Runtime::Get().SendApplicationFocus(true); }, true},
        {"resumed", [] { Runtime::Get().SendApplicationPause(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        logins_.clear();
        c.send();
        EXPECT_EQ(LoginManager::IsLoggingIn(), c.logsIn);
        StepUntilQuiet();
        EXPECT_EQ(manager_->IsLoggedIn(), c.logsIn);
        EXPECT_EQ(logins_.size(), c.logsIn ? 1u : 0u);
    }
}

TEST_F(LoginManagerTest, AFailedLoginIsLoggedAndStillCallsBack) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* error;
    };
    const Case cases[] = {
        {"title refused", [] { LoginManager::SetBackendTitleId("SOMEONE-ELSE"); }, "InvalidTitleId"},
        {"backend down", [this] { server_->Stop(); }, "ServiceUnavailable"},  // last: the server stays down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        errors_.clear();
        c.breakIt();
        Debug::ScopedCapture log;
        EXPECT_EQ(LoginAndWait(), 1);
        EXPECT_FALSE(manager_->IsLoggedIn());
        EXPECT_FALSE(LoginManager::IsLoggingIn());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], c.error);
        EXPECT_EQ(log.CountContaining(std::string("Login result failed Silent ") + c.error), 1u) << log.Text();
        EXPECT_FALSE(DataControllerSynopsisScene::playFabID.has_value());
    }
}

TEST_F(LoginManagerTest, LoggedInStaysSetThroughLaterErrorsAndOfflineResumes) {
    ASSERT_EQ(LoginAndWait(), 1);
    ASSERT_TRUE(manager_->IsLoggedIn());

    // Another caller's error (a lookup of an unknown e-mail) reaches the manager's handler.
    std::optional<bool> known;
    PlayFabAuthService::Instance().GetAccountInfo("nobody@example.org", [&](bool k) { known = k; }, {});
    ASSERT_TRUE(StepUntil([&] { return known.has_value(); }));
    EXPECT_EQ(errors_, std::vector<std::string>{"AccountNotFound"});
    EXPECT_TRUE(manager_->IsLoggedIn());

    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Runtime::Get().SendApplicationPause(false);
    Frames(3);
    EXPECT_TRUE(manager_->IsLoggedIn());

    // A replacement manager (the loading scene loaded again) reads the same process-wide state.
    Object::DestroyImmediate(manager_->gameObject());
    LoginManager* again = GameObject::Create("LoginManager")->AddComponent<LoginManager>();
    EXPECT_EQ(LoginManager::SharedManager(), again);
    EXPECT_TRUE(again->IsLoggedIn());
}

TEST_F(LoginManagerTest, AStoredLoginThatCannotBeRepeatedStillEndsTheAttempt) {
    struct Case {
        const char* name;
        Authtypes stored;
        const char* email;  // stored with the method; no remembered id in any case
        bool logsIn;        // by device
        bool asksForLogin;  // OnDisplayAuthentication
    };
    const Case cases[] = {
        {"remember-me without a method", Authtypes::None, "", false, true},
        {"remember-me without an e-mail", Authtypes::EmailAndPassword, "", false, true},
        {"remember-me whose id is gone", Authtypes::EmailAndPassword, "nadia@example.org", false, true},
        {"method that is never repeated", Authtypes::UsernameAndPassword, "", false, false},
        {"registration cut off by a restart", Authtypes::RegisterPlayFabAccount, "", true, false},
    };
    int displays = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFabAuthService::ClearRememberMe();
        PlayFabAuthService::SetRememberMe(true);
        PlayFabAuthService::SetAuthType(c.stored);
        if (*c.email) PlayFabAuthService::SetEmail(c.email);
        Restart();
        PlayFabAuthService::OnDisplayAuthentication.Add([&displays] { ++displays; });
        displays = 0;
        logins_.clear();
        errors_.clear();
        Debug::ScopedCapture log;
        EXPECT_EQ(LoginAndWait(), 1);
        EXPECT_FALSE(LoginManager::IsLoggingIn());
        EXPECT_EQ(manager_->IsLoggedIn(), c.logsIn);
        EXPECT_EQ(logins_.size(), c.logsIn ? 1u : 0u);
        EXPECT_EQ(displays, c.asksForLogin ? 1 : 0);
        EXPECT_TRUE(errors_.empty()) << errors_[0];
        EXPECT_EQ(PlayFabAuthService::AuthType(), c.stored) << "the stored method is left as it was";
    }
}

TEST_F(LoginManagerTest, ALoginAsAnotherPlayerDropsWhatWasKeptForThePreviousOneAndNothingReachesIt) {
    // Player B's account holds one child.
    SystemInfo::OverrideDeviceUniqueIdentifier("tablet-b");
    ASSERT_EQ(LoginAndWait(), 1);
    ASSERT_EQ(logins_.size(), 1u);
    const std::string playerB = logins_[0];
    const std::map<std::string, std::string> accountB{
        {"TotalPlayerProfileCount", "1"}, {"PlayerProfile0", PlayerProfile::ToJson(PlayerProfile("Bea", 6, 1))}};
    std::optional<bool> uploaded;
    PlayerDataManager::UpdateUserServerData({accountB.begin(), accountB.end()}, [&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(StepUntil([&] { return uploaded.has_value(); }));
    ASSERT_TRUE(*uploaded);

    // The device then signs in as player A, whose child plays offline; an upload of A's fails and waits.
    SystemInfo::OverrideDeviceUniqueIdentifier("tablet-a");
    PlayFabAuthService::Instance().Authenticate(Authtypes::Silent);
    ASSERT_TRUE(StepUntil([&] { return logins_.size() == 2; }));
    StepUntilQuiet();
    ASSERT_NE(logins_[1], playerB);
    PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Ana", 4, 0)};
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    PlayerDataManager::SetCurrentPlayerProfileData();
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    const std::filesystem::path copy = OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY);
    ASSERT_TRUE(std::filesystem::exists(copy));
    const int port = server_->port();
    server_->Stop();
    {
        Debug::ScopedCapture quiet;
        std::optional<bool> sent;
        PlayerDataManager::UpdateUserServerData({{"PlayerProfile3", "from A"}}, [&](bool ok) { sent = ok; });
        ASSERT_TRUE(StepUntil([&] { return sent.has_value(); }));
        ASSERT_FALSE(*sent);
    }
    ASSERT_EQ(PlayerDataManager::QueuedUploadCount(), 1u);

    // Player B signs in again on this device.
    ASSERT_TRUE(server_->Start(port).ok());
    SystemInfo::OverrideDeviceUniqueIdentifier("tablet-b");
    Debug::ScopedCapture log;
    PlayFabAuthService::Instance().Authenticate(Authtypes::Silent);
    ASSERT_TRUE(StepUntil([&] { return logins_.size() == 3; }));
    ASSERT_EQ(logins_[2], playerB);
    ASSERT_TRUE(StepUntil([] { return PlayerDataManager::GetUserServerDataFetched; }));
    StepUntilQuiet();
    EXPECT_EQ(log.CountContaining("another login"), 2u) << log.Text();  // the upload and the copy
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(copy));
    ASSERT_TRUE(PlayerDataManager::PlayerProfileList);
    ASSERT_EQ(PlayerDataManager::PlayerProfileList->size(), 1u);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->GetName(), std::optional<std::string>("Bea"));

    // A save of B's goes out; nothing of A's follows it.
    PlayerDataManager::SetCurrentPlayerProfileData();
    StepUntilQuiet();
    EXPECT_EQ(UserDataOfThisLogin(), accountB);
}

}  // namespace
