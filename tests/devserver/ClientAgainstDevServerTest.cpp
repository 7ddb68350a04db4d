// The app's backend client against the local backend on loopback: the two speak the same protocol.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevBackendErrors.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/services/HttpGameBackend.h"
#include "platform/store/SqliteDatabase.h"
#include "tests/support/LocalBackend.h"
#include "tests/support/Wait.h"

namespace engine {
namespace {

// Collects the outcome of one asynchronous call. Both fields are empty while it is under way, and
// a test reads success or failure from the one that gets filled.
template <class Reply>
struct Answer {
    std::optional<Reply> reply;
    std::optional<BackendError> error;
    bool done() const { return reply.has_value() || error.has_value(); }
    // The callbacks hold a pointer to this object, so it has to stay alive and in place until the
    // call has ended. The reply is copied, which lets a test read it long after the callback has
    // returned.
    BackendSuccessCallback<Reply> OnSuccess() {
        return [this](const Reply& r) { reply = r; };
    }
    BackendErrorCallback OnError() {
        return [this](const BackendError& e) { error = e; };
    }
};

// Each test gets its own server, database folder and client, so accounts made in one test do not
// exist in another.
class ClientAgainstDevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The client side runs on this virtual clock, while the server gets its own time through
        // the settings below.
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        MainThreadDispatcher::Install();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and the folder's
        // name is read from that string after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "devserver-client-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        DevServerSettings settings;
        settings.dataDir = folder;
        // Admin calls are accepted with this key; the tag test gives the same text to its second
        // client.
        settings.adminKey = "test-admin-key";
        // The server's "now", which a test moves forward to outlive a session.
        settings.clock = [this] { return std::chrono::system_clock::now() + std::chrono::hours(hoursAhead.load()); };
        server = std::make_unique<DevServer>(settings);
        server->LoadTitleData({{"catalog_refresh_period", "30"}, {"default_profile_name", "Explorer"}});
        // The braces make an array holding one object. CustomData is a string containing JSON, the
        // form in which the catalog carries it, not a nested object.
        server->LoadCatalog("Release", nlohmann::json::array({{{"ItemId", "story-1"},
                                                               {"ItemClass", "Interactive"},
                                                               {"DisplayName", "The Kind Neighbour"},
                                                               {"CustomData", "{\"type\":\"Interactive\"}"}}}));
        // Port 0 lets the system pick a free port, so baseUrl is known after Start and the client
        // is built after it.
        ASSERT_TRUE(server->Start(0).ok());
        backend = std::make_unique<HttpGameBackend>(testsupport::TestBackendSettings(server->baseUrl(), 2));
        Runtime::Get().StepFrames(1);
    }
    // The client goes first, while its server is still running, and the network thread is shut
    // down after both. The server is tested for null because TearDown also runs when an ASSERT in
    // SetUp has failed before creating it.
    void TearDown() override {
        backend.reset();
        if (server) server->Stop();
        NetworkThread::Get().Shutdown();
        engine::ResetRegistry::RunAll();
        // The clock is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        SetActiveClock(nullptr);
        std::error_code ec;
        // With an error code passed in, a folder that cannot be removed does not throw out of
        // TearDown.
        std::filesystem::remove_all(folder, ec);
    }

    // Steps frames until the answer comes; a hang guard, not a timing check.
    template <class Reply>
    bool Wait(const Answer<Reply>& answer) {
        return testsupport::StepFramesUntil([&] { return answer.done(); });
    }

    // Logs in and waits before returning, because the callbacks point at the local answer. Callers
    // check reply or error themselves, so the helper serves logins expected to fail as well.
    Answer<LoginResult> DeviceLogin(const std::string& device) {
        Answer<LoginResult> answer;
        LoginWithAndroidDeviceIDRequest request;
        request.androidDeviceId = device;
        request.createAccount = true;
        backend->LoginWithAndroidDeviceID(request, answer.OnSuccess(), answer.OnError());
        Wait(answer);
        return answer;
    }

    VirtualClock clock;
    // Atomic because the server's clock function reads it, possibly on another thread, while the
    // test changes it.
    std::atomic<int> hoursAhead{0};
    std::filesystem::path folder;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<HttpGameBackend> backend;
};

TEST_F(ClientAgainstDevServerTest, DeviceLoginCreatesTheAccountAndFindsItAgain) {
    auto first = DeviceLogin("device-1");
    ASSERT_TRUE(first.reply) << first.error->GenerateErrorReport();
    EXPECT_TRUE(first.reply->newlyCreated);
    EXPECT_TRUE(backend->IsClientLoggedIn());
    // The request still asks for an account to be created; a known device gets its existing one,
    // with the same id and newlyCreated false.
    auto second = DeviceLogin("device-1");
    ASSERT_TRUE(second.reply);
    EXPECT_FALSE(second.reply->newlyCreated);
    EXPECT_EQ(second.reply->playFabId, first.reply->playFabId);
}

TEST_F(ClientAgainstDevServerTest, EmailAccountsAndTheirErrors) {
    Answer<RegisterPlayFabUserResult> registered;
    RegisterPlayFabUserRequest reg;
    reg.email = "parent@example.com";
    reg.password = "salaam-123";
    // Lets the registration through with an email address alone; no user name is set in this
    // request.
    reg.requireBothUsernameAndEmail = false;
    backend->RegisterPlayFabUser(reg, registered.OnSuccess(), registered.OnError());
    ASSERT_TRUE(Wait(registered));
    ASSERT_TRUE(registered.reply) << registered.error->GenerateErrorReport();
    EXPECT_FALSE(registered.reply->username) << "no user name was registered, so none comes back";

    // The two failing rows expect the same error: a wrong password and an unknown address are
    // answered alike, so the reply does not tell whether an address is registered.
    struct Case {
        const char* email;
        const char* password;
        std::optional<DevBackendError> error;  // none: success
    } cases[] = {{"parent@example.com", "salaam-123", std::nullopt},
                 {"parent@example.com", "wrong-password", DevBackendErrors::kInvalidEmailOrPassword},
                 {"nobody@example.com", "salaam-123", DevBackendErrors::kInvalidEmailOrPassword}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        Answer<LoginResult> login;
        LoginWithEmailAddressRequest request;
        request.email = c.email;
        request.password = c.password;
        backend->LoginWithEmailAddress(request, login.OnSuccess(), login.OnError());
        ASSERT_TRUE(Wait(login));
        if (!c.error) {
            EXPECT_TRUE(login.reply);
            EXPECT_EQ(login.reply->playFabId, registered.reply->playFabId);
        } else {
            ASSERT_TRUE(login.error);
            // Name, code and HTTP status are compared one by one, as the client has to carry all
            // three over from the server's answer.
            EXPECT_EQ(login.error->error, c.error->name);
            EXPECT_EQ(login.error->errorCode, c.error->code);
            EXPECT_EQ(login.error->httpCode, c.error->httpStatus);
        }
    }
}

// Each part asked for has to be in the payload, and both the account and the profile must name the
// player who logged in. User data is left out of the request and has to stay empty.
TEST_F(ClientAgainstDevServerTest, ALoginSendingEveryInfoFlagGetsWhatItAskedFor) {
    LoginWithAndroidDeviceIDRequest request;
    request.androidDeviceId = "device-info";
    request.createAccount = true;
    request.infoRequestParameters =
        GetPlayerCombinedInfoRequestParams{.getUserAccountInfo = true,
                                           .getTitleData = true,
                                           .getPlayerProfile = true,
                                           .profileConstraints = PlayerProfileViewConstraints{.showDisplayName = true}};
    Answer<LoginResult> login;
    backend->LoginWithAndroidDeviceID(request, login.OnSuccess(), login.OnError());
    ASSERT_TRUE(Wait(login));
    ASSERT_TRUE(login.reply) << login.error->GenerateErrorReport();
    ASSERT_TRUE(login.reply->infoResultPayload);
    const auto& payload = *login.reply->infoResultPayload;
    ASSERT_TRUE(payload.accountInfo);
    EXPECT_EQ(payload.accountInfo->playFabId, login.reply->playFabId);
    EXPECT_EQ(payload.titleData.at("default_profile_name"), "Explorer");
    ASSERT_TRUE(payload.playerProfile);
    EXPECT_EQ(payload.playerProfile->playerId, login.reply->playFabId);
    EXPECT_TRUE(payload.userData.empty()) << "user data was not asked for";
}

// The session is good for one hour and the server's clock then jumps two hours ahead, so it has
// run out without any real waiting. The lifetime is set before the login that it applies to.
TEST_F(ClientAgainstDevServerTest, AnExpiredSessionIsRefused) {
    server->SetSessionLifetime(std::chrono::hours(1));
    ASSERT_TRUE(DeviceLogin("device-2").reply);
    hoursAhead = 2;
    Answer<GetUserDataResult> data;
    // The client still sends the ticket from its login; the refusal comes from the server.
    backend->GetUserData({}, data.OnSuccess(), data.OnError());
    ASSERT_TRUE(Wait(data));
    ASSERT_TRUE(data.error);
    EXPECT_EQ(data.error->error, DevBackendErrors::kInvalidSessionTicket.name);
    EXPECT_EQ(data.error->errorCode, DevBackendErrors::kInvalidSessionTicket.code);
    EXPECT_EQ(data.error->httpCode, DevBackendErrors::kInvalidSessionTicket.httpStatus);
}

TEST_F(ClientAgainstDevServerTest, UserDataTitleDataAndCatalogComeBackAsServed) {
    // User data belongs to a player, so a login has to come before the calls that write and read
    // it.
    ASSERT_TRUE(DeviceLogin("device-3").reply);
    Answer<UpdateUserDataResult> updated;
    UpdateUserDataRequest update;
    update.data = {
        {"PlayerProfile0", "{\"name\":\"Amina\"}"}, {"PlayerProfile1", "null"}, {"TotalPlayerProfileCount", "2"}};
    backend->UpdateUserData(update, updated.OnSuccess(), updated.OnError());
    ASSERT_TRUE(Wait(updated));
    ASSERT_TRUE(updated.reply);

    Answer<GetUserDataResult> data;
    // An empty request names no keys and gets the player's stored entries back.
    backend->GetUserData({}, data.OnSuccess(), data.OnError());
    ASSERT_TRUE(Wait(data));
    ASSERT_TRUE(data.reply);
    EXPECT_EQ(data.reply->data.at("PlayerProfile1").value, "null");  // a deleted slot, as text
    EXPECT_EQ(data.reply->data.at("TotalPlayerProfileCount").value, "2");

    Answer<GetTitleDataResult> title;
    backend->GetTitleData({}, title.OnSuccess(), title.OnError());
    ASSERT_TRUE(Wait(title));
    ASSERT_TRUE(title.reply);
    EXPECT_EQ(title.reply->data.at("default_profile_name"), "Explorer");

    Answer<GetCatalogItemsResult> catalog;
    GetCatalogItemsRequest catalogRequest;
    // Must match the name under which SetUp loaded the catalog.
    catalogRequest.catalogVersion = "Release";
    backend->GetCatalogItems(catalogRequest, catalog.OnSuccess(), catalog.OnError());
    ASSERT_TRUE(Wait(catalog));
    ASSERT_TRUE(catalog.reply);
    ASSERT_EQ(catalog.reply->catalog.size(), 1u);
    EXPECT_EQ(catalog.reply->catalog[0].displayName, "The Kind Neighbour");
}

// Stop is called here and again in TearDown, so the server has to accept a second call.
TEST_F(ClientAgainstDevServerTest, ACallAfterTheServerStopsFailsWithAnError) {
    server->Stop();
    auto login = DeviceLogin("device-4");
    ASSERT_TRUE(login.error);
    // No HTTP answer arrived, so the status is 0 and the failure still reaches the error callback.
    EXPECT_EQ(login.error->httpCode, 0);
    EXPECT_FALSE(backend->IsClientLoggedIn());
}

// Reads the table from the server's database file over a connection of its own, so the checks see
// what was stored and not just what a call reported. Sorting by tag gives a fixed order to compare
// with.
std::vector<std::string> TagsOf(const DevServer& server, const std::string& playFabId) {
    engine::SqliteDatabase db;
    EXPECT_TRUE(db.Open(server.databasePath()).ok());
    auto rows = db.Query("SELECT tag FROM player_tags WHERE playfab_id = ? ORDER BY tag", playFabId);
    std::vector<std::string> tags;
    if (rows)
        for (const auto& row : *rows) tags.push_back(row.GetText(0));
    return tags;
}

// The first attempt uses the fixture's client, which is logged in as the very player to be tagged
// but carries no admin key: a player's session is not enough.
TEST_F(ClientAgainstDevServerTest, PlayerTagsAreAddedAndRemovedWithTheAdminKeyOnly) {
    auto login = DeviceLogin("tagged-device");
    ASSERT_TRUE(login.reply);
    const std::string id = login.reply->playFabId;

    Answer<AddPlayerTagResult> refused;
    backend->AddPlayerTag({.playFabId = id, .tagName = "testers"}, refused.OnSuccess(), refused.OnError());
    ASSERT_TRUE(Wait(refused));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->error, "NotAuthorized");

    // A second client to the same server that differs by its key; it makes its calls without
    // logging in a player.
    BackendSettings settings = testsupport::TestBackendSettings(server->baseUrl(), 2);
    settings.secretKey = "test-admin-key";
    HttpGameBackend admin(settings);
    // Adding "testers" twice must succeed both times and leave one row, so three calls end in two
    // tags.
    for (const char* tag : {"testers", "testers", "beta"}) {
        Answer<AddPlayerTagResult> added;
        admin.AddPlayerTag({.playFabId = id, .tagName = tag}, added.OnSuccess(), added.OnError());
        ASSERT_TRUE(Wait(added));
        EXPECT_TRUE(added.reply) << added.error->GenerateErrorReport();
    }
    EXPECT_EQ(TagsOf(*server, id), (std::vector<std::string>{"beta", "testers"}));

    Answer<RemovePlayerTagResult> removed;
    admin.RemovePlayerTag({.playFabId = id, .tagName = "testers"}, removed.OnSuccess(), removed.OnError());
    ASSERT_TRUE(Wait(removed));
    EXPECT_TRUE(removed.reply);
    // One removal is enough although the tag was added twice, and "beta" is untouched.
    EXPECT_EQ(TagsOf(*server, id), (std::vector<std::string>{"beta"}));

    Answer<AddPlayerTagResult> nobody;
    // The key is valid here, so the error is about the player id and not about permission.
    admin.AddPlayerTag({.playFabId = "NO-SUCH-PLAYER", .tagName = "x"}, nobody.OnSuccess(), nobody.OnError());
    ASSERT_TRUE(Wait(nobody));
    ASSERT_TRUE(nobody.error);
    EXPECT_EQ(nobody.error->error, "AccountNotFound");
    Answer<AddPlayerTagResult> empty;
    admin.AddPlayerTag({.playFabId = id, .tagName = ""}, empty.OnSuccess(), empty.OnError());
    ASSERT_TRUE(Wait(empty));
    // An empty tag name is refused; the test asks for an error without fixing which one.
    EXPECT_TRUE(empty.error);
}

}  // namespace
}  // namespace engine
