// Remote log shipping: every main-thread log line becomes one form POST to the service's input endpoint,
// with the fields in the service's order, the story menu's user when one is signed in with e-mail, and
// never a line that carries the service token or another registered secret.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/PlayFabManager.h"
#include "backend/RemoteLogs.h"
#include "platform/devserver/DevServer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/Url.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;
using Form = std::vector<std::pair<std::string, std::string>>;

// The value needs the shape of a UUID, because SetServiceSettings refuses a token without it and
// SetUp would then fail.
constexpr const char* kToken = "0f8e2c1a-7b3d-4e5f-9a6b-1c2d3e4f5a6b";
constexpr const char* kTag = "zorla-test";
// Settle looks for exactly this text, so no test may log it for another purpose.
constexpr const char* kSentinel = "remote-logs-test: sentinel";

// A form is a list of pairs and not a map, so the order of the fields and a repeated field stay
// visible to the checks.
std::vector<std::string> Keys(const Form& form) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : form) keys.push_back(key);
    return keys;
}

// Gives the first field of that name. No value means that the field was not sent, which differs
// from an empty one: Stack_Trace is sent empty, while user_id is left out.
std::optional<std::string> ValueOf(const Form& form, const std::string& key) {
    for (const auto& [k, v] : form)
        if (k == key) return v;
    return std::nullopt;
}

class RemoteLogsTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        Preferences::ReloadForTests();
        // An e-mail left in the preferences would make the user count as signed in, so each test
        // starts without any.
        Preferences::DeleteAll();
        Application::SetVersion("2.3.4");
        SystemInfo::OverrideDeviceModel("Test Tablet 10");
        server_.server().Post(R"(/inputs/([^/]+)/tag/([^/]+))",
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  // The handler runs on a thread of the server while the test
                                  // reads the same lists, so both sides take the lock.
                                  std::lock_guard lock(mutex_);
                                  paths_.push_back(request.path);
                                  forms_.push_back(Url::ParseQuery(request.body));
                                  response.status = status_;
                              });
        ASSERT_TRUE(server_.Start());
        // The settings come last because they need the address of the started server.
        ASSERT_TRUE(RemoteLogs::SetServiceSettings(server_.url(""), kToken, kTag));
    }

    RemoteLogs* AddShipper() { return GameObject::Create("RemoteLogs")->AddComponent<RemoteLogs>(); }
    PlayFabManager* AddStoryMenuConnection(std::string playerId, bool emailUser) {
        PlayFabManager* connection = GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
        connection->PlayFabId = std::move(playerId);
        // The stored e-mail is what makes the user count as signed in. The player id is separate,
        // so a test can have either one without the other.
        if (emailUser) Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "parent@example.com");
        return connection;
    }

    // Returns a copy made under the lock, so a test can loop over it while further posts arrive.
    std::vector<Form> Forms() const {
        std::lock_guard lock(mutex_);
        return forms_;
    }
    std::vector<std::string> Paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    // The forms whose Message is `message`.
    std::vector<Form> FormsFor(const std::string& message) const {
        std::vector<Form> found;
        for (const Form& form : Forms())
            if (ValueOf(form, "Message") == message) found.push_back(form);
        return found;
    }
    // Logs a sentinel and steps until it arrived and every transfer has ended: whatever was shipped
    // before it has arrived by then.
    void Settle() {
        Debug::Log(kSentinel);
        // An ASSERT in a helper leaves only the helper. The test is marked as failed but goes on
        // with its next line.
        ASSERT_TRUE(StepUntil([&] { return !FormsFor(kSentinel).empty(); }));
        ASSERT_TRUE(StepUntilQuiet());
    }
    // Steps until a form with this message arrived; returns it.
    Form ShippedForm(const std::string& message) {
        EXPECT_TRUE(StepUntil([&] { return !FormsFor(message).empty(); }));
        const auto found = FormsFor(message);
        // If the form never arrived, an empty one is returned, and the field checks of the caller
        // fail without reading from an empty list.
        return found.empty() ? Form{} : found.front();
    }

    // Mutable, so that the const readers above can lock it.
    mutable std::mutex mutex_;
    std::vector<Form> forms_;
    std::vector<std::string> paths_;
    int status_ = 200;
    // Holds the log lines of the whole test. The burst test counts in it the lines that stay on
    // the device.
    Debug::ScopedCapture quiet_;
    testsupport::LoopbackServer server_;  // last: stopped before the state its handler uses
};

TEST_F(RemoteLogsTest, AWarningWithoutAnEmailUserCarriesTheBaseFieldsInOrder) {
    AddStoryMenuConnection("PLAYER-1", /*emailUser=*/false);
    // The shipper has to exist before the line is logged.
    AddShipper();
    Debug::LogWarning("the shelf is empty");
    const Form form = ShippedForm("the shelf is empty");
    // The whole list of names is compared, so a field too many, such as user_id, fails as surely
    // as a missing one or a wrong order.
    EXPECT_EQ(Keys(form),
              (std::vector<std::string>{"ZORLA_VER", "Device_Model", "LEVEL", "Message", "Stack_Trace", "isLoggedIn"}));
    EXPECT_EQ(ValueOf(form, "ZORLA_VER"), "2.3.4");
    EXPECT_EQ(ValueOf(form, "Device_Model"), "Test Tablet 10");
    EXPECT_EQ(ValueOf(form, "LEVEL"), "Warning");
    EXPECT_EQ(ValueOf(form, "Stack_Trace"), "");
    EXPECT_EQ(ValueOf(form, "isLoggedIn"), "False");
    ASSERT_FALSE(Paths().empty());
    EXPECT_EQ(Paths().front(), std::string("/inputs/") + kToken + "/tag/" + kTag);
}

TEST_F(RemoteLogsTest, AnErrorOfASignedInUserAlsoCarriesTheUserAndTheCallStack) {
    AddStoryMenuConnection("PLAYER-42", /*emailUser=*/true);
    RemoteLogs* shipper = AddShipper();
    Debug::LogError("the page would not turn");
    // Checked before any frame has run: the level is taken while the line is being logged, not
    // when it is posted.
    EXPECT_EQ(shipper->level, "Error");
    const Form form = ShippedForm("the page would not turn");
    EXPECT_EQ(Keys(form), (std::vector<std::string>{"ZORLA_VER", "Device_Model", "LEVEL", "Message", "Stack_Trace",
                                                    "user_id", "isLoggedIn", "System_Stack_Trace"}));
    EXPECT_EQ(ValueOf(form, "LEVEL"), "Error");
    EXPECT_EQ(ValueOf(form, "user_id"), "PLAYER-42");
    EXPECT_EQ(ValueOf(form, "isLoggedIn"), "True");
    // A field that was not sent becomes an empty text here, so a missing call stack fails just
    // like an empty one.
    EXPECT_FALSE(ValueOf(form, "System_Stack_Trace").value_or("").empty());
}

TEST_F(RemoteLogsTest, TheUserFieldsFollowTheStoryMenuConnection) {
    struct Case {
        const char* name;
        bool connection;
        const char* playerId;
        bool emailUser;
        std::optional<std::string> userId;
        std::optional<std::string> isLoggedIn;
    };
    // No value in the last two columns means that the field must not be sent. The third row
    // matters most: the user is signed in but has no id yet, so isLoggedIn is True while user_id
    // is left out instead of sent empty.
    const Case cases[] = {
        {"no story-menu connection", false, "", false, std::nullopt, std::nullopt},
        {"device login only", true, "PLAYER-7", false, std::nullopt, "False"},
        {"e-mail user, no id yet", true, "", true, std::nullopt, "True"},
        {"e-mail user with id", true, "PLAYER-7", true, "PLAYER-7", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects and preferences of the row before are cleared first; an old shipper or a stored
        // e-mail would otherwise change this row's result.
        Runtime::Get().Reset();
        Preferences::DeleteAll();
        if (c.connection) AddStoryMenuConnection(c.playerId, c.emailUser);
        AddShipper();
        // The forms of earlier rows stay in the list, so each row needs a message of its own to
        // find its form.
        const std::string message = std::string("case: ") + c.name;
        Debug::Log(message);
        const Form form = ShippedForm(message);
        EXPECT_EQ(ValueOf(form, "LEVEL"), "Log");
        EXPECT_EQ(ValueOf(form, "user_id"), c.userId);
        EXPECT_EQ(ValueOf(form, "isLoggedIn"), c.isLoggedIn);
        EXPECT_EQ(ValueOf(form, "System_Stack_Trace"), std::nullopt);
    }
}

TEST_F(RemoteLogsTest, LinesThatMustNotLeaveTheDeviceAreNotShipped) {
    RemoteLogs::AddSecret("smtp-Pa55word");
    RemoteLogs* shipper = AddShipper();
    Debug::Log("");
    Debug::Log(std::string("WebRequest: POST http://host/inputs/") + kToken + "/tag/x failed");
    Debug::LogError("login refused for smtp-Pa55word");
    std::thread worker([] { Debug::Log("from a worker thread"); });
    // The join makes sure that the worker's line has been logged before the test goes on.
    worker.join();
    shipper->SetEnabled(false);
    Debug::Log("while disabled");
    // Enabled again before settling, so a line that had merely been held back while disabled would
    // still arrive and be counted.
    shipper->SetEnabled(true);
    Settle();

    const std::vector<Form> forms = Forms();
    EXPECT_EQ(forms.size(), 1u) << "only the sentinel";
    for (const Form& form : forms)
        for (const auto& [key, value] : form) {
            EXPECT_EQ(value.find(kToken), std::string::npos) << key;
            EXPECT_EQ(value.find("smtp-Pa55word"), std::string::npos) << key;
        }
}

TEST_F(RemoteLogsTest, AFailedPostIsDroppedWithoutShippingItsOwnFailure) {
    // Set before anything is logged, so the first post already gets the error answer.
    status_ = 500;
    AddShipper();
    Debug::LogWarning("first line");
    ASSERT_TRUE(StepUntil([&] { return !FormsFor("first line").empty(); }));
    // The failure line names the endpoint (and so the token); shipping it would post again, fail again...
    ASSERT_TRUE(StepUntilQuiet());
    // The failure is logged when the transfer ends. These frames give such a line time to start a
    // post of its own, and the second wait lets that post reach the server before the count.
    Frames(5);
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(server_.RequestCount(), 1);
}

// A burst cannot flood the service: a few posts start at once, the rest wait in order, and what a full
// queue cannot take is dropped and counted in one local line that is itself never shipped.
TEST_F(RemoteLogsTest, ABurstIsRateLimitedAndWhatOverflowsIsCountedOnce) {
    RemoteLogs* shipper = AddShipper();
    // Fifty lines more than the queue holds. All are logged before a frame runs, so nothing can
    // drain in between and exactly fifty are dropped.
    const std::size_t burst = RemoteLogs::kMaxWaitingLines + 50;
    for (std::size_t i = 0; i < burst; ++i) Debug::Log("burst line " + std::to_string(i));
    Frames(1);
    EXPECT_EQ(shipper->waitingCount(), RemoteLogs::kMaxWaitingLines - RemoteLogs::kBurstLines)
        << "only the burst allowance went out at once";
    Runtime::Get().StepFor(1.0);
    // One second lets kLinesPerSecond more lines go. The band of one line either way allows for
    // where the frames fall within that second.
    EXPECT_LE(shipper->waitingCount(),
              RemoteLogs::kMaxWaitingLines - RemoteLogs::kBurstLines - RemoteLogs::kLinesPerSecond + 1);
    EXPECT_GE(shipper->waitingCount(),
              RemoteLogs::kMaxWaitingLines - RemoteLogs::kBurstLines - RemoteLogs::kLinesPerSecond - 1);
    EXPECT_EQ(quiet_.CountContaining("were not shipped"), 0u) << "reported once the queue has drained";

    // Long enough to send the rest at the steady rate. If the queue limit grows or the rate falls,
    // this time has to grow with it.
    Runtime::Get().StepFor(20.0);
    EXPECT_EQ(shipper->waitingCount(), 0u);
    ASSERT_TRUE(StepUntilQuiet());
    // Extra time in which a second report, or a post of the report itself, would show up before
    // the checks below.
    Runtime::Get().StepFor(5.0);
    Settle();

    EXPECT_EQ(quiet_.CountContaining("were not shipped"), 1u) << quiet_.Text();
    // The first check allows one report in total, and this one pins its number: the burst less
    // what the queue holds is 50.
    EXPECT_EQ(quiet_.CountContaining("50 log line(s) were not shipped"), 1u) << quiet_.Text();
    std::vector<int> shipped;
    for (const Form& form : Forms()) {
        const std::string message = ValueOf(form, "Message").value_or("");
        EXPECT_EQ(message.find("were not shipped"), std::string::npos) << "the count stays local";
        if (message.starts_with("burst line ")) shipped.push_back(std::stoi(message.substr(11)));
    }
    // Posts that overlap may arrive in another order, so the numbers are sorted first. A line
    // shipped twice would still show as a double entry.
    std::sort(shipped.begin(), shipped.end());
    std::vector<int> expected(RemoteLogs::kMaxWaitingLines);
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
    EXPECT_EQ(shipped, expected) << "the first lines are kept, each once; the overflow is the newest";
}

TEST_F(RemoteLogsTest, TheObjectSurvivesSceneLoadsFromItsFirstFrame) {
    RemoteLogs* shipper = AddShipper();
    Frames(1);
    EXPECT_LT(shipper->gameObject()->scene().buildIndex(), 0) << "moved to the persistent scene";
}

TEST_F(RemoteLogsTest, SettingsAreCheckedAndTheTokenStaysOutOfTheirErrors) {
    const Status badToken = RemoteLogs::SetServiceSettings("logs.example.com", "not-a-uuid-secret", kTag);
    // Has to be an ASSERT, because the next line reads the error of a refused setting.
    ASSERT_FALSE(badToken);
    EXPECT_EQ(badToken.error().find("not-a-uuid-secret"), std::string::npos);
    EXPECT_FALSE(RemoteLogs::SetServiceSettings("", kToken, kTag));
    EXPECT_FALSE(RemoteLogs::SetServiceSettings("logs.example.com", kToken, ""));
    EXPECT_EQ(RemoteLogs::InputEndpoint(), server_.url("") + "/inputs/" + kToken + "/tag/" + kTag)
        << "a refused setting leaves the old ones";

    // Shows how the endpoint is built: https is put in front of a bare host, the slash at the end
    // is dropped, and the blank in the tag becomes %20.
    ASSERT_TRUE(RemoteLogs::SetServiceSettings("logs.example.com/", kToken, "app tag"));
    EXPECT_EQ(RemoteLogs::InputEndpoint(), std::string("https://logs.example.com/inputs/") + kToken + "/tag/app%20tag");

    RemoteLogs::ClearServiceSettings();
    AddShipper();
    Debug::Log("no service configured");
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(server_.RequestCount(), 0);
}

// The default run ships to the embedded local backend, which records the posts with the token masked:
// both login cases arrive there with their fields.
TEST_F(RemoteLogsTest, TheLocalBackendRecordsTheShippedLinesOfBothLoginCases) {
    // Declared before the server that writes into it, so at the end of the test the server goes
    // first and the folder after it.
    testsupport::TempFolder folder("remote-logs-devserver");
    ASSERT_FALSE(folder.path().empty());
    DevServerSettings settings;
    settings.dataDir = folder.path();
    DevServer devServer(settings);
    // Port 0 lets the system pick a free port, so the base address is read only after the start.
    ASSERT_TRUE(devServer.Start(0));
    ASSERT_TRUE(RemoteLogs::SetServiceSettings(devServer.baseUrl(), kToken, kTag));
    PlayFabManager* connection = AddStoryMenuConnection("PLAYER-9", /*emailUser=*/false);
    AddShipper();
    const auto find = [&](const std::string& message) -> std::optional<DevServerRecord> {
        for (const DevServerRecord& record : devServer.Recorded())
            if (record.kind == DevServerRecord::Kind::Log && record.fields.count("Message") &&
                record.fields.at("Message") == message)
                return record;
        return std::nullopt;
    };

    Debug::LogWarning("recorded while signed out");
    ASSERT_TRUE(StepUntil([&] { return find("recorded while signed out").has_value(); }));
    const DevServerRecord signedOut = *find("recorded while signed out");
    EXPECT_EQ(signedOut.tag, kTag);
    EXPECT_EQ(signedOut.path.find(kToken), std::string::npos);
    EXPECT_EQ(signedOut.fields.at("LEVEL"), "Warning");
    EXPECT_EQ(signedOut.fields.at("ZORLA_VER"), "2.3.4");
    EXPECT_EQ(signedOut.fields.at("Device_Model"), "Test Tablet 10");
    EXPECT_EQ(signedOut.fields.count("Stack_Trace"), 1u);
    EXPECT_EQ(signedOut.fields.at("isLoggedIn"), "False");
    EXPECT_EQ(signedOut.fields.count("user_id"), 0u);
    EXPECT_EQ(signedOut.fields.count("System_Stack_Trace"), 0u);

    // The same connection and shipper carry on, so this shows that the user fields are worked out
    // for each line and not once at the start.
    Preferences::SetString(PlayFabManager::USER_EMAIL_KEY, "parent@example.com");
    ASSERT_TRUE(connection->IsUserLoggedIn());
    Debug::LogError("recorded while signed in");
    ASSERT_TRUE(StepUntil([&] { return find("recorded while signed in").has_value(); }));
    const DevServerRecord signedIn = *find("recorded while signed in");
    EXPECT_EQ(signedIn.fields.at("LEVEL"), "Error");
    EXPECT_EQ(signedIn.fields.at("user_id"), "PLAYER-9");
    EXPECT_EQ(signedIn.fields.at("isLoggedIn"), "True");
    EXPECT_FALSE(signedIn.fields.at("System_Stack_Trace").empty());
    // The local server goes away at the end of this test, so open transfers have to finish first.
    ASSERT_TRUE(StepUntilQuiet());
}

}  // namespace
