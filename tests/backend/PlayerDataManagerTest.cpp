// The account store against the local backend on loopback: saves reaching the two files and the player's
// user data, the one-at-a-time upload queue (order, retries that never undo a newer value), the fetch that
// rebuilds the account from the slots, the offline copy winning at the next fetch, profile deletion with
// slot compaction, damaged local files, and crash-safe writes; the offline start from a newer offline copy,
// saves after a failed fetch that stay on the device, and the last profile deleted offline. A thin recording client sits between the
// store and the real HTTP client, so a test can see each write go out and come back, and make one fail.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "account_ui/CreateProfileManager.h"
#include "account_ui/GettingStartedScript.h"
#include "account_ui/PopUPSwitch.h"
#include "account_ui/RegisterAccountUiComponents.h"
#include "backend/BackendClient.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "framework/DataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/RegisterFrameworkComponents.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/input/Input.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/serial/Resources.h"
#include "platform/services/HttpGameBackend.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LocalBackend.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so a test can compare it with the serialiser's text byte for
// byte. A file that doesn't exist gives an empty string, just like an empty file; a test that
// cares about the difference asks fs::exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content and creates no folders: the parent must exist already. A failed open
// is silent and leaves nothing written, which is why the damaged-file test creates the directory
// before its first call.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Forwards every call to the real HTTP client; user-data writes are recorded as they go out and come back,
// and the next `failUpdates` writes are answered with a connection error without being sent.
class RecordingBackend final : public GameBackendClient {
public:
    // Owns the real client, built from the same settings that the store's backend is configured
    // with, so both ends talk to the one local server.
    explicit RecordingBackend(BackendSettings settings)
        : inner_(std::make_unique<HttpGameBackend>(std::move(settings))) {}

    // The way round the recording. LogIn, ServerData and Seed use it, so a test's own traffic adds
    // nothing to `updates` or `log` and doesn't use up a planned failure.
    GameBackendClient& inner() { return *inner_; }

    // A write's position here is the N of its log entries, counted from 0. Writes that are failed
    // on purpose are stored too, although they never reach the server, so the size counts attempts
    // rather than successes.
    std::vector<UpdateUserDataRequest> updates;  // in the order they went out
    std::vector<std::string> log;                // "send N", "answer N", "fail N"
    // Counts user-data writes alone; a fetch in progress doesn't show here. It rises when a write
    // is handed over and falls just before its caller hears the outcome.
    int inFlight = 0;
    int maxInFlight = 0;
    // Counts down by one for each write that it fails. Setting 1 before a step hits the next write
    // from the store, whichever key it carries, so it has to be set when nothing else is about to
    // go out.
    int failUpdates = 0;
    int failFetches = 0;  // the next GetUserData calls answered with a connection error, not sent

    // Records the request first and then picks one of two routes: an invented connection error
    // while `failUpdates` is above zero, or the real client. Both end in the same bookkeeping,
    // `inFlight` down and one log entry, before the store's own callback runs.
    void UpdateUserData(const UpdateUserDataRequest& request, BackendSuccessCallback<UpdateUserDataResult> onSuccess,
                        BackendErrorCallback onError) override {
        // Taken before the push, so the first write is 0. The callbacks capture it by value, which
        // keeps each answer tied to its own write even when later writes have gone out in between.
        const int n = static_cast<int>(updates.size());
        updates.push_back(request);
        log.push_back("send " + std::to_string(n));
        // Raises the count first and compares second, so a lone write gives a peak of 1. A peak of
        // 2 would mean that the store had sent a write before the previous one was answered.
        maxInFlight = std::max(maxInFlight, ++inFlight);
        if (failUpdates > 0) {
            --failUpdates;
            // Posted rather than called here, so the error comes back on a later dispatch, after
            // UpdateUserData has returned, the way a network answer does. Calling onError directly
            // would re-enter the store in the middle of its own send.
            MainThreadDispatcher::Post([this, n, onError] {
                --inFlight;
                log.push_back("fail " + std::to_string(n));
                BackendError error;
                error.error = "ServiceUnavailable";
                error.httpStatus = "ConnectionError";
                if (onError) onError(error);
            });
            return;
        }
        inner_->UpdateUserData(
            request,
            [this, n, onSuccess](const UpdateUserDataResult& result) {
                // The count drops and the entry is logged before onSuccess, because the store may
                // send its next write from inside that callback. The other way round, the peak
                // would read 2 and "send 1" would stand ahead of "answer 0" for a queue that
                // behaves correctly.
                --inFlight;
                log.push_back("answer " + std::to_string(n));
                if (onSuccess) onSuccess(result);
            },
            [this, n, onError](const BackendError& error) {
                --inFlight;
                log.push_back("fail " + std::to_string(n));
                if (onError) onError(error);
            });
    }

// Defines an override that hands the request and both callbacks to the real client unchanged. It
// serves the calls that these tests neither count nor fail; UpdateUserData and GetUserData are
// written out by hand because they do more.
#define FORWARD(Call, Request, Reply)                                                                        \
    void Call(const Request& request, BackendSuccessCallback<Reply> onSuccess, BackendErrorCallback onError) \
        override {                                                                                           \
        inner_->Call(request, std::move(onSuccess), std::move(onError));                                     \
    }
    FORWARD(LoginWithCustomID, LoginWithCustomIDRequest, LoginResult)
    FORWARD(LoginWithAndroidDeviceID, LoginWithAndroidDeviceIDRequest, LoginResult)
    FORWARD(LoginWithEmailAddress, LoginWithEmailAddressRequest, LoginResult)
    FORWARD(RegisterPlayFabUser, RegisterPlayFabUserRequest, RegisterPlayFabUserResult)
    FORWARD(LinkCustomID, LinkCustomIDRequest, LinkCustomIDResult)
    FORWARD(UnlinkCustomID, UnlinkCustomIDRequest, UnlinkCustomIDResult)
    FORWARD(LinkAndroidDeviceID, LinkAndroidDeviceIDRequest, LinkAndroidDeviceIDResult)
    FORWARD(UnlinkAndroidDeviceID, UnlinkAndroidDeviceIDRequest, UnlinkAndroidDeviceIDResult)
    FORWARD(AddUsernamePassword, AddUsernamePasswordRequest, AddUsernamePasswordResult)
    FORWARD(SendAccountRecoveryEmail, SendAccountRecoveryEmailRequest, SendAccountRecoveryEmailResult)
    FORWARD(AddOrUpdateContactEmail, AddOrUpdateContactEmailRequest, AddOrUpdateContactEmailResult)
    FORWARD(GetAccountInfo, GetAccountInfoRequest, GetAccountInfoResult)
    FORWARD(GetPlayerProfile, GetPlayerProfileRequest, GetPlayerProfileResult)
    void GetUserData(const GetUserDataRequest& request, BackendSuccessCallback<GetUserDataResult> onSuccess,
                     BackendErrorCallback onError) override {
        // A failed fetch is not recorded and doesn't touch `inFlight`, so Settle can't be used to
        // wait for it. Tests wait for the store's fetch event instead.
        if (failFetches > 0) {
            --failFetches;
            // The error is posted, which leaves a gap between the request and its failure. The
            // test of a save after a failed fetch uses that gap to reset the store while the fetch
            // is still open.
            MainThreadDispatcher::Post([onError] {
                BackendError error;
                error.error = "ServiceUnavailable";
                error.httpStatus = "ConnectionError";
                if (onError) onError(error);
            });
            return;
        }
        inner_->GetUserData(request, std::move(onSuccess), std::move(onError));
    }
    FORWARD(GetTitleData, GetTitleDataRequest, GetTitleDataResult)
    FORWARD(GetCatalogItems, GetCatalogItemsRequest, GetCatalogItemsResult)
    FORWARD(GetTreatmentAssignment, GetTreatmentAssignmentRequest, GetTreatmentAssignmentResult)
    FORWARD(DeletePlayer, DeletePlayerRequest, DeletePlayerResult)
    FORWARD(AddPlayerTag, AddPlayerTagRequest, AddPlayerTagResult)
    FORWARD(RemovePlayerTag, RemovePlayerTagRequest, RemovePlayerTagResult)
#undef FORWARD
    void ForgetAllCredentials() override { inner_->ForgetAllCredentials(); }
    bool IsClientLoggedIn() const override { return inner_->IsClientLoggedIn(); }

private:
    std::unique_ptr<HttpGameBackend> inner_;
};

// Gives each test its own temp folder, a local server with an empty database and one logged-in
// account. The store itself is static state that outlives a test, so it is wiped on both sides, in
// SetUp and in TearDown.
class PlayerDataManagerTest : public testsupport::EngineFixture {
protected:
    // The order matters: the data path is set before the store is reset or any file path is asked
    // for, the server must be running before its address can go into the settings, and the
    // recording client must be in place before the login, which goes through it.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        MainThreadDispatcher::Install();
        Application::SetPersistentDataPath(temp_.path() / "app");
        Preferences::ReloadForTests();
        SystemInfo::OverrideDeviceUniqueIdentifier("tablet-0002");
        ResetStore();

        // The server keeps its data beside the app's folder, not inside it, under the same temp
        // folder. Each test therefore begins with no accounts and no files from another one.
        DevServerSettings settings;
        settings.dataDir = temp_.path() / "server";
        server_ = testsupport::StartLocalBackend(settings);
        ASSERT_TRUE(server_);
        const BackendSettings backend = testsupport::TestBackendSettings(server_->baseUrl());
        BackendClient::Configure(backend);
        auto recording = std::make_unique<RecordingBackend>(backend);
        // The plain pointer is taken before the move, because `recording` is empty afterwards.
        // BackendClient holds the object from then on; `backend_` only looks into it and must not
        // be used once the client has been reset.
        backend_ = recording.get();
        BackendClient::Use(std::move(recording));
        StartClock();
        // The login goes straight to the client and not through PlayFabAuthService, so tests that
        // depend on a player id set PlayFabAuthService::PlayFabId by hand. Logging in as
        // "parent-1" again later returns to this same account.
        ASSERT_TRUE(LogIn("parent-1"));
    }
    // Also runs when an assertion in SetUp has failed, hence the check for a null server at the
    // end. The client is taken down first and the server last, so nothing on the client side is
    // still running against a server that has gone.
    void TearDown() override {
        BackendClient::Reset();
        backend_ = nullptr;
        ResetStore();
        NetworkThread::Get().Shutdown();
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
        if (server_) server_->Stop();
    }

    // Also stands in for quitting the app in the middle of a test: the memory is cleared while the
    // files on disk and the server's data stay, so the following steps act as a new process would.
    // The login flag goes back to true, as the tests assume a logged-in player.
    static void ResetStore() {
        PlayerDataManager::ResetForTests();
        OfflineDataManager::UseOfflineData = false;
        PopUPSwitch::buildVersionNumber.clear();
        DataManager::isPlayerLoggedIn = true;
        Input::ResetForTests();
    }

    // Steps the engine until the condition holds and returns whether it did. Answers and posted
    // errors arrive while stepping, so code between two waits sees none of them; many checks
    // placed right after a call rely on that.
    static bool WaitUntil(const std::function<bool()>& done) { return StepUntil(done); }
    // Lets every write in flight come back.
    bool Settle() {
        // Looks from both sides: the client has no write open and the store doesn't consider
        // itself busy. A failed write waiting for its retry doesn't count as busy, so this can
        // return true while QueuedUploadCount() is still 1.
        return WaitUntil([&] { return backend_->inFlight == 0 && !PlayerDataManager::IsUpdatingServer(); });
    }

    // Creates the account on first use and finds it again afterwards, so a repeated id means the
    // same user data and a new id means an empty account. Returns false for a refused login as
    // well as for one that never answers.
    bool LogIn(const std::string& customId) {
        bool done = false, ok = false;
        LoginWithCustomIDRequest request;
        request.customId = customId;
        request.createAccount = true;
        backend_->inner().LoginWithCustomID(
            request, [&](const LoginResult&) { done = ok = true; }, [&](const BackendError&) { done = true; });
        return WaitUntil([&] { return done; }) && ok;
    }

    // The player's user data as the backend holds it now.
    std::map<std::string, std::string> ServerData() {
        // The optional tells "no answer yet" from "an answer without keys", which an empty map
        // alone couldn't do. A failed read marks the test as failed but still fills in an empty
        // map, so that the wait ends.
        std::optional<std::map<std::string, std::string>> data;
        backend_->inner().GetUserData(
            {},
            [&](const GetUserDataResult& result) {
                data.emplace();
                for (const auto& [key, record] : result.data) (*data)[key] = record.value;
            },
            [&](const BackendError& error) {
                ADD_FAILURE() << error.GenerateErrorReport();
                data.emplace();
            });
        WaitUntil([&] { return data.has_value(); });
        return data.value_or(std::map<std::string, std::string>{});
    }
    // Writes to the account that is logged in at the moment, as if another device had saved there.
    // It passes the recorder by, so `updates` is still empty afterwards and later counts cover the
    // store's writes alone.
    void Seed(std::map<std::string, std::string> values) {
        bool done = false;
        UpdateUserDataRequest request;
        request.data = std::move(values);
        backend_->inner().UpdateUserData(
            request, [&](const UpdateUserDataResult&) { done = true; },
            [&](const BackendError& error) {
                ADD_FAILURE() << error.GenerateErrorReport();
                done = true;
            });
        WaitUntil([&] { return done; });
    }

    // The age is the marker most often used for a newer version of the same child: a test changes
    // it from the default 4 and then looks for the new number in the file, the copy or the server
    // slot.
    static std::shared_ptr<PlayerProfile> Profile(const std::string& name, int age = 4) {
        return std::make_shared<PlayerProfile>(name, age, 1);
    }
    // Puts list, index, count and a fresh account record into memory without saving or sending
    // anything. The index is taken as given: -1 or one past the end is allowed here, and some
    // tests pass such values to see how the store copes.
    static void UseProfiles(std::vector<std::string> names, int current) {
        PlayerProfiles list;
        for (const std::string& name : names) list.push_back(Profile(name));
        PlayerDataManager::PlayerProfileList = std::move(list);
        PlayerDataManager::CurrentPlayerProfileIndex = current;
        PlayerDataManager::TotalPlayerProfileCount = static_cast<int>(names.size());
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerAccountInfo->currentPlayerProfileIndex = current;
    }
    // Names of the list in memory; "-" for a null entry.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        // No list and an empty list both come back as an empty vector. Where the difference
        // matters, the tests check PlayerProfileList itself.
        if (!PlayerDataManager::PlayerProfileList) return names;
        for (const auto& profile : *PlayerDataManager::PlayerProfileList)
            names.push_back(profile ? profile->name.value_or("?") : "-");
        return names;
    }
    // The first check covers text that can't be parsed and the second covers text that parses to
    // no profile, as a slot marked "null" does. Both give "-", the same sign that Names uses for a
    // null entry, while "?" means a profile without a name.
    static std::string NameIn(const std::string& profileJson) {
        auto profile = PlayerProfile::FromJson(profileJson);
        return profile && *profile ? (*profile)->name.value_or("?") : "-";
    }
    // Changes only what the engine reports about the network. The server keeps running, so a write
    // that wrongly ignores the report would still go out and be caught in `updates`.
    static void Offline(bool offline) {
        Application::SetInternetReachability(offline ? NetworkReachability::NotReachable
                                                     : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The whole fetch, to its end event.
    bool Fetch() {
        // Stays empty until the end event arrives, so a fetch that never ends can be told from one
        // that ends with false. Both make the function return false.
        std::optional<bool> status;
        // Subscribed before the request, so that an event raised early isn't lost, and removed
        // before returning, because the handler writes to a local variable that is gone
        // afterwards.
        auto token = PlayerDataManager::dataFetechStatusAction.Add([&](bool ok) { status = ok; });
        PlayerDataManager::GetUserServerData();
        const bool answered = WaitUntil([&] { return status.has_value(); });
        PlayerDataManager::dataFetechStatusAction.Remove(token);
        return answered && *status;
    }

    // These four paths are asked for on each use, since they depend on the data path that SetUp
    // changes per test. The list and account files hold the account as last saved or fetched; the
    // copy and the pending record hold what the server hasn't confirmed.
    fs::path ListFile() const { return PlayerDataManager::PlayerProfileListPath(); }
    fs::path AccountFile() const { return PlayerDataManager::PlayerAccountInfoPath(); }
    fs::path CopyFile() const { return OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY); }
    fs::path PendingFile() const { return OfflineDataManager::PathFor(OfflineDataManager::PENDING_ACCOUNT_KEY); }
    // The copy's text for the list in memory.
    static std::string CopyText(const std::string& player = "", bool placeholder = false) {
        // Built by hand so that the comparison pins the format on disk, key order included: the
        // player, the placeholder flag, then the profiles. With the defaults the text begins
        // {"playFabId":"","placeholder":false,"profiles": and ends with the list.
        return R"({"playFabId":")" + player + R"(","placeholder":)" + (placeholder ? "true" : "false") +
               R"(,"profiles":)" + PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList) + "}";
    }
    // The loading scene's popup factory with the shipped create-profile popup.
    static PopUpManagerScript* MakePopupFactory() {
        // The popup is drawn with pictures, so their loader is needed too.
        RegisterRenderComponents();
        // The component types are registered before the shipped popup is loaded, because the
        // loader can build only the components it knows by then.
        RegisterUiComponents();
        RegisterUiControls();
        RegisterFrameworkComponents();
        RegisterAccountUiComponents();
        auto* factory = GameObject::Create("PopUpManager")->AddComponent<PopUpManagerScript>();
        auto* shipped = Resources::Load<GameObject>("Popups/CreateProfilePopUp");
        EXPECT_NE(shipped, nullptr);
        factory->CreateProfilePopUp = Ref<GameObject>(shipped);
        return factory;
    }
    // Returns -1 for a record that is unreadable or null. The tests store 1, 7 and 99, so -1 can't
    // be mistaken for a real count.
    static int ContentPlayedIn(const std::string& accountJson) {
        auto record = PlayerAccountInfo::FromJson(accountJson);
        return record && *record ? (*record)->totalNumberOfContentPlayed : -1;
    }
    // The server holds an older account record and one profile; the device saves a newer record offline.
    // Returns the newer record's text. With stopServer the backend is stopped before the save.
    std::string SaveANewerAccountRecordOffline(bool stopServer) {
        // The two records differ in one number, 1 on the server and 7 on the device, so that
        // number shows later which of them won.
        auto older = std::make_shared<PlayerAccountInfo>();
        older->email = "parent@example.org";
        older->totalNumberOfContentPlayed = 1;
        Seed({{"PlayerAccountInfo", PlayerAccountInfo::ToJson(*older)},
              {"TotalPlayerProfileCount", "1"},
              {"PlayerProfile0", PlayerProfile::ToJson(*Profile("Ali"))}});
        // Has to come after the seeding, which needs a running server. Stopping it as well as
        // reporting no network lets a test start the server again later, like an app that finds
        // its backend back.
        if (stopServer) server_->Stop();
        Offline(true);
        auto newer = std::make_shared<PlayerAccountInfo>(*older);
        newer->totalNumberOfContentPlayed = 7;
        EXPECT_TRUE(PlayerDataManager::SetCurrentPlayerAccountInfoData(newer).ok());
        EXPECT_TRUE(backend_->updates.empty());
        EXPECT_TRUE(fs::exists(PendingFile()));
        // Serialised after the save and not before, because the save stamps the app version into
        // this very object. Text taken earlier would not match the file or the upload.
        return PlayerAccountInfo::ToJson(*newer);
    }

    // Declared before the server, so it is destroyed after it: members go in reverse order, and
    // the server's data folder lies inside this one.
    testsupport::TempFolder temp_{"player-data"};
    std::unique_ptr<DevServer> server_;
    // Not owned. Valid from the middle of SetUp until TearDown resets the client.
    RecordingBackend* backend_ = nullptr;
};

// ---- saving ----

TEST_F(PlayerDataManagerTest, SavesReachTheFilesAndTheUserData) {
    // Two profiles with the second one current, so the test can tell "sends the current slot" from
    // "sends slot 0" and from "sends them all".
    UseProfiles({"Ali", "Mona"}, 1);
    (*PlayerDataManager::PlayerProfileList)[1]->age = 6;
    int completions = 0;
    PlayerDataManager::SetCurrentPlayerProfileData([&] { ++completions; });
    // No frame has been stepped since the call, so the answer can't have come in yet. The list
    // file, in contrast, is already complete at this point: the store writes to disk first and
    // reports completion when the backend answers.
    EXPECT_EQ(completions, 0) << "an online save completes with the backend's answer";
    EXPECT_EQ(ReadFile(ListFile()), PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(completions, 1);

    auto account = std::make_shared<PlayerAccountInfo>();
    account->email = "parent@example.org";
    account->currentPlayerProfileIndex = 1;
    Application::SetVersion("4.2.1");
    ASSERT_TRUE(PlayerDataManager::SetCurrentPlayerAccountInfoData(account).ok());
    // The store keeps the caller's object instead of a copy. That is why the version stamp can be
    // read from `account` in the next check.
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo, account);
    EXPECT_EQ(account->appVerison, "4.2.1");
    EXPECT_EQ(ReadFile(AccountFile()), PlayerAccountInfo::ToJson(*account));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(fs::exists(PendingFile())) << "the confirmed record is not kept for a later upload";

    auto server = ServerData();
    EXPECT_EQ(server["PlayerProfile1"], PlayerProfile::ToJson(*(*PlayerDataManager::PlayerProfileList)[1]));
    EXPECT_EQ(server.count("PlayerProfile0"), 0u) << "only the current profile is sent";
    EXPECT_EQ(server["PlayerAccountInfo"], PlayerAccountInfo::ToJson(*account));
}

TEST_F(PlayerDataManagerTest, OfflineSavesGoToTheCopyUntilAFetchHasMergedIt) {
    UseProfiles({"Ali"}, 0);
    Offline(true);
    int completions = 0;
    PlayerDataManager::SetCurrentPlayerProfileData([&] { ++completions; });
    EXPECT_EQ(completions, 1) << "an offline save completes at once";
    EXPECT_FALSE(fs::exists(ListFile()));
    EXPECT_EQ(ReadFile(CopyFile()), CopyText());

    // The network is back, but this process saved offline: the copy stays the newest data.
    Offline(false);
    (*PlayerDataManager::PlayerProfileList)[0]->age = 9;
    PlayerDataManager::SetCurrentPlayerProfileData([&] { ++completions; });
    // Again without stepping a frame: the save was answered inside the call, which shows it took
    // the offline path although the network is reported as reachable. Sending it online would
    // leave the older copy to win over it at the next fetch.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(fs::exists(ListFile()));
    EXPECT_EQ(NameIn(PlayerProfile::ToJson(*(*OfflineDataManager::GetOfflineProfilesData())[0])), "Ali");
    EXPECT_EQ((*OfflineDataManager::GetOfflineProfilesData())[0]->age, 9);
    EXPECT_TRUE(backend_->updates.empty());

    // The account record, offline, is still stamped and written; its upload is answered false at once.
    Offline(true);
    auto account = std::make_shared<PlayerAccountInfo>();
    ASSERT_TRUE(PlayerDataManager::SetCurrentPlayerAccountInfoData(account).ok());
    EXPECT_EQ(account->appVerison, Application::Version());
    EXPECT_EQ(ReadFile(AccountFile()), PlayerAccountInfo::ToJson(*account));
    // Empty until the callback runs, so the comparison with false also fails if the callback was
    // never called.
    std::optional<bool> answer;
    PlayerDataManager::UpdateUserServerData({{"Key", "value"}}, [&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(backend_->updates.empty());
}

// Each case makes the current entry unusable in a different way. All must end alike: one logged
// error, no completion, no upload and no list file. A completion here would tell the caller that
// the child's progress had been stored.
TEST_F(PlayerDataManagerTest, AFailedSaveIsLoggedAndNotReportedAsDone) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"no list", [] { PlayerDataManager::PlayerProfileList.reset(); }},
        {"index past the end", [] { UseProfiles({"Ali"}, 1); }},
        {"index -1", [] { UseProfiles({"Ali"}, -1); }},
        {"a null current entry",
         [] {
             UseProfiles({"Ali", "Mona"}, 1);
             (*PlayerDataManager::PlayerProfileList)[1] = nullptr;
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Opened after the case has been arranged and again for each case, so the count of 1
        // covers this save alone.
        Debug::ScopedCapture log;
        int completions = 0;
        PlayerDataManager::SetCurrentPlayerProfileData([&] { ++completions; });
        ASSERT_TRUE(Settle());
        EXPECT_EQ(completions, 0) << c.what;
        EXPECT_EQ(log.ErrorCount(), 1u) << c.what << "\n" << log.Text();
        EXPECT_TRUE(backend_->updates.empty()) << c.what;
        EXPECT_FALSE(fs::exists(ListFile())) << c.what;
    }
    // Without a list an offline save must not wipe the offline copy either.
    WriteFile(CopyFile(), R"([{"name":"Kept"}])");
    // The copy on disk is a bare array without a player. It is compared as raw text below, so even
    // rewriting the same profile in the wrapped format would fail the test.
    Offline(true);
    PlayerDataManager::PlayerProfileList.reset();
    Debug::ScopedCapture log;
    PlayerDataManager::SetCurrentPlayerProfileData();
    EXPECT_EQ(ReadFile(CopyFile()), R"([{"name":"Kept"}])");
}

// ---- the upload queue ----

TEST_F(PlayerDataManagerTest, TheQueueSendsOneWriteAtATimeInOrder) {
    UseProfiles({"Ali"}, 0);
    // The completions write into the client's own log, which puts both sides on one time line and
    // lets a single comparison check the order between them.
    std::vector<std::string>& log = backend_->log;
    for (const char* name : {"first", "second", "third"}) {
        (*PlayerDataManager::PlayerProfileList)[0]->name = name;
        PlayerDataManager::SetCurrentPlayerProfileData([&log, name] { log.push_back(std::string("done ") + name); });
    }
    EXPECT_EQ(backend_->updates.size(), 1u) << "the first goes out at once, the others wait";
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 2u);
    // Nine entries are three writes with a send, an answer and a completion each. Waiting for the
    // count, rather than for the queue to run empty, makes sure that the last completion is
    // included.
    ASSERT_TRUE(WaitUntil([&] { return log.size() == 9; }));
    EXPECT_EQ(log, (std::vector<std::string>{"send 0", "answer 0", "done first", "send 1", "answer 1", "done second",
                                             "send 2", "answer 2", "done third"}));
    EXPECT_EQ(backend_->maxInFlight, 1);
    ASSERT_EQ(backend_->updates.size(), 3u);
    EXPECT_EQ(NameIn(backend_->updates[0].data.at("PlayerProfile0")), "first");
    EXPECT_EQ(NameIn(backend_->updates[2].data.at("PlayerProfile0")), "third");
    EXPECT_EQ(NameIn(ServerData()["PlayerProfile0"]), "third");
}

TEST_F(PlayerDataManagerTest, AFailedUploadIsRetriedBehindTheNextButNeverOverANewerValue) {
    // A failed write of one key goes out again once a later write of another key succeeds.
    backend_->failUpdates = 1;
    // Collects each answer in order of arrival. The caller of the first write hears false once;
    // when its retry succeeds later, no second answer follows, so the list ends as {false, true}
    // after three sends.
    std::vector<bool> answers;
    PlayerDataManager::UpdateUserServerData({{"PlayerProfile0", "old"}}, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(answers, std::vector<bool>{false});
    // A failed write waits in the queue and doesn't restart by itself. What gets it moving is the
    // next write that succeeds, which also means that a dead connection isn't hammered with
    // retries.
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 1u);

    PlayerDataManager::UpdateUserServerData({{"TotalPlayerProfileCount", "1"}},
                                            [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(backend_->updates.size(), 2u) << "the queue is idle after a failure: the next write goes out at once";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // The three are the failed write 0, the count as write 1 and the retry of write 0 as write 2.
    // The newer write goes first and the retry follows.
    ASSERT_EQ(backend_->updates.size(), 3u);
    EXPECT_EQ(backend_->updates[2].data, (std::map<std::string, std::string>{{"PlayerProfile0", "old"}}));
    EXPECT_EQ(ServerData()["PlayerProfile0"], "old");

    // A failed write of a key that is written again later is dropped for that key.
    backend_->failUpdates = 1;
    PlayerDataManager::UpdateUserServerData({{"PlayerProfile0", "stale"}, {"PlayerAccountInfo", "{}"}});
    ASSERT_TRUE(Settle());
    // The waiting retry holds two keys, and this write covers one of them. PlayerProfile0 is taken
    // out of the retry, while PlayerAccountInfo, which nothing newer replaces, must still go out.
    PlayerDataManager::UpdateUserServerData({{"PlayerProfile0", "newest"}});
    ASSERT_TRUE(Settle());
    // Three writes from the first half, then the failed pair as write 3, "newest" as write 4 and
    // the trimmed retry as write 5. Sending the pair again in full would have put "stale" back
    // over "newest".
    ASSERT_EQ(backend_->updates.size(), 6u);
    EXPECT_EQ(backend_->updates[5].data, (std::map<std::string, std::string>{{"PlayerAccountInfo", "{}"}}));
    EXPECT_EQ(ServerData()["PlayerProfile0"], "newest");
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 0u);
}

// ---- fetching ----

TEST_F(PlayerDataManagerTest, AFetchReadsTheConsecutiveSlotsAndKeepsPositions) {
    // `accountIndex` is the current profile stored on the server and `index` the one expected
    // after the fetch. An index that addresses an entry is kept, null entries included in the
    // counting; 4 in a list of one and -1 both become 0.
    struct Case {
        const char* what;
        std::map<std::string, std::string> slots;
        int accountIndex;
        std::vector<std::string> names;
        int index;
    };
    const std::string ali = PlayerProfile::ToJson(*Profile("Ali"));
    const std::string mona = PlayerProfile::ToJson(*Profile("Mona"));
    const std::string sara = PlayerProfile::ToJson(*Profile("Sara"));
    const std::vector<Case> cases = {
        {"all three",
         {{"PlayerProfile0", ali}, {"PlayerProfile1", mona}, {"PlayerProfile2", sara}},
         2,
         {"Ali", "Mona", "Sara"},
         2},
        {"a gap ends the list", {{"PlayerProfile0", ali}, {"PlayerProfile2", sara}}, 0, {"Ali"}, 0},
        {"a deleted slot",
         {{"PlayerProfile0", ali}, {"PlayerProfile1", "null"}, {"PlayerProfile2", sara}},
         2,
         {"Ali", "-", "Sara"},
         2},
        {"an unreadable slot keeps its place",
         {{"PlayerProfile0", "{\"age\":"}, {"PlayerProfile1", mona}},
         1,
         {"-", "Mona"},
         1},
        {"an index past the list", {{"PlayerProfile0", ali}}, 4, {"Ali"}, 0},
        {"a negative index", {{"PlayerProfile0", ali}, {"PlayerProfile1", mona}}, -1, {"Ali", "Mona"}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A separate account per case. Slots left by an earlier case would otherwise close the gap
        // that a later one depends on.
        ASSERT_TRUE(LogIn("fetch-" + std::to_string(n++)));
        auto account = std::make_shared<PlayerAccountInfo>();
        account->currentPlayerProfileIndex = c.accountIndex;
        std::map<std::string, std::string> data = c.slots;
        data["PlayerAccountInfo"] = PlayerAccountInfo::ToJson(*account);
        // The same 3 in each case, even where just one profile can be read. The store takes the
        // count as the server gives it, while the list's length comes from walking the slots until
        // one is absent.
        data["TotalPlayerProfileCount"] = "3";
        Seed(data);
        // Something for the fetch to replace: if "Old" turned up in the names, the list would have
        // been extended or left alone.
        UseProfiles({"Old"}, 0);
        Debug::ScopedCapture log;
        ASSERT_TRUE(Fetch()) << c.what;
        EXPECT_EQ(Names(), c.names) << c.what;
        EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, c.index) << c.what;
        EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 3) << c.what;
        EXPECT_TRUE(PlayerDataManager::GetUserServerDataFetched);
        EXPECT_EQ(ReadFile(ListFile()), PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList)) << c.what;
        // Only the unreadable slot has "-" in first place, so it is the one case that expects the
        // message. The slot holding "null" lies in the middle and is a normal deleted entry that
        // is not logged.
        EXPECT_EQ(log.CountContaining("Exception due to player list on data fetch parsing is due to "),
                  c.names[0] == "-" ? 1u : 0u)
            << c.what;
    }
}

TEST_F(PlayerDataManagerTest, AFetchWithoutAProfileCountLeavesNoListAndKeepsTheOfflineCopy) {
    auto account = std::make_shared<PlayerAccountInfo>();
    account->email = "parent@example.org";
    // Slot 0 is filled but the count key is left out. Without a count the slots aren't read, so
    // the profile here must not appear.
    Seed({{"PlayerAccountInfo", PlayerAccountInfo::ToJson(*account)}, {"PlayerProfile0", "{}"}});
    // An offline copy is present but can't be merged, as there is no server list to merge it with.
    // It has to survive, because it may be the last place that holds these profiles.
    WriteFile(CopyFile(), PlayerProfile::ListToJson(PlayerProfiles{Profile("Offline")}));
    UseProfiles({"Old"}, 0);
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(PlayerDataManager::PlayerProfileList);
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 0);
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->email, "parent@example.org");
    EXPECT_EQ(ReadFile(AccountFile()), PlayerAccountInfo::ToJson(*account));
    EXPECT_FALSE(fs::exists(ListFile()));
    EXPECT_TRUE(fs::exists(CopyFile()));
    EXPECT_TRUE(backend_->updates.empty());
}

// The first start of a new device account: the fetch finds nothing, the login's reset gives the child the
// default profile, and a game saves the child's progress. The next start must read that account back whole.
TEST_F(PlayerDataManagerTest, ADeviceAccountsFirstSaveLeavesAnAccountTheNextStartReadsBack) {
    {
        Debug::ScopedCapture log;
        PlayerDataManager::GetUserServerData();
        // Waits for the log message rather than the end event, since this step is about the
        // account without any data.
        ASSERT_TRUE(WaitUntil([&] { return log.Contains("No Data found in player title data"); }));
    }
    PlayerDataManager::LogOutClearAndCreatePlayerData();
    (*PlayerDataManager::PlayerProfileList)[0]->age = 6;
    PlayerDataManager::SetCurrentPlayerProfileData();
    ASSERT_TRUE(Settle());
    auto server = ServerData();
    // The save also sent the account record and the count, not just the slot. A fetch reads no
    // slots without the count, so a profile saved alone would be invisible at the next start.
    EXPECT_EQ(server.count("PlayerAccountInfo"), 1u);
    EXPECT_EQ(server["TotalPlayerProfileCount"], "1");
    EXPECT_EQ(NameIn(server["PlayerProfile0"]), "Default");

    // A later save of the same account sends the profile alone.
    const std::size_t sent = backend_->updates.size();
    PlayerDataManager::SetCurrentPlayerProfileData();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(backend_->updates.size(), sent + 1);
    EXPECT_EQ(backend_->updates.back().data.size(), 1u);

    // The second start: a new process, the same login, the same reset before the fetch answers.
    ResetStore();
    // The same custom id leads back to the same account. The store now knows nothing, and the
    // reset that follows puts a default profile in memory, aged 3; the age of 6 checked below can
    // therefore come only from the server.
    ASSERT_TRUE(LogIn("parent-1"));
    PlayerDataManager::LogOutClearAndCreatePlayerData();
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo) << "downloads would not be recorded";
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->currentPlayerProfileIndex, 0);
    ASSERT_EQ(Names(), std::vector<std::string>{"Default"});
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->age, 6);
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 1);
}

TEST_F(PlayerDataManagerTest, AFailedFetchReportsFalseAndChangesNothing) {
    UseProfiles({"Ali"}, 0);
    // A real connection failure this time, not one invented by the recorder. What was in memory
    // must stay, and the fetched flag must not claim that the account has been read.
    server_->Stop();
    Debug::ScopedCapture log;
    EXPECT_FALSE(Fetch());
    EXPECT_EQ(Names(), std::vector<std::string>{"Ali"});
    EXPECT_FALSE(PlayerDataManager::GetUserServerDataFetched);
    EXPECT_TRUE(log.Contains(" download player title data api error + "));
    EXPECT_FALSE(fs::exists(ListFile()));
}

// ---- the offline copy at the next fetch ----

TEST_F(PlayerDataManagerTest, TheOfflineCopyWinsIsUploadedAndDeletedOnceConfirmed) {
    // The server starts with slots 0 to 3 and 5, and the copy has Ali, a null and Omar. Merging
    // drops the null and writes Ali to 0 and Omar to 1 with a count of 2, then removes 2, 3 and 5.
    // A leftover slot 2 would come back as a third child at the next fetch.
    std::map<std::string, std::string> data{{"TotalPlayerProfileCount", "4"}};
    for (int i = 0; i < 4; ++i) data["PlayerProfile" + std::to_string(i)] = PlayerProfile::ToJson(*Profile("Server"));
    data["PlayerProfile5"] = PlayerProfile::ToJson(*Profile("Leftover"));  // past a gap: never read, still stale
    Seed(data);
    // A deleted entry left in the copy must not hide the profile after it.
    WriteFile(CopyFile(), PlayerProfile::ListToJson(PlayerProfiles{Profile("Ali"), nullptr, Profile("Omar")}));

    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Omar"}));
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 2);
    // The copy goes away after the upload has been confirmed, and with it the mode that sends
    // saves there. Deleting it earlier would lose the offline changes if the upload failed.
    EXPECT_FALSE(fs::exists(CopyFile()));
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
    auto server = ServerData();
    EXPECT_EQ(NameIn(server["PlayerProfile0"]), "Ali");
    EXPECT_EQ(NameIn(server["PlayerProfile1"]), "Omar");
    for (const char* removed : {"PlayerProfile2", "PlayerProfile3", "PlayerProfile5"})
        EXPECT_EQ(server.count(removed), 0u) << removed;
    EXPECT_EQ(server["TotalPlayerProfileCount"], "2");

    // The next fetch reads back exactly what was merged.
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Omar"}));
}

TEST_F(PlayerDataManagerTest, AnAccountRecordSavedOfflineIsSentAtTheNextStartBeforeTheFetchReadsTheServer) {
    // Noted before the server is stopped. The client's settings contain this port, so the
    // restarted server must listen on the same one to be found again.
    const int port = server_->port();
    const std::string newer = SaveANewerAccountRecordOffline(true);

    // The app quits; the next start finds the backend again and logs in.
    ResetStore();
    ASSERT_TRUE(server_->Start(port).ok());
    Offline(false);
    ASSERT_TRUE(LogIn("parent-1"));
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->totalNumberOfContentPlayed, 7);
    // The size is checked with an assertion that ends the test, because the next statement reads
    // element 0. The record has to be the first write, or the fetch would read the server's older
    // record and put it over the newer one.
    ASSERT_FALSE(backend_->updates.empty());
    EXPECT_EQ(backend_->updates[0].data["PlayerAccountInfo"], newer) << "sent before anything else";
    EXPECT_EQ(ServerData()["PlayerAccountInfo"], newer);
    EXPECT_EQ(ReadFile(AccountFile()), newer);
    EXPECT_EQ(Names(), std::vector<std::string>{"Ali"});
    EXPECT_FALSE(fs::exists(PendingFile()));

    // Confirmed once, it is not sent again.
    const std::size_t sent = backend_->updates.size();
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(backend_->updates.size(), sent);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->totalNumberOfContentPlayed, 7);
}

// The upload during the first fetch fails, which leaves 1 on the server and 7 on the device. The
// fetch still succeeds, and the device's record must win in memory and on disk, with the pending
// file kept for the next attempt.
TEST_F(PlayerDataManagerTest, AnAccountRecordWhoseUploadFailsStaysOverTheServerCopyUntilConfirmed) {
    const std::string newer = SaveANewerAccountRecordOffline(false);
    Offline(false);
    backend_->failUpdates = 1;
    Debug::ScopedCapture log;
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->totalNumberOfContentPlayed, 7);
    EXPECT_EQ(ContentPlayedIn(ServerData()["PlayerAccountInfo"]), 1);
    EXPECT_TRUE(fs::exists(PendingFile()));
    EXPECT_EQ(ReadFile(AccountFile()), newer);

    ASSERT_TRUE(Fetch());
    EXPECT_EQ(ServerData()["PlayerAccountInfo"], newer);
    EXPECT_FALSE(fs::exists(PendingFile()));

    // A record kept under another login never reaches this account.
    auto foreign = std::make_shared<PlayerAccountInfo>();
    foreign->totalNumberOfContentPlayed = 99;
    ASSERT_TRUE(
        OfflineDataManager::SavePendingAccountInfo({"ANOTHER-PLAYER", PlayerAccountInfo::ToJson(*foreign)}).ok());
    // Set by hand, as the fixture's login doesn't fill it. The pending record names another
    // player, so the fetch must delete it without sending it; a 99 on this account would be
    // someone else's progress.
    PlayFabAuthService::PlayFabId = "THIS-PLAYER";
    const std::size_t sent = backend_->updates.size();
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(backend_->updates.size(), sent);
    EXPECT_FALSE(fs::exists(PendingFile()));
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->totalNumberOfContentPlayed, 7);
}

// The one planned failure hits the write of the merge. The fetch itself counts as successful and
// the copy's list is used in memory, but the copy has to stay on disk, as the server still has the
// older profile.
TEST_F(PlayerDataManagerTest, AFailedMergeKeepsTheCopyAndTheCopyStaysTheNewest) {
    Seed({{"TotalPlayerProfileCount", "1"}, {"PlayerProfile0", PlayerProfile::ToJson(*Profile("Server"))}});
    WriteFile(CopyFile(), PlayerProfile::ListToJson(PlayerProfiles{Profile("Ali")}));
    backend_->failUpdates = 1;
    Debug::ScopedCapture log;
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Names(), std::vector<std::string>{"Ali"});
    EXPECT_TRUE(fs::exists(CopyFile()));
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();

    // A save made after the failed merge goes to the copy, so the copy that wins next time has it.
    (*PlayerDataManager::PlayerProfileList)[0]->age = 8;
    // Goes into the copy, because the failed merge leaves the store in offline mode. Had it gone
    // to the server instead, the next fetch would have merged the copy with age 4 over the newer
    // 8.
    PlayerDataManager::SetCurrentPlayerProfileData();
    EXPECT_EQ((*OfflineDataManager::GetOfflineProfilesData())[0]->age, 8);
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(fs::exists(CopyFile()));
    auto merged = PlayerProfile::FromJson(ServerData()["PlayerProfile0"]);
    ASSERT_TRUE(merged && *merged);
    EXPECT_EQ((*merged)->age, 8);
}

// ---- deleting a profile ----

TEST_F(PlayerDataManagerTest, DeletingAProfileMarksItsSlotAndCompactsTheSlots) {
    UseProfiles({"Ali", "Mona", "Sara"}, 1);
    // A normal save sends the current slot alone, so each slot is saved by its index to fill the
    // server with all three.
    for (int i = 0; i < 3; ++i) PlayerDataManager::SetCurrentPlayerProfileDataUsingIndex(i);
    PlayerDataManager::TotalPlayerProfileCount = 3;
    PlayerDataManager::SetTotalPlayerProfileCount();
    ASSERT_TRUE(Settle());

    // What the delete confirmation does, step by step.
    int updated = 0;
    // The three handlers form the chain that SetNullData sets off: the slot is marked, the list is
    // fetched again, the slots are compacted, and the last event reports the end. They must be in
    // place before the call that starts it.
    PlayerDataManager::SettingNullAction.Add([] { PlayerDataManager::FetchCurrentProfileList(false); });
    PlayerDataManager::UpdateCurrentProfileListFetch.Add([] { PlayerDataManager::ReformPlayerProfiles(); });
    PlayerDataManager::ProfileUpdatedAction.Add([&] { ++updated; });
    (*PlayerDataManager::PlayerProfileList)[1] = nullptr;
    PlayerDataManager::SetNullData();
    ASSERT_TRUE(WaitUntil([&] { return updated > 0; }));
    ASSERT_TRUE(Settle());
    // Some extra frames, so that a second round of the chain, if one were started, would raise the
    // counter above 1 before it is checked.
    for (int i = 0; i < 5; ++i) Frames(1);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Sara"}));
    EXPECT_EQ(ReadFile(ListFile()), PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList));
    auto server = ServerData();
    EXPECT_EQ(NameIn(server["PlayerProfile0"]), "Ali");
    EXPECT_EQ(NameIn(server["PlayerProfile1"]), "Sara");
    EXPECT_EQ(server.count("PlayerProfile2"), 0u);

    // The screen then picks the current child and counts the list.
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    PlayerDataManager::TotalPlayerProfileCount = 2;
    // Sends the new count of 2. The compaction moved Sara from slot 2 to slot 1, and the fetch
    // that follows must read back the two slots as they now stand.
    PlayerDataManager::SetTotalPlayerProfileCount();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Sara"}));
}

// Starts from the moment after a slot has been marked and before the slots are moved. With the
// write failed, memory must keep the gap, as the server does: showing Mona at 0 while the server
// has her at 1 would make the next save of her go to the wrong slot.
TEST_F(PlayerDataManagerTest, AFailedCompactionChangesNothingAndReportsNoSuccess) {
    Seed({{"TotalPlayerProfileCount", "2"},
          {"PlayerProfile0", "null"},
          {"PlayerProfile1", PlayerProfile::ToJson(*Profile("Mona"))}});
    UseProfiles({"Ali", "Mona"}, 0);
    (*PlayerDataManager::PlayerProfileList)[0] = nullptr;
    int updated = 0;
    PlayerDataManager::ProfileUpdatedAction.Add([&] { ++updated; });
    backend_->failUpdates = 1;
    Debug::ScopedCapture log;
    PlayerDataManager::ReformPlayerProfiles();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"-", "Mona"}));
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    // The backend still holds Mona, where a fetch finds her.
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Names(), (std::vector<std::string>{"-", "Mona"}));
}

// The waiting retry carries PlayerProfile1 with Mona in it. The compaction then moves her to slot
// 0 and removes slot 1, which makes the retry out of date; if it went out afterwards, Mona would
// exist twice.
TEST_F(PlayerDataManagerTest, AWaitingRetryDoesNotUndoACompaction) {
    Seed({{"TotalPlayerProfileCount", "2"},
          {"PlayerProfile0", PlayerProfile::ToJson(*Profile("Ali"))},
          {"PlayerProfile1", PlayerProfile::ToJson(*Profile("Mona"))}});
    UseProfiles({"Ali", "Mona"}, 1);
    backend_->failUpdates = 1;
    PlayerDataManager::SetCurrentPlayerProfileData();  // Mona's save fails and waits as a retry
    ASSERT_TRUE(Settle());
    (*PlayerDataManager::PlayerProfileList)[0] = nullptr;  // Ali is deleted; Mona moves to slot 0
    int updated = 0;
    PlayerDataManager::ProfileUpdatedAction.Add([&] { ++updated; });
    PlayerDataManager::ReformPlayerProfiles();
    ASSERT_TRUE(WaitUntil([&] { return updated == 1; }));
    PlayerDataManager::CurrentPlayerProfileIndex = 0;
    PlayerDataManager::TotalPlayerProfileCount = 1;
    // One more successful write, which is the point where a waiting retry is sent. Without it a
    // stale retry could still be sitting unnoticed in the queue when the server is read.
    PlayerDataManager::SetTotalPlayerProfileCount();
    ASSERT_TRUE(Settle());
    auto server = ServerData();
    EXPECT_EQ(NameIn(server["PlayerProfile0"]), "Mona");
    EXPECT_EQ(server.count("PlayerProfile1"), 0u) << "the stale retry brought the old slot back";
}

// ---- local files ----

TEST_F(PlayerDataManagerTest, ADamagedLocalFileIsLoggedAndTheServerCopyTakesItsPlace) {
    Seed({{"TotalPlayerProfileCount", "1"}, {"PlayerProfile0", PlayerProfile::ToJson(*Profile("Server"))}});
    // Nothing has been saved in this test yet, so the folder may not exist, and WriteFile doesn't
    // create it.
    fs::create_directories(ListFile().parent_path());
    WriteFile(ListFile(), R"([{"name":"Ali","age":)");
    // Two kinds of damage: the list file breaks off in the middle of a value, while this one is
    // well-formed JSON with a number where the email's text belongs.
    WriteFile(AccountFile(), R"({"email":7})");

    Offline(true);
    Debug::ScopedCapture log;
    auto* host = GameObject::Create("Store")->AddComponent<PlayerDataManager>();
    ASSERT_NE(host, nullptr);
    // Just past the 3 seconds that the store waits before it loads its files. Checking earlier
    // would find no list for a reason that has nothing to do with the damage.
    Seconds(3.1);
    EXPECT_TRUE(log.Contains("Json Parsing exception for players profile because of ")) << log.Text();
    EXPECT_TRUE(log.Contains("Json Parsing exception for players account because of ")) << log.Text();
    EXPECT_FALSE(PlayerDataManager::PlayerProfileList);
    EXPECT_FALSE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_EQ(ReadFile(ListFile()), R"([{"name":"Ali","age":)") << "a damaged file is left for the next good save";
    EXPECT_FALSE(PopUPSwitch::buildVersionNumber.empty());

    Offline(false);
    // The server's list is written over the damaged file, so the next offline start has something
    // readable again.
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Names(), std::vector<std::string>{"Server"});
    EXPECT_EQ(ReadFile(ListFile()), PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList));
}

// Having no files must leave list and record absent instead of filling in defaults. A default
// profile written here would look like data to keep and could later be merged into a real account.
TEST_F(PlayerDataManagerTest, AnOfflineStartWithoutFilesMakesNoProfileOrRecord) {
    // The first profile comes from the getting-started skip later, not from the store's own start.
    Offline(true);
    GameObject::Create("Store")->AddComponent<PlayerDataManager>();
    Seconds(3.5);
    EXPECT_FALSE(PlayerDataManager::PlayerProfileList);
    EXPECT_FALSE(PlayerDataManager::PlayerAccountInfo);
    for (const fs::path& file : {ListFile(), AccountFile(), CopyFile(), PendingFile()})
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(backend_->updates.empty());
}

TEST_F(PlayerDataManagerTest, TheOfflineStartLoadsGoodFiles) {
    UseProfiles({"Ali", "Mona"}, 1);
    PlayerDataManager::PlayerAccountInfo->email = "parent@example.org";
    PlayerDataManager::SavePlayerProfileListJson();
    // Clears the memory and leaves the two files, so the names checked below can come from nowhere
    // but the disk.
    PlayerDataManager::ResetForTests();
    PlayerDataManager::CurrentPlayerProfileIndex = 1;

    Offline(true);
    GameObject::Create("Store")->AddComponent<PlayerDataManager>();
    // Together with the next wait this brackets the delay: nothing at 2.5 s, loaded at 3.5 s.
    Seconds(2.5);
    EXPECT_FALSE(PlayerDataManager::PlayerProfileList) << "the files load 3 s after the first frame";
    Seconds(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Mona"}));
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->email, "parent@example.org");
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 1);
    EXPECT_EQ(PlayerDataManager::GetCurrentProfileName(), "Mona");
}

TEST_F(PlayerDataManagerTest, TheListFileIsWrittenOnlyWhileTheIndexAddressesAProfile) {
    // One past the end of a list of two, and one before its start. For both the list file must
    // stay absent, while the account record is written regardless and the current name is empty.
    for (int index : {2, -1}) {
        fs::remove(ListFile());
        UseProfiles({"Ali", "Mona"}, index);
        PlayerDataManager::SavePlayerProfileListJson();
        EXPECT_FALSE(fs::exists(ListFile())) << index;
        EXPECT_EQ(ReadFile(AccountFile()), PlayerAccountInfo::ToJson(PlayerDataManager::PlayerAccountInfo)) << index;
        EXPECT_EQ(PlayerDataManager::GetCurrentProfileName(), "") << index;
    }
    PlayerDataManager::PlayerAccountInfo.reset();
    PlayerDataManager::SavePlayerProfileListJson();
    // A record that isn't there is written as the JSON text null, not skipped. The old record must
    // not stay behind in the file.
    EXPECT_EQ(ReadFile(AccountFile()), "null");
}

// While alive, writing a file beyond `bytes` fails (EFBIG) instead of killing the process.
class FileSizeLimit {
public:
    // The limit applies to the whole process, so the local server's writes in other threads fall
    // under it too. Keep the scope short and send nothing to the server while it is active.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Ignored before the limit is lowered. By default this signal ends the process, so in the
        // opposite order a write from another thread could hit the limit while that default was
        // still in force.
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Lowers the soft limit and leaves the hard one as it was. An ordinary process can't raise
        // a hard limit again, so lowering it would last for the rest of the test run.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit goes back up first and the signal's handler follows,
    // so the default action never meets the low limit.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_{};
};

TEST_F(PlayerDataManagerTest, ASaveThatCannotBeWrittenKeepsTheOldFiles) {
    UseProfiles({"Ali"}, 0);
    PlayerDataManager::SavePlayerProfileListJson();
    // Taken from a save that worked. The later comparison with this text shows that a failed write
    // left neither a truncated file nor a mixture of old and new.
    const std::string oldList = ReadFile(ListFile());
    const std::string oldAccount = ReadFile(AccountFile());
    ASSERT_FALSE(oldList.empty());

    // A list far bigger than the limit, so the write fails part-way through.
    for (int i = 0; i < 40; ++i) PlayerDataManager::PlayerProfileList->push_back(Profile(std::string(200, 'x')));
    // Both files have to pass the limit of 4096 bytes: 40 names of 200 characters make about 8000
    // bytes for the list, and this email does the same for the account record.
    PlayerDataManager::PlayerAccountInfo->email = std::string(8000, 'e');
    Debug::ScopedCapture log;
    int completions = 0;
    // The account upload is answered without reaching the server, whose database shares the limit.
    backend_->failUpdates = 1;
    {
        FileSizeLimit limit(4096);
        // The list can't be written, so the save stops there: no upload and no completion. The
        // account save below differs, as its upload is queued even though its files fail.
        PlayerDataManager::SetCurrentPlayerProfileData([&] { ++completions; });
        EXPECT_FALSE(PlayerDataManager::SetCurrentPlayerAccountInfoData(PlayerDataManager::PlayerAccountInfo).ok());
    }
    EXPECT_EQ(ReadFile(ListFile()), oldList);
    EXPECT_EQ(ReadFile(AccountFile()), oldAccount);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(log.ErrorCount(), 4u) << log.Text();  // three writes (list, pending record, account), one upload
    // The profile save stopped before its upload; the account record's upload had already been queued.
    ASSERT_EQ(backend_->updates.size(), 1u);
    EXPECT_EQ(backend_->updates[0].data.count("PlayerAccountInfo"), 1u);
}

// ---- resets ----

TEST_F(PlayerDataManagerTest, LogOutResetsToOneDefaultProfileAndDropsTheOldAccountsUploads) {
    UseProfiles({"Ali", "Mona"}, 1);
    PlayFabAuthService::SetEmail("parent@example.org");
    PlayFabAuthService::SetRememberMe(true);
    PlayFabAuthService::SetAuthType(Authtypes::EmailAndPassword);
    PlayFabAuthService::SetRememberMeId(std::nullopt);
    Preferences::SetString("PlayerProfileList", "legacy");
    Preferences::SetString("PlayerAccountInfo", "legacy");
    // Set to true so that finding false after the logout proves a reset and not just an initial
    // value.
    PlayerDataManager::GetUserServerDataFetched = true;
    DataManager::isPlayerLoggedIn = true;

    std::vector<bool> answers;
    PlayerDataManager::SetCurrentPlayerProfileData();  // in flight
    // Waits behind the write in flight. The logout must answer its caller with false and discard
    // it, since sending it later would put the old account's profile into the next one.
    PlayerDataManager::UpdateUserServerData({{"PlayerProfile1", "old account"}},
                                            [&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(PlayerDataManager::QueuedUploadCount(), 1u);
    ASSERT_TRUE(OfflineDataManager::SavePlayerProfilesJson().ok());
    OfflineDataManager::UseOfflineData = true;
    ASSERT_TRUE(std::filesystem::exists(OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY)));
    // With this, the old account has left something in each place: the queue, the offline copy,
    // the pending record and the preferences. The logout has to clear all of them.
    ASSERT_TRUE(OfflineDataManager::SavePendingAccountInfo({"", "{}"}).ok());

    PlayerDataManager::LogOut(false);
    // Checked without stepping a frame: the waiting caller is answered during the logout itself.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 0u);
    EXPECT_EQ(Names(), std::vector<std::string>{"Default"});
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->age, 3);
    EXPECT_EQ((*PlayerDataManager::PlayerProfileList)[0]->avatarIndex, 0);
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 1);
    ASSERT_TRUE(PlayerDataManager::PlayerAccountInfo);
    EXPECT_FALSE(PlayerDataManager::PlayerAccountInfo->email);
    EXPECT_FALSE(PlayerDataManager::GetUserServerDataFetched);
    EXPECT_FALSE(DataManager::isPlayerLoggedIn);
    for (const char* key : {PlayFabAuthService::kEmailKey, PlayFabAuthService::kRememberMeKey,
                            PlayFabAuthService::kRememberMeIdKey, "PlayerProfileList", "PlayerAccountInfo"})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_EQ(PlayFabAuthService::AuthType(), Authtypes::Silent);
    // One account's profiles are never merged into the next one's.
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
    EXPECT_FALSE(std::filesystem::exists(OfflineDataManager::PathFor(OfflineDataManager::LOCAL_PROFILES_KEY)));
    EXPECT_FALSE(fs::exists(PendingFile())) << "nor is its account record sent to the next one";
    // The write that was already on its way can't be called back, so it is allowed to finish. The
    // count of 1 shows that the queued one never followed.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend_->updates.size(), 1u) << "only the write already in flight went out";
}

// Both places that hold the current index must go to 0, the static one and the one in the account
// record, and the record must reach the file and the server. Otherwise the next fetch would bring
// the index 1 back.
TEST_F(PlayerDataManagerTest, ResetProfileOnExceptionSelectsTheFirstProfileAndSavesTheRecord) {
    UseProfiles({"Ali", "Mona"}, 1);
    Debug::ScopedCapture log;
    PlayerDataManager::ResetProfileOnException();
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->currentPlayerProfileIndex, 0);
    EXPECT_TRUE(log.Contains("Player Profile List Reset with Value 0"));
    EXPECT_EQ(ReadFile(AccountFile()), PlayerAccountInfo::ToJson(PlayerDataManager::PlayerAccountInfo));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ServerData()["PlayerAccountInfo"], PlayerAccountInfo::ToJson(PlayerDataManager::PlayerAccountInfo));
}

// ---- offline starts, failed fetches, the last profile ----

TEST_F(PlayerDataManagerTest, ASecondOfflineStartStartsFromTheNewerOfflineCopyOfTheSamePlayer) {
    // The copy wins only if it is newer than the list file and doesn't belong to someone else. A
    // copy that names no player can't be checked and is accepted. Ali alone means the list file
    // was used; Ali and Omar mean the copy.
    struct Case {
        const char* what;
        std::optional<std::string> copyPlayer;  // none: a copy of an older version, with no player
        bool copyNewer;
        std::vector<std::string> names;  // what the store starts from
    };
    const std::vector<Case> cases = {
        {"a newer copy of this player", "PLAYER-A", true, {"Ali", "Omar"}},
        {"a newer copy of an older version", std::nullopt, true, {"Ali", "Omar"}},
        {"an older copy", "PLAYER-A", false, {"Ali"}},
        {"a newer copy of another player", "PLAYER-B", true, {"Ali"}},
    };
    for (const Case& c : cases) {
        // The first session: the list as the last fetch wrote it, then offline saves into the copy.
        ResetStore();
        fs::remove(CopyFile());
        // The player who logged in last on this device. An offline start has no login to ask, so
        // this is what the copy's player is compared with.
        Preferences::SetString(PlayerDataManager::LastPlayerIdPrefKey, "PLAYER-A");
        UseProfiles({"Ali"}, 0);
        PlayerDataManager::SavePlayerProfileListJson();
        UseProfiles({"Ali", "Omar"}, 1);
        if (c.copyPlayer) {
            // Set just long enough for the copy to be saved under this player, then cleared again,
            // as the second start happens without a login.
            PlayFabAuthService::PlayFabId = *c.copyPlayer;
            ASSERT_TRUE(OfflineDataManager::SavePlayerProfilesJson().ok());
            PlayFabAuthService::PlayFabId.clear();
        } else {
            WriteFile(CopyFile(), PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList));
        }
        const auto listTime = fs::last_write_time(ListFile());
        // The times are set by hand because both files were written within moments of each other,
        // which the file system may not be able to tell apart. Thirty seconds either way makes the
        // order certain.
        fs::last_write_time(CopyFile(),
                            c.copyNewer ? listTime + std::chrono::seconds(30) : listTime - std::chrono::seconds(30));

        // The second start, offline again.
        PlayerDataManager::ResetForTests();
        OfflineDataManager::UseOfflineData = false;
        PlayerDataManager::CurrentPlayerProfileIndex = 1;
        Offline(true);
        GameObject* store = GameObject::Create("Store");
        store->AddComponent<PlayerDataManager>();
        Seconds(3.1);
        Object::DestroyImmediate(store);  // the next case's start makes its own
        EXPECT_EQ(Names(), c.names) << c.what;
        const bool fromCopy = c.names.size() == 2;
        EXPECT_EQ(OfflineDataManager::UseOfflineData, fromCopy) << c.what;
        // The remaining checks are about saves that continue in the copy, so they don't apply when
        // the store started from the list file.
        if (!fromCopy) continue;
        EXPECT_EQ(PlayerDataManager::GetCurrentProfileName(), "Omar") << c.what;

        // Its saves go on into the copy: the list file stays the older one, the copy has them.
        const std::string listBefore = ReadFile(ListFile());
        (*PlayerDataManager::PlayerProfileList)[1]->age = 8;
        // The network returns, yet the save must still go to the copy: the server hasn't merged
        // it. A direct upload would send the child in slot 1 without the rest of the offline
        // changes.
        Offline(false);
        PlayerDataManager::SetCurrentPlayerProfileData();
        EXPECT_EQ(ReadFile(ListFile()), listBefore) << c.what;
        auto copy = OfflineDataManager::GetOfflineProfilesData();
        ASSERT_TRUE(copy && copy->size() == 2) << c.what;
        EXPECT_EQ((*copy)[1]->age, 8) << c.what;
        EXPECT_TRUE(backend_->updates.empty()) << c.what;
    }
}

TEST_F(PlayerDataManagerTest, ASaveAfterAFailedFetchStaysOnTheDeviceAndNeverReplacesTheServersProfiles) {
    const std::map<std::string, std::string> seeded{{"TotalPlayerProfileCount", "2"},
                                                    {"PlayerProfile0", PlayerProfile::ToJson(*Profile("Ali"))},
                                                    {"PlayerProfile1", PlayerProfile::ToJson(*Profile("Mona"))}};
    Seed(seeded);

    // An anonymous login: the fetch goes out, the store restarts from the default profile, the fetch fails.
    backend_->failFetches = 1;
    // Fetch() can't be used here, as the reset has to come between the request and its failure.
    // The planned error is posted, so it arrives during the wait below, after the reset.
    std::optional<bool> status;
    auto token = PlayerDataManager::dataFetechStatusAction.Add([&](bool ok) { status = ok; });
    PlayerDataManager::GetUserServerData();
    PlayerDataManager::LogOutClearAndCreatePlayerData();
    ASSERT_TRUE(WaitUntil([&] { return status.has_value(); }));
    PlayerDataManager::dataFetechStatusAction.Remove(token);
    EXPECT_FALSE(*status);

    // The getting-started screen's skip right after, then a save of the child's progress.
    auto* screen = GameObject::Create("GettingStarted")->AddComponent<GettingStartedScript>();
    // The skip happens when the default profile is all the store has. Neither it nor the save that
    // follows may reach the server, where slot 0 is Ali's.
    screen->SkipPress();
    (*PlayerDataManager::PlayerProfileList)[0]->age = 5;
    int completions = 0;
    PlayerDataManager::SetCurrentPlayerProfileData([&] { ++completions; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(backend_->updates.empty());
    EXPECT_EQ(ServerData(), seeded) << "the default profile went over the account's profiles";
    // The flag is true here: the copy is marked as made from the default profile while the
    // account's real profiles were unknown.
    EXPECT_EQ(ReadFile(CopyFile()), CopyText("", true));

    // The next fetch that works merges it: the account's profiles stay, the default joins them.
    ASSERT_TRUE(Fetch());
    // Because of that mark the copy doesn't replace the server's list as an ordinary offline copy
    // does. Its profile is added at the end: Ali stays at 0, Mona at 1, and the default takes slot
    // 2 with a count of 3.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Mona", "Default"}));
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 3);
    auto server = ServerData();
    EXPECT_EQ(server["PlayerProfile0"], seeded.at("PlayerProfile0"));
    EXPECT_EQ(server["PlayerProfile1"], seeded.at("PlayerProfile1"));
    EXPECT_EQ(NameIn(server["PlayerProfile2"]), "Default");
    EXPECT_EQ(server["TotalPlayerProfileCount"], "3");
    EXPECT_FALSE(fs::exists(CopyFile()));
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
}

// The failed fetch switches the store to saving offline. As nothing is saved in that time, no copy
// exists to be merged, and the next good fetch must still switch the mode off; otherwise later
// saves would stay on the device for good.
TEST_F(PlayerDataManagerTest, AfterAFailedFetchWithoutSavesTheNextGoodFetchSendsSavesOnlineAgain) {
    Seed({{"TotalPlayerProfileCount", "1"}, {"PlayerProfile0", PlayerProfile::ToJson(*Profile("Ali"))}});
    backend_->failFetches = 1;
    Debug::ScopedCapture log;
    EXPECT_FALSE(Fetch());
    EXPECT_TRUE(OfflineDataManager::UseOfflineData);
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
    PlayerDataManager::SetCurrentPlayerProfileData();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend_->updates.size(), 1u);
}

TEST_F(PlayerDataManagerTest, DeletingTheLastProfileOfflineOpensTheProfileCreationAndRemovesNothingOnTheServer) {
    const std::map<std::string, std::string> seeded{{"TotalPlayerProfileCount", "2"},
                                                    {"PlayerProfile0", PlayerProfile::ToJson(*Profile("Ali"))},
                                                    {"PlayerProfile1", PlayerProfile::ToJson(*Profile("Mona"))}};
    Seed(seeded);
    ASSERT_TRUE(Fetch());
    // Created before the deletions, since the popup is expected as its child as soon as the last
    // profile goes.
    PopUpManagerScript* factory = MakePopupFactory();

    // Offline, both profiles are deleted, one after the other.
    Offline(true);
    PlayerDataManager::CurrentPlayerProfileIndex = 1;
    ASSERT_TRUE(OfflineDataManager::DeleteCurrentProfile().ok());
    // After the first deletion Ali is left, so no popup opens. The second empties the list, and
    // the index becomes -1 because there is nothing to select.
    EXPECT_EQ(factory->transform()->childCount(), 0);
    ASSERT_TRUE(OfflineDataManager::DeleteCurrentProfile().ok());
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, -1);
    ASSERT_EQ(factory->transform()->childCount(), 1) << "the profile creation opens";
    auto* manager = factory->transform()->GetChild(0)->gameObject()->GetComponent<CreateProfileManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->BackButton);
    // Without a profile there is no screen to go back to, so the way out of the creation is
    // hidden.
    EXPECT_FALSE(manager->BackButton->activeSelf());

    // The app ends before a new profile is made; the next start is online.
    PlayerDataManager::ResetForTests();
    OfflineDataManager::UseOfflineData = false;
    Offline(false);
    Debug::ScopedCapture log;
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(ServerData(), seeded) << "the empty copy removed the account's profile slots";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Mona"}));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);
    EXPECT_FALSE(fs::exists(CopyFile()));
    EXPECT_EQ(log.CountContaining("dropping the offline profiles"), 1u) << log.Text();
}

TEST_F(PlayerDataManagerTest, DataKeptForAnotherPlayerIsDroppedAtTheLoginNeverSent) {
    // Made under player A: a waiting retry, the offline copy and the pending account record.
    PlayFabAuthService::PlayFabId = "PLAYER-A";
    UseProfiles({"Ali"}, 0);
    backend_->failUpdates = 1;
    std::vector<bool> answers;
    // Fails and stays in the queue as a retry made under player A. Slot 4 is used nowhere else in
    // this test, so finding it on the server later could mean only that this retry went out.
    PlayerDataManager::UpdateUserServerData({{"PlayerProfile4", "from A"}}, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(Settle());
    ASSERT_EQ(PlayerDataManager::QueuedUploadCount(), 1u);
    ASSERT_TRUE(OfflineDataManager::UpdateCurrentlySelectedProfile().ok());
    ASSERT_TRUE(OfflineDataManager::SavePendingAccountInfo({"PLAYER-A", "{}"}).ok());
    PlayerDataManager::SavePlayerProfileListJson();
    // The same player logging in again is the normal case and must leave the retry, the copy, the
    // pending record and the list as they are.
    PlayerDataManager::ForgetDataOfOtherPlayers("PLAYER-A");  // A's login: nothing of A's goes
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 1u);
    EXPECT_TRUE(fs::exists(CopyFile()));
    EXPECT_TRUE(fs::exists(PendingFile()));
    EXPECT_EQ(Names(), std::vector<std::string>{"Ali"});

    // Player B logs in.
    PlayFabAuthService::PlayFabId = "PLAYER-B";
    PlayerDataManager::GetUserServerDataFetched = true;
    Debug::ScopedCapture log;
    PlayerDataManager::ForgetDataOfOtherPlayers("PLAYER-B");
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 0u);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the failed upload's caller had its answer once";
    EXPECT_FALSE(fs::exists(CopyFile()));
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
    EXPECT_FALSE(fs::exists(PendingFile()));
    // One message each for the three things kept for A: the waiting retry, the offline copy and
    // the pending record.
    EXPECT_EQ(log.CountContaining("another login"), 3u) << log.Text();
    EXPECT_EQ(Preferences::GetString(PlayerDataManager::LastPlayerIdPrefKey), "PLAYER-B");
    // A's profiles leave memory and the files: neither a save nor an offline start takes them for B's.
    EXPECT_EQ(Names(), std::vector<std::string>{"Default"});
    EXPECT_FALSE(PlayerDataManager::GetUserServerDataFetched);
    EXPECT_FALSE(fs::exists(ListFile()));
    EXPECT_FALSE(fs::exists(AccountFile()));

    // A's upload failing after the switch comes back as A's retry, and is dropped before it goes out.
    PlayFabAuthService::PlayFabId = "PLAYER-A";
    backend_->failUpdates = 1;
    PlayerDataManager::UpdateUserServerData({{"PlayerProfile5", "from A"}});
    // The login changes while A's write is still open, as no frame has been stepped since it went
    // out. The write must keep the player it was made under, not the one current when its failure
    // arrives.
    PlayFabAuthService::PlayFabId = "PLAYER-B";
    ASSERT_TRUE(Settle());
    // A successful write by B, which would normally send a waiting retry after it. Slot 5 must be
    // absent afterwards and the queue empty: the retry was dropped and not merely postponed.
    PlayerDataManager::UpdateUserServerData({{"TotalPlayerProfileCount", "1"}});
    ASSERT_TRUE(Settle());
    auto server = ServerData();
    EXPECT_EQ(server.count("PlayerProfile4"), 0u);
    EXPECT_EQ(server.count("PlayerProfile5"), 0u);
    EXPECT_EQ(server["TotalPlayerProfileCount"], "1");
    EXPECT_EQ(PlayerDataManager::QueuedUploadCount(), 0u);
}

}  // namespace
