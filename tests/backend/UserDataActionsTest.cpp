// Backend user data for content scenes, against the local backend on loopback: "BookData" created after a
// story-menu login when missing or empty and left alone otherwise, and the three state-machine actions
// (read a key, write a key, branch on the e-mail login) run from a state machine in a scene document.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/GetUserDataAction.h"
#include "backend/IsLoggedInAction.h"
#include "backend/PlayFabManager.h"
#include "backend/UpdateUserDataAction.h"
#include "backend/UserDataManager.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/serial/SceneDocument.h"
#include "platform/tasks/RegisterTasksComponents.h"
#include "platform/tasks/StateActionRegistry.h"
#include "platform/tasks/StateMachine.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LocalBackend.h"

using namespace engine;
using nlohmann::json;

namespace {

// Exercises the login-time BookData code and the three actions through the real client and a local
// server. LogIn opens the session; ServerValue and SetServerValue then use that same session to
// read or change the player's data without passing through the code under test. LoadMachine turns
// a JSON state machine into a scene, and its active state and variables show what the actions did.
// Requests finish while frames run, so the helpers step frames until a flag or a state changes.
class UserDataActionsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        MainThreadDispatcher::Install();
        RegisterEngineComponents();
        RegisterTasksComponents();
        ComponentRegistry::Register<PlayFabManager>("PlayFabManager");
        // Registered before any machine is loaded, because the JSON names its actions only by
        // their type strings.
        StateActionRegistry::Register<Brenic::GetUserDataAction>(Brenic::GetUserDataAction::kTypeName);
        StateActionRegistry::Register<Brenic::UpdateUserDataAction>(Brenic::UpdateUserDataAction::kTypeName);
        StateActionRegistry::Register<IsLoggedInAction>(IsLoggedInAction::kTypeName);
        Application::SetPersistentDataPath(temp_.path() / "app");
        Preferences::ReloadForTests();
        // A fixed identifier makes the device login independent of the computer the test runs on,
        // and repeated logins reach the same account.
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-0001");
        DevServerSettings settings;
        settings.dataDir = temp_.path() / "server";
        server_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(server_);
        BackendClient::Configure(testsupport::TestBackendSettings(server_->baseUrl()));
        StartClock();
    }
    void TearDown() override {
        // The client goes first, then the network thread, and the server last, so the client side
        // is shut down while its server is still up.
        BackendClient::Reset();
        NetworkThread::Get().Shutdown();
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
        // TearDown also runs when an assertion in SetUp fails, and the first one there returns
        // before the server is created.
        if (server_) server_->Stop();
    }

    static bool WaitUntil(const std::function<bool()>& done) { return StepUntil(done); }

    // The story menu's connection with the BookData manager beside it, logged in with the device.
    PlayFabManager* LogIn() {
        GameObject* host = GameObject::Create("PlayFabManager");
        PlayFabManager* connection = host->AddComponent<PlayFabManager>();
        // Kept in a member so a test can call OnLoginSuccess again without a second connection.
        manager_ = GameObject::Create("UserDataManager")->AddComponent<UserDataManager>();
        bool done = false;
        // Either callback ends the wait, so a refused login does not run into the time limit;
        // loggedIn then tells the two outcomes apart.
        connection->Init([&] { done = true; }, [&] { done = true; });
        EXPECT_TRUE(WaitUntil([&] { return done; }));
        EXPECT_TRUE(connection->loggedIn);
        return connection;
    }

    // One key of the logged-in player's user data as the backend holds it; nullopt when absent.
    std::optional<std::string> ServerValue(const std::string& key) {
        // Needs a logged-in player. An empty stored string comes back as "" and a missing key as
        // nullopt, which lets the callers tell the two apart.
        bool done = false;
        std::optional<std::string> value;
        GetUserDataRequest request;
        request.keys = {key};
        BackendClient::Get().GetUserData(
            request,
            [&](const GetUserDataResult& result) {
                if (auto found = result.data.find(key); found != result.data.end()) value = found->second.value;
                done = true;
            },
            [&](const BackendError& error) {
                // ADD_FAILURE records the error without leaving the callback, so done is still set
                // and the wait ends.
                ADD_FAILURE() << error.GenerateErrorReport();
                done = true;
            });
        WaitUntil([&] { return done; });
        return value;
    }
    // Writes as the logged-in player, the same one the manager reads for, so LogIn has to come
    // first.
    void SetServerValue(const std::string& key, const std::string& value) {
        bool done = false;
        UpdateUserDataRequest request;
        request.data[key] = value;
        BackendClient::Get().UpdateUserData(
            request, [&](const UpdateUserDataResult&) { done = true; },
            [&](const BackendError& error) {
                ADD_FAILURE() << error.GenerateErrorReport();
                done = true;
            });
        WaitUntil([&] { return done; });
    }
    // Lets the manager's read and write reach the backend.
    void Settle() {
        // A fixed wait of 40 frames and at least 80 ms in total. Waiting on a condition would not
        // do for the cases where the manager is expected to write nothing. The sleeps give the
        // network thread and the server time between frames.
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Loads the machine as the only object of a scene document.
    StateMachine* LoadMachine(const json& machine) {
        // The counter gives each load its own scene name (Content1, then Content2), so a test can
        // load the same machine twice without registering one name twice.
        const std::string name = "Content" + std::to_string(++loads_);
        json document = {{"scene", name},
                         {"objects", json::array({{{"name", "Flow"}, {"components", json::array({machine})}}})}};
        std::vector<GameObject*> roots;
        SceneSource source;
        source.name = name;
        // The document and name are copied into the function because it is moved into the scene
        // manager. The created objects come back through the reference to roots, which is read
        // only after the load and one frame.
        source.build = [document, name, &roots](Scene scene) -> Status {
            auto loaded = SceneDocument::LoadIntoScene(document, scene, name + ".json");
            if (!loaded.ok()) return Error(loaded.error());
            roots = loaded.value();
            return Ok();
        };
        SceneManager::RegisterScene(std::move(source));
        SceneManager::LoadScene(name, LoadSceneMode::Additive);
        Frames(1);
        // A document that failed to load leaves roots empty. The caller then gets null, which the
        // tests assert on before using the machine.
        return roots.empty() ? nullptr : roots[0]->GetComponent<StateMachine>();
    }
    static bool WaitForState(StateMachine* machine, const std::string& state) {
        return WaitUntil([&] { return machine->activeStateName() == state; });
    }

    // Declared before server_, so it is destroyed after it and the server's data folder outlives
    // the server.
    testsupport::TempFolder temp_{"user-data-actions"};
    std::unique_ptr<DevServer> server_;
    UserDataManager* manager_ = nullptr;
    int loads_ = 0;
};

TEST_F(UserDataActionsTest, ALoginCreatesAMissingOrEmptyBookDataAndLeavesAFilledOneAlone) {
    LogIn();
    Settle();
    const std::optional<std::string> created = ServerValue("BookData");
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(*created, "{\"root\":{}}");
    // Counts the exact bytes: 8 for {"root": then 2 for the inner braces and 1 for the closing
    // one, so no whitespace or terminator was stored.
    EXPECT_EQ(created->size(), 11u);

    struct Case {
        const char* stored;
        const char* after;
    };
    // Only the empty string is replaced. The text null is four characters long, so it counts as
    // filled and stays as it is.
    for (const Case& c : {Case{"", "{\"root\":{}}"}, Case{"{\"root\":{\"page\":4}}", "{\"root\":{\"page\":4}}"},
                          Case{"null", "null"}}) {
        SCOPED_TRACE(c.stored);
        SetServerValue("BookData", c.stored);
        // The next login of the story menu (same device account).
        manager_->OnLoginSuccess();
        Settle();
        // The <absent> marker keeps a missing key distinct from an empty one in the comparison and
        // in the failure text.
        EXPECT_EQ(ServerValue("BookData").value_or("<absent>"), c.after);
        // The manager keeps what it read, not what it wrote: for the empty case data stays ""
        // although the backend now holds the empty book.
        EXPECT_EQ(manager_->data, c.stored);
    }
}

TEST_F(UserDataActionsTest, AManagerThatWokeBeforeTheConnectionStillHearsItsLogins) {
    // The reverse of LogIn's order: no connection exists yet when the manager is added, so it
    // cannot rely on finding one at that moment.
    auto* manager = GameObject::Create("UserDataManager")->AddComponent<UserDataManager>();
    PlayFabManager* connection = GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
    Frames(1);
    bool done = false;
    connection->Init([&] { done = true; }, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    Settle();
    EXPECT_EQ(ServerValue("BookData").value_or("<absent>"), UserDataManager::kEmptyBookData);
    // A persistent scene keeps the manager alive when content scenes are loaded and unloaded.
    EXPECT_TRUE(manager->gameObject()->scene().IsPersistent());
}

// Reads the child's progress, writes it back changed and branches on the e-mail login.
json ProgressMachine() {
    // The last four states have no actions or transitions, so the machine rests there and a test
    // can wait for the name. Both backend actions share the error variable and the Failed state.
    return json::parse(R"({
      "type": "StateMachine", "startState": "Read",
      "variables": { "strings": { "progress": "untouched", "error": "" } },
      "states": [
        { "name": "Read",
          "actions": [ { "type": "Brenic.GetUserDataAction", "key": { "value": "Progress" },
                         "data": { "local": "progress" }, "errorMessage": { "local": "error" },
                         "successEvent": "READ", "failureEvent": "FAILED" } ],
          "transitions": { "READ": "Write", "FAILED": "Failed" } },
        { "name": "Write",
          "actions": [ { "type": "Brenic.UpdateUserDataAction", "key": { "value": "Progress" },
                         "data": { "value": "page-7" }, "errorMessage": { "local": "error" },
                         "successEvent": "WRITTEN", "failureEvent": "FAILED" } ],
          "transitions": { "WRITTEN": "Check", "FAILED": "Failed" } },
        { "name": "Check",
          "actions": [ { "type": "IsLoggedInAction", "yesEvent": "YES", "noEvent": "NO", "errorEvent": "NONE" } ],
          "transitions": { "YES": "EmailUser", "NO": "DeviceUser", "NONE": "NoConnection" } },
        { "name": "EmailUser" }, { "name": "DeviceUser" }, { "name": "NoConnection" }, { "name": "Failed" }
      ] })");
}

TEST_F(UserDataActionsTest, TheActionsReadWriteAndBranchFromASceneDocument) {
    LogIn();
    // A key the player does not have: success, and the variable keeps its value.
    StateMachine* machine = LoadMachine(ProgressMachine());
    ASSERT_NE(machine, nullptr);
    // Getting here takes READ, WRITTEN and NO in turn. A device login alone therefore counts as no
    // e-mail login, and reading a missing key does not send FAILED.
    ASSERT_TRUE(WaitForState(machine, "DeviceUser"));
    EXPECT_EQ(machine->variables.strings.at("progress"), "untouched");
    EXPECT_EQ(ServerValue("Progress").value_or("<absent>"), "page-7");

    // Now the key exists, and an e-mail account is stored.
    Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "parent@example.org");
    // A fresh machine starts again with "untouched", so the "page-7" found below can only come
    // from reading what the first machine wrote. No new login happens in between; the stored
    // e-mail key is what changes the branch.
    machine = LoadMachine(ProgressMachine());
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(WaitForState(machine, "EmailUser"));
    EXPECT_EQ(machine->variables.strings.at("progress"), "page-7");
    EXPECT_EQ(machine->variables.strings.at("error"), "");
}

TEST_F(UserDataActionsTest, WithoutASessionTheActionsReportTheBackendError) {
    // No login at all: the backend refuses, the message lands in the variable.
    StateMachine* machine = LoadMachine(ProgressMachine());
    ASSERT_NE(machine, nullptr);
    // The read is the first action and fails, so the machine never gets to the write.
    ASSERT_TRUE(WaitForState(machine, "Failed"));
    EXPECT_FALSE(machine->variables.strings.at("error").empty());
    EXPECT_EQ(machine->variables.strings.at("progress"), "untouched");
}

TEST_F(UserDataActionsTest, IsLoggedInWithoutTheStoryMenuConnectionSendsTheErrorEvent) {
    StateMachine* machine = LoadMachine(json::parse(R"({
      "type": "StateMachine", "startState": "Check",
      "states": [ { "name": "Check",
                    "actions": [ { "type": "IsLoggedInAction", "yesEvent": "YES", "noEvent": "NO", "errorEvent": "NONE" } ],
                    "transitions": { "YES": "Yes", "NO": "No", "NONE": "None" } },
                  { "name": "Yes" }, { "name": "No" }, { "name": "None" } ] })"));
    ASSERT_NE(machine, nullptr);
    // Checked without waiting: the action has to send its event within the single frame that
    // LoadMachine runs.
    EXPECT_EQ(machine->activeStateName(), "None");
}

}  // namespace
