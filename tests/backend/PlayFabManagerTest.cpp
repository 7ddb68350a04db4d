// The story menu's backend connection against the local backend on loopback: the ids it builds from an
// e-mail, the device login at start-up, registration with the mailing-list sign-up (whose failure never
// touches the registration), the e-mail login and the remembered e-mail account, and the start without
// network that must keep the stored e-mail.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/PlayFabManager.h"
#include "catalog/AssetBundleManager.h"
#include "catalog/CachedStories.h"
#include "catalog/StoryManager.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/services/HttpGameBackend.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SourceTree.h"
#include "tests/support/LocalBackend.h"

using namespace engine;
using nlohmann::json;

namespace {

// The device id that SetUp installs for each test. Expected custom ids end with it unchanged,
// hyphen included, although punctuation in the e-mail part is dropped.
constexpr const char* kDevice = "tablet-0001";

// A mailing-list service stand-in: records the form post and the subscriber post.
struct MailingPost {
    std::string path;
    // Holds the value of the formId parameter alone, not the whole query string.
    std::string query;
    std::string body;
    std::string contentType;
    std::string apiKey;
    // Filled from httplib's params, which hold the query parameters as well as the fields of a
    // URL-encoded form body. A name that occurs twice keeps its last value.
    std::map<std::string, std::string> fields;
};

// Gives each test its own temp folder, local backend and connected client. Most of the state
// behind it is process-wide (client, preferences, device id, reachability), so SetUp installs it
// in order and TearDown resets the client and the preferences. Tests create the connection through
// AddConnection, step frames with WaitUntil until a callback has run, and play a new app start
// with Restart.
class PlayFabManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        MainThreadDispatcher::Install();
        // The data path moves into the temp folder before the preferences are reloaded, so the
        // reload happens with this test's path already in place.
        Application::SetPersistentDataPath(temp_.path() / "app");
        Preferences::ReloadForTests();
        SystemInfo::OverrideDeviceUniqueIdentifier(kDevice);
        DevServerSettings settings;
        settings.dataDir = temp_.path() / "server";
        server_ = testsupport::StartLocalBackend(settings);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, which
        // is why TearDown checks server_ before it stops it.
        ASSERT_TRUE(server_);
        Connect(server_->baseUrl());
        StartClock();
    }
    void TearDown() override {
        // The client and the network thread are shut down first and the server last, so the client
        // side is gone by the time the server stops answering.
        BackendClient::Reset();
        NetworkThread::Get().Shutdown();
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
        if (server_) server_->Stop();
    }

    // Replaces the process-wide client with one for the given address. Tests also pass the address
    // of a closed port here to play a backend that gives no answer.
    static void Connect(const std::string& baseUrl) {
        BackendClient::Configure(testsupport::TestBackendSettings(baseUrl));
    }

    PlayFabManager* AddConnection() {
        PlayFabManager* connection = GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
        // Each connection made here feeds the same counter. The handler captures the fixture, so
        // the connection must not raise the event after the fixture is gone.
        connection->OnSuccessLogin.Add([this] { ++successLogins_; });
        return connection;
    }

    // The app quits and starts again: the session and this process's objects are gone, the stored
    // preferences stay.
    PlayFabManager* Restart() {
        // Saved before the reload below, so that keys a test has just set or deleted are seen in
        // that state by the next start.
        Preferences::Save();
        // Connection pointers taken before this line are dead afterwards; callers must go on with
        // the pointer that Restart returns.
        Runtime::Get().Reset();
        Preferences::ReloadForTests();
        // The address stays the one configured last. A test that wants another address or another
        // client for the new start must therefore set it after Restart, not before.
        BackendClient::Configure(BackendClient::settings());
        // Counting starts again from zero, so a value of 1 after a restart means exactly one login
        // in the new run.
        successLogins_ = 0;
        return AddConnection();
    }

    // Backend answers arrive in later frames, so a test has to step frames here instead of
    // blocking. False means the condition did not come true before the stepping gave up.
    static bool WaitUntil(const std::function<bool()>& done) { return StepUntil(done); }

    // Registers an e-mail account on a fresh connection; the account's player id.
    std::string Register(PlayFabManager* connection, const std::string& email, const std::string& password) {
        // Returns an empty string when no answer comes in time, which callers check with an
        // assertion. A refused registration is reported as a test failure with the backend's error
        // text.
        bool done = false;
        std::string error;
        connection->RegisterNewUser(
            email, password, [&] { done = true; },
            [&](const BackendError& e) {
                error = e.GenerateErrorReport();
                done = true;
            });
        if (!WaitUntil([&] { return done; })) return {};
        EXPECT_TRUE(error.empty()) << error;
        // The success callback runs before the login is recorded, so the player id is read only
        // after OnSuccessLogin. This wait needs a counter that is still zero, hence a connection
        // that has had no login yet.
        WaitUntil([&] { return successLogins_ > 0; });
        return connection->PlayFabId;
    }

    // Declared before server_ and so destroyed after it: the folder with the server's data
    // outlives the server.
    testsupport::TempFolder temp_{"playfab-manager"};
    // Tests that need other server settings stop this one and put a new server in its place; they
    // must then call Connect again, because the address can change.
    std::unique_ptr<DevServer> server_;
    // OnSuccessLogin events since SetUp or the last Restart.
    int successLogins_ = 0;
};

TEST_F(PlayFabManagerTest, CustomAndUserIdsKeepOnlyTheEmailsLettersAndDigits) {
    struct Case {
        const char* email;
        const char* customId;
        // The time is passed in rather than read from a clock, so the expected ids are fixed.
        std::int64_t seconds;
        const char* userId;
    };
    const std::vector<Case> cases = {
        {"parent.mail@x.io", "parentmailxiotablet-0001", 1'700'000'000, "parentmT1700000000"},
        {" Pa rent_mail@Example.org \t", "ParentmailExampleorgtablet-0001", 1'700'000'000, "ParentmT1700000000"},
        {"ab@c.d", "abcdtablet-0001", 1'700'000'000, "abcdT1700000000"},
        {"", "tablet-0001", 42, "T42"},
        // More than twelve digits of seconds: only the first twelve.
        {"zeynep.k@mail.tr", "zeynepkmailtrtablet-0001", 1'234'567'890'123, "zeynepkT123456789012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        // The custom id is built from an e-mail already freed of whitespace, while the user id
        // below takes the raw text and has to cope with the blanks itself, as the second row
        // shows.
        EXPECT_EQ(PlayFabManager::GetUniqueCustomID(PlayFabManager::ReplaceWhitespace(c.email, "")), c.customId);
        EXPECT_EQ(PlayFabManager::GetUniqueUserID(c.email, c.seconds), c.userId);
    }
    // Blanks, tabs and line breaks go, inside the text as well as at its ends.
    EXPECT_EQ(PlayFabManager::ReplaceWhitespace(" a b\t\nc  ", ""), "abc");
}

TEST_F(PlayFabManagerTest, InitLogsInWithTheDeviceOnceAndThenOnlyReportsTheSession) {
    PlayFabManager* connection = AddConnection();
    Frames(1);
    int inits = 0, errors = 0;
    connection->Init([&] { ++inits; }, [&] { ++errors; });
    // Waiting for either callback lets a failed login end the wait at once; the checks below then
    // tell which one ran.
    ASSERT_TRUE(WaitUntil([&] { return inits + errors > 0; }));
    EXPECT_EQ(inits, 1);
    EXPECT_TRUE(connection->loggedIn);
    EXPECT_TRUE(connection->isConnected());
    // A device login gives a session, so loggedIn is true, but no e-mail is remembered, and that
    // is what IsUserLoggedIn reports.
    EXPECT_FALSE(connection->IsUserLoggedIn());
    EXPECT_FALSE(connection->PlayFabId.empty());
    EXPECT_EQ(successLogins_, 1);
    const std::string deviceAccount = connection->PlayFabId;

    // A session exists: only OnInit, no new login, no OnSuccessLogin.
    connection->Init([&] { ++inits; }, [&] { ++errors; });
    // No frame has been stepped since the call, so the callback must have run inside Init itself.
    EXPECT_EQ(inits, 2) << "answered at once";
    // A few more frames give a wrongly started second login time to raise its event before the
    // counter is checked.
    Frames(5);
    EXPECT_EQ(successLogins_, 1);

    // The next start finds the same device account.
    connection = Restart();
    connection->Init([&] { ++inits; }, [&] { ++errors; });
    // The inits counter is a local that Restart does not clear: two calls came before, so the new
    // start brings it to 3.
    ASSERT_TRUE(WaitUntil([&] { return inits == 3; }));
    EXPECT_EQ(connection->PlayFabId, deviceAccount);
    EXPECT_EQ(errors, 0);
}

TEST_F(PlayFabManagerTest, RegistrationRunsTheCallerThenTheSignUpThenRecordsTheLogin) {
    // The request handlers run on the server's threads while the test reads the posts on its own,
    // so access to the vector goes through this mutex.
    std::mutex mutex;
    std::vector<MailingPost> posts;
    // Declared after the mutex and the vector its handlers write to, so it is destroyed before
    // them.
    testsupport::LoopbackServer mailing;
    auto record = [&](const httplib::Request& request, httplib::Response& response) {
        MailingPost post;
        post.path = request.path;
        post.query = request.get_param_value("formId");
        post.body = request.body;
        post.contentType = request.get_header_value("Content-Type");
        post.apiKey = request.get_header_value("X-MailerLite-ApiKey");
        // Copied out because the request lives no longer than the handler call, while the test
        // looks at the fields later.
        for (const auto& [name, value] : request.params) post.fields[name] = value;
        std::lock_guard lock(mutex);
        posts.push_back(std::move(post));
        response.set_content("{}", "application/json");
    };
    mailing.server().Post("/mautic/form/submit", record);
    // The pattern accepts a numeric group id; the exact group, 7301, is checked on the recorded
    // path.
    mailing.server().Post(R"(/mailer/api/v2/groups/(\d+)/subscribers)", record);
    ASSERT_TRUE(mailing.Start());
    PlayFabManager::MailingListSettings settings;
    // One base address ends in a slash and the other does not. The recorded paths,
    // /mautic/form/submit and /mailer/api/v2/groups/7301/subscribers, show that both forms are
    // joined with a single slash.
    settings.webFormEndpoint = mailing.url("/mautic/");
    settings.marketingEndpoint = mailing.url("/mailer");
    settings.groupId = "7301";
    settings.apiKey = "0123456789abcdef0123456789abcdef";
    PlayFabManager::SetMailingListSettings(settings);

    PlayFabManager* connection = AddConnection();
    Frames(1);
    std::vector<std::string> order;
    // Runs in addition to the counting handler from AddConnection and notes the player id as it
    // stands when the event is raised.
    connection->OnSuccessLogin.Add([&] { order.push_back("OnSuccessLogin id=" + connection->PlayFabId); });
    // The capture starts before the registration, so the two log checks at the end cover the whole
    // exchange.
    Debug::ScopedCapture log;
    bool done = false;
    connection->RegisterNewUser(
        " mona.lisa@example.org ", "Sesame-4711",
        [&] {
            order.push_back("caller loggedIn=" + std::to_string(connection->loggedIn));
            done = true;
        },
        [&](const BackendError& error) {
            ADD_FAILURE() << error.GenerateErrorReport();
            done = true;
        });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    // The wait ended on the caller's callback and no frame has been stepped since, so the event
    // must have followed within the same step.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "caller loggedIn=0") << "the caller runs before the login is recorded";
    EXPECT_EQ(order[1], "OnSuccessLogin id=" + connection->PlayFabId);
    EXPECT_TRUE(connection->loggedIn);
    EXPECT_TRUE(connection->IsUserLoggedIn());
    // The address was passed with a blank at both ends and is stored without them.
    EXPECT_EQ(Preferences::GetString(PlayFabManager::USER_EMAIL_KEY), "mona.lisa@example.org");

    // The sign-up runs after the login is recorded, so its two posts need their own wait. The
    // predicate takes the lock on each check and gives it back before the next frame.
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard lock(mutex);
        return posts.size() == 2;
    }));
    // Taken only after the wait has ended: the predicate above locks the same non-recursive mutex,
    // and holding it here during the wait would deadlock.
    std::lock_guard lock(mutex);
    // The order is part of the check: the web form post comes first, the subscriber post second.
    EXPECT_EQ(posts[0].path, "/mautic/form/submit");
    EXPECT_EQ(posts[0].query, "2");
    EXPECT_EQ(posts[0].fields["mauticform[email]"], "mona.lisa@example.org");
    EXPECT_EQ(posts[0].fields["mauticform[formId]"], "2");
    EXPECT_EQ(posts[1].path, "/mailer/api/v2/groups/7301/subscribers");
    EXPECT_EQ(posts[1].contentType, "application/json");
    EXPECT_EQ(posts[1].apiKey, settings.apiKey);
    // Compared as text, so the order of the keys and the absence of blanks count too.
    EXPECT_EQ(posts[1].body, R"({"email":"mona.lisa@example.org","type":"active","autoresponders":false})");
    // The key has to reach the service in its header, as checked above, yet it must not show up in
    // the log; the same goes for the password.
    EXPECT_FALSE(log.Contains(settings.apiKey));
    EXPECT_FALSE(log.Contains("Sesame-4711"));
}

TEST_F(PlayFabManagerTest, AnUnreachableMailingListNeverTouchesTheRegistration) {
    PlayFabManager::MailingListSettings settings;
    // Nothing listens on this port, so both posts fail to connect instead of getting an error
    // answer.
    const int closed = testsupport::LoopbackServer::ClosedPort();
    settings.webFormEndpoint = "http://127.0.0.1:" + std::to_string(closed);
    settings.marketingEndpoint = "http://127.0.0.1:" + std::to_string(closed);
    settings.groupId = "1";
    PlayFabManager::SetMailingListSettings(settings);

    PlayFabManager* connection = AddConnection();
    Frames(1);
    Debug::ScopedCapture log;
    const std::string account = Register(connection, "omar@example.org", "Dates-and-figs9");
    ASSERT_FALSE(account.empty());
    EXPECT_TRUE(connection->IsUserLoggedIn());
    // The subscriber post fails and is only logged.
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("Cannot connect to destination host"); }));
    // The failure has been logged by now; the extra frames would bring out a late effect on the
    // account or the remembered e-mail.
    Frames(10);
    EXPECT_EQ(connection->PlayFabId, account);
    EXPECT_TRUE(connection->IsUserLoggedIn());
}

// Plays two devices in one process. The account is registered on the first, the second logs in by
// e-mail and links its own custom id, and a further start on the second must reach the same
// account without a password.
TEST_F(PlayFabManagerTest, EmailLoginRaisesTheEventBeforeTheLinkAndTheNextStartFindsTheAccount) {
    PlayFabManager* connection = AddConnection();
    Frames(1);
    const std::string account = Register(connection, "lina@example.org", "Olive-tree-22");
    ASSERT_FALSE(account.empty());

    // Another device: no stored e-mail; the e-mail login links this device's custom id.
    Preferences::DeleteKey(PlayFabManager::USER_EMAIL_KEY);
    // Changed before the restart, so the new connection sees only the second device's id.
    SystemInfo::OverrideDeviceUniqueIdentifier("phone-0002");
    connection = Restart();
    std::vector<bool> storedAtEvent;
    // Captures the state at the moment of the event. The link that stores the e-mail is still
    // under way then, so the recorded value must be false although it is true once the login
    // callback has run.
    connection->OnSuccessLogin.Add([&] { storedAtEvent.push_back(connection->IsUserLoggedIn()); });
    bool done = false;
    connection->LoginEmail(
        "lina@example.org ", "Olive-tree-22", [&] { done = true; },
        [&](const BackendError& error) {
            ADD_FAILURE() << error.GenerateErrorReport();
            done = true;
        });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    ASSERT_EQ(storedAtEvent.size(), 1u);
    EXPECT_FALSE(storedAtEvent[0]) << "OnSuccessLogin comes before the link stores the e-mail";
    EXPECT_EQ(connection->PlayFabId, account);
    EXPECT_TRUE(connection->IsUserLoggedIn());

    // The next start on that device signs in to the e-mail account through the linked custom id.
    connection = Restart();
    bool started = false;
    connection->Init([&] { started = true; }, [&] { ADD_FAILURE() << "Init failed"; });
    ASSERT_TRUE(WaitUntil([&] { return started; }));
    EXPECT_EQ(connection->PlayFabId, account);
    EXPECT_TRUE(connection->IsUserLoggedIn());
    // Restart cleared the counter, so this is the one login of the last start.
    EXPECT_EQ(successLogins_, 1);
}

TEST_F(PlayFabManagerTest, AWrongPasswordFallsBackToTheDeviceLogin) {
    PlayFabManager* connection = AddConnection();
    Frames(1);
    const std::string account = Register(connection, "kim@example.org", "Kimchi-jar-3");
    // Without this the next start would still remember the e-mail, and the final IsUserLoggedIn
    // check could not tell the fallback from a leftover.
    Preferences::DeleteKey(PlayFabManager::USER_EMAIL_KEY);
    connection = Restart();
    std::string error;
    // The success callback is empty. The error callback keeps just the error code, whose being
    // non-empty ends the wait below.
    connection->LoginEmail("kim@example.org", "wrong-one", {}, [&](const BackendError& e) { error = e.error; });
    ASSERT_TRUE(WaitUntil([&] { return !error.empty(); }));
    EXPECT_EQ(error, "InvalidEmailOrPassword");
    // The error reaches the caller before the fallback has a session, so the login state needs a
    // second wait.
    ASSERT_TRUE(WaitUntil([&] { return connection->loggedIn; })) << "the device login runs after the failure";
    // The fallback lands on an account of the device itself, not on the one whose password was
    // wrong.
    EXPECT_NE(connection->PlayFabId, account);
    EXPECT_FALSE(connection->IsUserLoggedIn());
}

// A stored e-mail account at start-up: a rejection by the backend logs it out, no answer at all keeps it.
TEST_F(PlayFabManagerTest, OnlyARejectionLogsTheStoredEmailOut) {
    struct Case {
        const char* name;
        bool backendReachable;
        bool expectInit;
        bool expectEmailKept;
    };
    // In the first row the backend answers that nobodyexampleorgtablet-0001 has no account: the
    // e-mail is forgotten and Init still succeeds through the device login. In the second row no
    // answer comes: Init reports an error and the e-mail stays for a later start.
    for (const Case& c :
         {Case{"no account for the custom id", true, true, false}, Case{"backend unreachable", false, false, true}}) {
        SCOPED_TRACE(c.name);
        // Set before Restart, which saves the preferences and reloads them, so the new connection
        // finds the e-mail as a stored one.
        Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "nobody@example.org");
        PlayFabManager* connection = Restart();
        if (!c.backendReachable) {
            // Done after Restart, because Restart configures the client again with the address in
            // use at that time.
            Connect("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()));
            Application::SetInternetReachability(NetworkReachability::NotReachable);
        }
        int inits = 0, errors = 0;
        connection->Init([&] { ++inits; }, [&] { ++errors; });
        ASSERT_TRUE(WaitUntil([&] { return inits + errors > 0; }));
        EXPECT_EQ(inits, c.expectInit ? 1 : 0);
        EXPECT_EQ(errors, c.expectInit ? 0 : 1);
        EXPECT_EQ(connection->IsUserLoggedIn(), c.expectEmailKept);
        EXPECT_EQ(connection->loggedIn, c.expectInit);
        if (c.expectEmailKept) {
            EXPECT_EQ(Preferences::GetString(PlayFabManager::USER_EMAIL_KEY), "nobody@example.org");
        }
        // Address and reachability are process-wide, so both are put back after each row and do
        // not leak into what runs next.
        Connect(server_->baseUrl());
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
}

TEST_F(PlayFabManagerTest, LogoutForgetsTheEmailAtOnceAndKeepsTheLoginState) {
    PlayFabManager* connection = AddConnection();
    Frames(1);
    const std::string account = Register(connection, "ada@example.org", "Engine-no-1");
    ASSERT_FALSE(account.empty());
    // The new client cannot reach a backend, so the device login that follows the logout must
    // fail. The connection's own loggedIn flag and player id are untouched by the swap.
    Connect("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()));
    int errors = 0;
    connection->Logout({}, [&] { ++errors; });
    // Checked without stepping a frame: forgetting the e-mail must not depend on the answer.
    EXPECT_FALSE(connection->IsUserLoggedIn()) << "deleted before any answer";
    EXPECT_TRUE(connection->loggedIn);
    ASSERT_TRUE(WaitUntil([&] { return errors == 1; }));
    // The failed device login leaves the flag as it was, so the connection still counts as logged
    // in under the old id.
    EXPECT_TRUE(connection->loggedIn);
    EXPECT_EQ(connection->PlayFabId, account) << "the old id stays until a device login succeeds";
}

TEST_F(PlayFabManagerTest, CachedLookupsBeforeAnyFetchGiveTheDefaults) {
    PlayFabManager* connection = AddConnection();
    // Starts with a non-empty text to show that a failed lookup also clears the output argument
    // rather than leaving it alone.
    std::string value = "stale";
    EXPECT_FALSE(connection->TryGetGlobalTitleData("assetBundlesRootUrl", value));
    EXPECT_EQ(value, "");
    value = "stale";
    EXPECT_FALSE(connection->TryGetUserData("BookData", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(connection->GetExperimentValue("theme", "classic"), "classic");
    // Not logged in: each fetch logs its line and calls its error callback.
    Debug::ScopedCapture log;
    int errors = 0;
    connection->FetchGlobalTitleData({}, [&] { ++errors; });
    connection->FetchUserData({}, [&] { ++errors; });
    connection->FetchPlayerProfile({}, [&] { ++errors; });
    connection->FetchExperiementData({}, [&] { ++errors; });
    // All four error callbacks have run inside the calls, since no frame is stepped in between.
    EXPECT_EQ(errors, 4);
    EXPECT_TRUE(log.Contains("Trying to FetchUserData Although not logged in yet "));
}

TEST_F(PlayFabManagerTest, TitleDataGivesTheContentRootForTheChosenFolder) {
    struct Case {
        const char* devMode;
        const char* root;
    };
    for (const Case& c :
         {Case{"Off", "https://cdn.example/stories/Release/"}, Case{"On", "https://cdn.example/stories/Dev/"}}) {
        SCOPED_TRACE(c.devMode);
        Preferences::SetString(PlayFabManager::kDevModeKey, c.devMode);
        PlayFabManager* connection = Restart();
        connection->isInitialised = true;  // no manifest download here
        // Set by hand in place of a fetch. The entry with an empty key and the one with an empty
        // value must be passed over without harm to the root.
        connection->GlobalTitleData = std::map<std::string, std::string>{
            {"assetBundlesRootUrl", "https://cdn.example/stories/"}, {"", "x"}, {"AppTips", ""}};
        connection->ProcessTitleData();
        EXPECT_EQ(connection->assetBundlesRootUrl, c.root);
        // The expected side is wrapped in std::string so that the text is compared, not two char
        // pointers.
        EXPECT_EQ(connection->catalogVersion == PlayFabManager::CatalogVersion::Development,
                  c.devMode == std::string("On"));
    }
    // An empty value is skipped: the root stays empty.
    PlayFabManager* connection = Restart();
    connection->isInitialised = true;
    connection->GlobalTitleData = std::map<std::string, std::string>{{"assetBundlesRootUrl", ""}};
    connection->ProcessTitleData();
    EXPECT_EQ(connection->assetBundlesRootUrl, "");
}

TEST_F(PlayFabManagerTest, TheProfileGivesTheCountryCodeAndTheExperimentVariables) {
    // The country is a server setting, so a second server takes over. Its separate data folder
    // means that it starts without the first server's accounts.
    server_->Stop();
    DevServerSettings settings;
    settings.dataDir = temp_.path() / "server-de";
    settings.continentCode = "EU";
    settings.countryCode = "DE";
    server_ = testsupport::StartLocalBackend(settings);
    ASSERT_TRUE(server_);
    // Assigns the variant blue with one variable, theme = ocean. It is in place before the profile
    // is fetched.
    server_->SetTreatmentAssignment({"blue"}, json::array({json{{"Name", "theme"}, {"Value", "ocean"}}}));
    Connect(server_->baseUrl());

    PlayFabManager* connection = AddConnection();
    bool done = false;
    // Both callbacks end the wait; a failure then shows up in the checks after it instead of as a
    // timeout.
    connection->Init([&] { done = true; }, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    done = false;
    connection->FetchPlayerProfile([&] { done = true; }, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    EXPECT_EQ(connection->PlayerProfileCountryCode, "DE");
    EXPECT_EQ(Preferences::GetString(PlayFabManager::kCountryCodeKey), "DE");
    // No separate experiment fetch is made: by the time the profile callback runs, the variables
    // must be there too.
    ASSERT_TRUE(connection->ExperimentVariablesDict.has_value());
    EXPECT_EQ(connection->GetExperimentValue("theme", "classic"), "ocean");
}

TEST_F(PlayFabManagerTest, ALoginOfAnotherPlayerClearsThePreviousPlayersCachedData) {
    server_->Stop();
    DevServerSettings settings;
    settings.dataDir = temp_.path() / "server-de";
    settings.continentCode = "EU";
    settings.countryCode = "DE";
    server_ = testsupport::StartLocalBackend(settings);
    ASSERT_TRUE(server_);
    Connect(server_->baseUrl());

    PlayFabManager* connection = AddConnection();
    bool done = false;
    connection->Init([&] { done = true; }, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    const std::string first = connection->PlayFabId;
    done = false;
    connection->FetchPlayerProfile([&] { done = true; }, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    done = false;
    connection->FetchUserData([&] { done = true; }, [&] { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    // Makes sure there is something to clear; with empty caches the checks after the second login
    // would prove nothing.
    ASSERT_TRUE(connection->UserData && connection->PlayerProfile);
    ASSERT_EQ(connection->PlayerProfileCountryCode, "DE");

    // The same player again keeps them.
    connection->ProcessLogin(first, false);
    EXPECT_TRUE(connection->UserData && connection->PlayerProfile);
    EXPECT_EQ(connection->PlayerProfileCountryCode, "DE");

    // Another player's login (another device account) does not.
    SystemInfo::OverrideDeviceUniqueIdentifier("another-tablet");
    done = false;
    connection->LoginDeviceID([&] { done = true; }, [&](const BackendError&) { done = true; });
    ASSERT_TRUE(WaitUntil([&] { return done; }));
    ASSERT_FALSE(connection->PlayFabId.empty());
    // Guards the checks below: they mean something only if the player really changed.
    ASSERT_NE(connection->PlayFabId, first);
    EXPECT_FALSE(connection->UserData);
    EXPECT_FALSE(connection->PlayerProfile);
    EXPECT_EQ(connection->PlayerProfileCountryCode, "");
    // The stored copy of the country code must go as well, not just the one in memory.
    EXPECT_FALSE(Preferences::HasKey(PlayFabManager::kCountryCodeKey));
}

// The local backend through HTTP, except that title data and catalog requests fail while `failing` is set
// (a backend that answers logins but errs on the rest, as after a partial outage).
class FlakyBackend final : public GameBackendClient {
public:
    explicit FlakyBackend(BackendSettings settings) : real_(std::move(settings)) {}
    // Read at the time of each call, so a test can switch between failing and forwarding while the
    // client is in use.
    bool failing = true;
    // Counts refused title data and catalog requests together.
    int refused = 0;

    // Logins go to the real backend and leave their session in real_, so the connection counts as
    // logged in while title data and catalog are refused.
    void LoginWithCustomID(const LoginWithCustomIDRequest& r, BackendSuccessCallback<LoginResult> s,
                           BackendErrorCallback e) override {
        real_.LoginWithCustomID(r, s, e);
    }
    void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& r, BackendSuccessCallback<LoginResult> s,
                                  BackendErrorCallback e) override {
        real_.LoginWithAndroidDeviceID(r, s, e);
    }
    void LoginWithEmailAddress(const LoginWithEmailAddressRequest& r, BackendSuccessCallback<LoginResult> s,
                               BackendErrorCallback e) override {
        real_.LoginWithEmailAddress(r, s, e);
    }
    void RegisterPlayFabUser(const RegisterPlayFabUserRequest& r, BackendSuccessCallback<RegisterPlayFabUserResult> s,
                             BackendErrorCallback e) override {
        real_.RegisterPlayFabUser(r, s, e);
    }
    void LinkCustomID(const LinkCustomIDRequest& r, BackendSuccessCallback<LinkCustomIDResult> s,
                      BackendErrorCallback e) override {
        real_.LinkCustomID(r, s, e);
    }
    void UnlinkCustomID(const UnlinkCustomIDRequest& r, BackendSuccessCallback<UnlinkCustomIDResult> s,
                        BackendErrorCallback e) override {
        real_.UnlinkCustomID(r, s, e);
    }
    void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& r, BackendSuccessCallback<LinkAndroidDeviceIDResult> s,
                             BackendErrorCallback e) override {
        real_.LinkAndroidDeviceID(r, s, e);
    }
    void UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& r,
                               BackendSuccessCallback<UnlinkAndroidDeviceIDResult> s, BackendErrorCallback e) override {
        real_.UnlinkAndroidDeviceID(r, s, e);
    }
    void AddUsernamePassword(const AddUsernamePasswordRequest& r, BackendSuccessCallback<AddUsernamePasswordResult> s,
                             BackendErrorCallback e) override {
        real_.AddUsernamePassword(r, s, e);
    }
    void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& r,
                                  BackendSuccessCallback<SendAccountRecoveryEmailResult> s,
                                  BackendErrorCallback e) override {
        real_.SendAccountRecoveryEmail(r, s, e);
    }
    void AddOrUpdateContactEmail(const AddOrUpdateContactEmailRequest& r,
                                 BackendSuccessCallback<AddOrUpdateContactEmailResult> s,
                                 BackendErrorCallback e) override {
        real_.AddOrUpdateContactEmail(r, s, e);
    }
    void GetAccountInfo(const GetAccountInfoRequest& r, BackendSuccessCallback<GetAccountInfoResult> s,
                        BackendErrorCallback e) override {
        real_.GetAccountInfo(r, s, e);
    }
    void GetPlayerProfile(const GetPlayerProfileRequest& r, BackendSuccessCallback<GetPlayerProfileResult> s,
                          BackendErrorCallback e) override {
        real_.GetPlayerProfile(r, s, e);
    }
    void GetUserData(const GetUserDataRequest& r, BackendSuccessCallback<GetUserDataResult> s,
                     BackendErrorCallback e) override {
        real_.GetUserData(r, s, e);
    }
    void UpdateUserData(const UpdateUserDataRequest& r, BackendSuccessCallback<UpdateUserDataResult> s,
                        BackendErrorCallback e) override {
        real_.UpdateUserData(r, s, e);
    }
    void GetTitleData(const GetTitleDataRequest& r, BackendSuccessCallback<GetTitleDataResult> s,
                      BackendErrorCallback e) override {
        // When failing is set, the request and the success callback are dropped, and the caller
        // hears only through the error callback.
        if (!failing) return real_.GetTitleData(r, s, e);
        Refuse(e);
    }
    void GetCatalogItems(const GetCatalogItemsRequest& r, BackendSuccessCallback<GetCatalogItemsResult> s,
                         BackendErrorCallback e) override {
        if (!failing) return real_.GetCatalogItems(r, s, e);
        Refuse(e);
    }
    void GetTreatmentAssignment(const GetTreatmentAssignmentRequest& r,
                                BackendSuccessCallback<GetTreatmentAssignmentResult> s,
                                BackendErrorCallback e) override {
        real_.GetTreatmentAssignment(r, s, e);
    }
    void DeletePlayer(const DeletePlayerRequest& r, BackendSuccessCallback<DeletePlayerResult> s,
                      BackendErrorCallback e) override {
        real_.DeletePlayer(r, s, e);
    }
    void AddPlayerTag(const AddPlayerTagRequest& r, BackendSuccessCallback<AddPlayerTagResult> s,
                      BackendErrorCallback e) override {
        real_.AddPlayerTag(r, s, e);
    }
    void RemovePlayerTag(const RemovePlayerTagRequest& r, BackendSuccessCallback<RemovePlayerTagResult> s,
                         BackendErrorCallback e) override {
        real_.RemovePlayerTag(r, s, e);
    }
    void ForgetAllCredentials() override { real_.ForgetAllCredentials(); }
    // The session belongs to real_, so the answer must come from there; the failing flag has no
    // influence on it.
    bool IsClientLoggedIn() const override { return real_.IsClientLoggedIn(); }

private:
    // Answers in a later frame, as every backend call does.
    void Refuse(BackendErrorCallback onError) {
        // Counted at once, while the error itself is delivered later through the dispatcher.
        ++refused;
        // The callback is captured by copy because Refuse has returned by the time this runs.
        // Nothing of the object itself is captured, so the posted error does not depend on the
        // backend still existing.
        MainThreadDispatcher::Post([onError] {
            BackendError error;
            // An error answer with a status, unlike the closed port of other tests, where no
            // answer arrives at all.
            error.httpCode = 500;
            error.httpStatus = "InternalServerError";
            error.error = "InternalServerError";
            error.errorMessage = "the backend is having a bad day";
            if (onError) onError(error);
        });
    }
    HttpGameBackend real_;
};

// The start-up chain of the story menu: online it loads the manifest and the catalog and rewrites the
// story cache; a later start without network builds the same stories from the caches, once.
class StoryLoadingTest : public PlayFabManagerTest {
protected:
    void SetUp() override {
        PlayFabManagerTest::SetUp();
        ASSERT_TRUE(server_->LoadSampleContent(testsupport::SourceTree() / "content").ok());
        // The content root has to name this server, whose address is known only after it has
        // started. The connection later adds the folder, giving
        // <base>/content/StoryBundles/Release/.
        ASSERT_TRUE(
            server_->LoadTitleData(json{{"assetBundlesRootUrl", server_->baseUrl() + "/content/StoryBundles/"}}).ok());
    }
    void TearDown() override { PlayFabManagerTest::TearDown(); }

    // The menu scene's two objects: the story model and the connection (as after the splash scene).
    PlayFabManager* StartMenu() {
        GameObject::Create("StoryManager")->AddComponent<StoryManager>();
        PlayFabManager* connection = AddConnection();
        // One frame passes with both objects in the scene before a test starts the loading.
        Frames(1);
        return connection;
    }
    // Loads the stored cache afresh on each call and keeps its order. A cache that cannot be
    // loaded gives an empty list, the same as a cache without stories.
    static std::vector<std::string> CachedIds() {
        std::vector<std::string> ids;
        if (auto cache = CachedStories::Load(); cache)
            for (const CatalogItem& item : cache->stories) ids.push_back(item.itemId);
        return ids;
    }
    // The ids in the order in which the story model lists them. A StoryManager must exist, so
    // after a Restart it has to be created again first.
    static std::vector<std::string> StoryIds() {
        std::vector<std::string> ids;
        for (const auto& story : StoryManager::Instance()->stories()) ids.push_back(story->storyID);
        return ids;
    }
};

TEST_F(StoryLoadingTest, OnlineTheCatalogReplacesTheCacheAndOfflineTheCacheBuildsTheSameStoriesOnce) {
    // A cache left by an older catalog: the online load must not keep any of it.
    CachedStories stale;
    CatalogItem old;
    old.itemId = "bundle-retired";
    old.displayName = "Retired";
    // Written before the first load, so bundle-retired would still be in the cache if the online
    // load merged instead of replacing.
    ASSERT_TRUE(stale.Replace({old}).ok());

    PlayFabManager* connection = StartMenu();
    connection->UpteteData();
    ASSERT_TRUE(WaitUntil([&] { return connection->isInitialised; }));
    EXPECT_FALSE(connection->storiesFromCache());
    EXPECT_TRUE(connection->cachedManifestExists());
    // Title data gave the root without a folder; what is stored for later starts already includes
    // Release/.
    EXPECT_EQ(Preferences::GetString(PlayFabManager::kAssetBundlesRootUrlKey),
              server_->baseUrl() + "/content/StoryBundles/Release/");

    std::vector<std::string> backendOrder;
    bool fetched = false;
    GetCatalogItemsRequest request;
    request.catalogVersion = "Release";
    // Asks the backend directly for the same catalog. The cache must match it in content and
    // order, which also proves that bundle-retired is gone.
    BackendClient::Get().GetCatalogItems(
        request,
        [&](const GetCatalogItemsResult& result) {
            for (const CatalogItem& item : result.catalog) backendOrder.push_back(item.itemId);
            fetched = true;
        },
        [&](const BackendError&) { fetched = true; });
    ASSERT_TRUE(WaitUntil([&] { return fetched; }));
    ASSERT_FALSE(backendOrder.empty());
    EXPECT_EQ(CachedIds(), backendOrder);
    // Kept as the reference for the offline start: the stories built from the cache must have the
    // same ids in the same order.
    const std::vector<std::string> online = StoryIds();
    ASSERT_FALSE(online.empty());

    // A later start with the backend unreachable: the saved manifest and stories.
    connection = Restart();
    // The manifest is held outside the runtime objects that Restart clears. Without this reset the
    // manifest check below could pass on the one loaded online.
    AssetBundles::AssetBundleManager::ResetForTests();
    Connect("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()));
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    GameObject::Create("StoryManager")->AddComponent<StoryManager>();
    Frames(1);
    connection->UpteteData();
    ASSERT_TRUE(WaitUntil([&] { return connection->isInitialised; }));
    EXPECT_TRUE(connection->storiesFromCache());
    EXPECT_NE(AssetBundles::AssetBundleManager::AssetBundleManifestObject(), nullptr);
    EXPECT_EQ(StoryIds(), online);

    // The menu's refresh runs again, still offline: nothing is added twice.
    connection->UpteteData();
    // isInitialised is already true, so there is no state to wait for; thirty frames give the
    // second refresh time to add duplicates if it were going to.
    Frames(30);
    EXPECT_EQ(StoryIds(), online);
    EXPECT_EQ(CachedIds(), backendOrder) << "an offline start never rewrites the cache";
}

TEST_F(StoryLoadingTest, AFailedTitleDataAndCatalogFallBackToTheCacheAndTryAgainLater) {
    PlayFabManager* connection = StartMenu();
    // A first complete online load fills the caches that the failing start has to fall back on.
    connection->UpteteData();
    ASSERT_TRUE(WaitUntil([&] { return connection->isInitialised; }));
    const std::vector<std::string> online = StoryIds();
    ASSERT_FALSE(online.empty());

    // The next start reaches the backend, whose title data and catalog fail.
    connection = Restart();
    AssetBundles::AssetBundleManager::ResetForTests();
    // Built from the settings in use, so it talks to the same server as the load before.
    auto flaky = std::make_unique<FlakyBackend>(BackendClient::settings());
    // Ownership moves to BackendClient in the next line. This pointer stays usable only as long as
    // that client is not replaced, so no Connect or Restart may come before its last use.
    FlakyBackend* backend = flaky.get();
    // Has to follow Restart, which configures a client of its own and would replace this one.
    BackendClient::Use(std::move(flaky));
    GameObject::Create("StoryManager")->AddComponent<StoryManager>();
    Frames(1);
    connection->UpteteData();
    ASSERT_TRUE(WaitUntil([&] { return connection->isInitialised; }));
    EXPECT_TRUE(connection->storiesFromCache());
    EXPECT_TRUE(connection->retryScheduled());
    // At least two, because both the title data and the catalog request must have been refused;
    // the fallback may not stop after the first.
    EXPECT_GE(backend->refused, 2);
    EXPECT_EQ(StoryIds(), online);

    // The backend recovers; the retry rebuilds the stories from it, replacing the cached ones.
    backend->failing = false;
    // Moves one second past the retry delay, so the scheduled retry is due; the wait after it
    // covers the requests that the retry makes.
    Seconds(PlayFabManager::kRetrySeconds + 1.0);
    ASSERT_TRUE(WaitUntil([&] { return !connection->storiesFromCache(); }));
    EXPECT_FALSE(connection->retryScheduled());
    // The stories from the cache were already listed when the retry succeeded, so an equal list
    // shows that they were replaced and not added to.
    EXPECT_EQ(StoryIds(), online) << "no story listed twice";
}

}  // namespace
