// The desktop stand-ins for the app's outside services: what they record and write, and that every
// answer arrives in a later frame, never inside the call.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkThread.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Clipboard.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/HttpAnalytics.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/PushService.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/StoreReview.h"
#include "platform/services/UrlOpener.h"
#include "tests/support/CrashInChild.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Wait.h"

using namespace engine;

namespace {

// Gives each test its own temporary data folder, a virtual clock and a launcher that only records.
// The aliases below reuse it under other names so that each service gets its own test suite name.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock goes in before the reset and comes out after the one in TearDown, so both
        // resets run on virtual time.
        SetActiveClock(&clock_);
        ResetAll();
        MainThreadDispatcher::Install();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and temp_ is
        // taken from it only afterwards. If it fails, the assertion skips the test body, but
        // TearDown still runs with an empty temp_.
        std::string pattern = (std::filesystem::temp_directory_path() / "services-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp_ = pattern;
        Application::SetPersistentDataPath(temp_ / "data");
        // Nothing in these tests may start a program.
        UrlOpener::SetLauncherForTests([this](const std::vector<std::string>& arguments) {
            launched_.push_back(arguments);
            return Ok();
        });
    }

    void TearDown() override {
        // Networking stops first, before the services behind its requests are reset.
        NetworkThread::Get().Shutdown();
        ResetAll();
        SetActiveClock(nullptr);
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }

    static void ResetAll() { engine::ResetRegistry::RunAll(); }

    // Every line of a JSON-lines file, each parsed; a line that does not parse fails the test.
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
        // A missing file reads as empty text and gives no lines, without a failure here. Callers
        // therefore check the number of lines before they index into the result.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        // std::getline would accept a last line without its newline, so a record cut off at the
        // end has to be caught here.
        EXPECT_TRUE(all.empty() || all.back() == '\n') << "the file does not end with a whole line";
        std::vector<nlohmann::json> lines;
        std::istringstream stream(all);
        for (std::string line; std::getline(stream, line);) {
            // With exceptions turned off, bad input gives a discarded value instead of throwing.
            // It is still added, so the indexes keep matching the lines of the file.
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << "not one JSON value: " << line;
            lines.push_back(std::move(parsed));
        }
        return lines;
    }

    // Gives back whether the condition was met, so callers must assert on it; otherwise a wait
    // that ran out would go unnoticed.
    static bool StepUntil(const std::function<bool()>& done) { return testsupport::StepFramesUntil(done); }

    VirtualClock clock_;
    std::filesystem::path temp_;
    std::vector<std::vector<std::string>> launched_;
};

// ---- analytics ----

using LocalAnalyticsTest = ServiceFixture;

// "page" is set to 1 as a super property and to 3 by the event, and the line must carry 3, while
// "app" is filled in from the super properties. The whole object is compared, so an extra key
// would fail as well.
TEST_F(LocalAnalyticsTest, LinesCarryIdentityAndSuperPropertiesWithTheEventsOwnWinning) {
    // The cast to a reference throws std::bad_cast if the default client is another type. The
    // concrete type is needed for Recorded().
    auto& analytics = dynamic_cast<LocalAnalytics&>(AnalyticsClient::Default());
    analytics.Identify("user-7");
    analytics.RegisterSuperProperties({{"app", "zorla"}, {"page", 1}});
    analytics.Track("Opened Book", {{"page", 3}, {"tags", {"lion", "night"}}, {"ratio", 0.5}, {"kids", true}});
    analytics.PeopleSet({{"plan", "free"}});

    // Read while the client is still alive and without stepping a frame, so each call must have
    // put its line in the file before returning.
    const auto lines = ReadLines(temp_ / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json expected = {
        {"event", "Opened Book"},
        {"time", "2026-01-01T09:00:00.000Z"},
        {"distinct_id", "user-7"},
        {"properties", {{"app", "zorla"}, {"page", 3}, {"tags", {"lion", "night"}}, {"ratio", 0.5}, {"kids", true}}}};
    EXPECT_EQ(lines[0], expected);
    // A people update describes the person: no super properties in it.
    EXPECT_EQ(lines[1]["event"], "$people_set");
    EXPECT_EQ(lines[1]["distinct_id"], "user-7");
    EXPECT_EQ(lines[1]["properties"], nlohmann::json({{"plan", "free"}}));
    EXPECT_EQ(analytics.Recorded().size(), 2u);
}

// The two ways of forgetting are told apart by the line that follows each: after Reset() the id is
// empty and the properties are gone, while after ClearSuperProperties() "user-8" is still there.
TEST_F(LocalAnalyticsTest, ResetForgetsTheIdAndSuperPropertiesAndClearLeavesTheId) {
    auto& analytics = AnalyticsClient::Default();
    analytics.Identify("user-7");
    analytics.RegisterSuperProperties({{"app", "zorla"}});
    analytics.Reset();
    analytics.Track("Signed Out");
    analytics.Identify("user-8");
    analytics.RegisterSuperProperties({{"app", "zorla"}});
    analytics.ClearSuperProperties();
    analytics.Track("Signed In");

    const auto lines = ReadLines(temp_ / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["distinct_id"], "");
    // The properties key must be present as an empty object, not null or missing: indexing a
    // constant json value needs the key to exist.
    EXPECT_EQ(lines[0]["properties"], nlohmann::json::object());
    EXPECT_EQ(lines[1]["distinct_id"], "user-8");
    EXPECT_EQ(lines[1]["properties"], nlohmann::json::object());
}

TEST_F(LocalAnalyticsTest, AwkwardTextStaysOneValidLinePerEventAndEarlierLinesAreKept) {
    std::filesystem::create_directories(temp_ / "data");
    {
        // The temporary stream closes at the end of the statement, so the earlier line is on disk
        // before the client first writes.
        std::ofstream(temp_ / "data" / "analytics.jsonl") << R"({"event":"earlier"})"
                                                          << "\n";
    }
    // Holds quotes, a backslash, a newline, a tab, right-to-left text and a four-byte UTF-8
    // character. A newline written unescaped would split the record in two and break the count of
    // three lines below.
    const std::string awkward = "Ali \"Baba\" \\ علي\nsecond line\t\u00e9 \xF0\x9F\xA6\x81";
    // 0xC3 opens a two-byte UTF-8 sequence, but a space follows, so the text is not valid UTF-8.
    // By default nlohmann's dump() throws on such text; here the bad byte must come out as the
    // replacement character, the bytes EF BF BD, with the rest kept.
    const std::string broken = "bad \xC3 byte";
    auto& analytics = AnalyticsClient::Default();
    analytics.Track(awkward, {{"quote", awkward}});
    analytics.Track("Broken", {{"text", broken}});

    const auto lines = ReadLines(temp_ / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "earlier");
    EXPECT_EQ(lines[1]["event"], awkward);
    EXPECT_EQ(lines[1]["properties"]["quote"], awkward);
    EXPECT_EQ(lines[2]["properties"]["text"], "bad \xEF\xBF\xBD byte");
}

TEST_F(LocalAnalyticsTest, AnUnwritableFolderIsLoggedOnceAndTheAppCarriesOn) {
    { std::ofstream(temp_ / "blocker") << "a file where the data folder should be"; }
    // The data path now names a regular file, so no folder or file can be created beneath it,
    // whatever rights the user running the test has.
    Application::SetPersistentDataPath(temp_ / "blocker");
    Debug::ScopedCapture capture;
    auto& analytics = dynamic_cast<LocalAnalytics&>(AnalyticsClient::Default());
    analytics.Track("One");
    analytics.Track("Two");
    // Both events fail to reach the file, yet the log may speak only once; otherwise a full or
    // read-only disk would fill it with one line per event.
    EXPECT_EQ(capture.CountContaining("LocalAnalytics"), 1u) << capture.Text();
    EXPECT_EQ(analytics.Recorded().size(), 2u);
}

// Runs a local server that keeps the body and content type of each post. The handler runs outside
// the test's thread, so the mutex guards both lists while requests come in.
class HttpAnalyticsTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The route is set up before the server starts, so no request can arrive ahead of its
        // handler.
        loopback_.server().Post("/track", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(request.body);
            contentTypes_.push_back(request.get_header_value("Content-Type"));
            response.set_content("1", "text/plain");
        });
        ASSERT_TRUE(loopback_.Start());
    }
    std::vector<nlohmann::json> Batches() {
        std::lock_guard lock(mutex_);
        std::vector<nlohmann::json> batches;
        // A body that is not JSON becomes a discarded value, which then fails the is_array check
        // or the size check of a test instead of throwing.
        for (const auto& body : bodies_) batches.push_back(nlohmann::json::parse(body, nullptr, false));
        return batches;
    }

    std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> contentTypes_;
    // Declared last, so it is destroyed first, while the mutex and the lists its handler uses
    // still exist.
    testsupport::LoopbackServer loopback_;
};

// Default() is asked again after SetEndpoint() because the choice of client changes with it. The
// pointer form of the cast gives null for the wrong type, so each check can report a plain
// failure.
TEST_F(HttpAnalyticsTest, DefaultIsTheLocalClientUntilAnEndpointIsSet) {
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default()), nullptr);
    AnalyticsClient::SetEndpoint(loopback_.url("/track"));
    auto* http = dynamic_cast<HttpAnalytics*>(&AnalyticsClient::Default());
    ASSERT_NE(http, nullptr);
    EXPECT_EQ(http->endpoint(), loopback_.url("/track"));
}

TEST_F(HttpAnalyticsTest, EventsOfOneFrameGoOutAsOneJsonArray) {
    HttpAnalytics analytics(loopback_.url("/track"));
    analytics.Identify("user-7");
    analytics.RegisterSuperProperties({{"app", "zorla"}});
    analytics.Track("First", {{"n", 1}});
    analytics.Track("Second", {{"n", 2}});
    // Zero means a frame is due at once. Without it, a loop that sleeps until the next due time
    // could leave the queued events unsent.
    EXPECT_EQ(Runtime::Get().SecondsUntilDue(), 0.0) << "waiting records must ask for a frame";
    // Waits for both sides: the server has counted the request and the client has taken in the
    // answer. Either alone could be true while the other is still under way.
    ASSERT_TRUE(StepUntil([&] { return loopback_.RequestCount("/track") == 1 && analytics.InFlightCount() == 0; }));
    // Two more frames give a client that wrongly sent the same records again the chance to do so
    // before the batches are counted.
    Runtime::Get().StepFrames(2);

    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_TRUE(batches[0].is_array());
    ASSERT_EQ(batches[0].size(), 2u);
    EXPECT_EQ(batches[0][0]["event"], "First");
    EXPECT_EQ(batches[0][1]["event"], "Second");
    EXPECT_EQ(batches[0][1]["distinct_id"], "user-7");
    EXPECT_EQ(batches[0][1]["properties"], nlohmann::json({{"app", "zorla"}, {"n", 2}}));
    // rfind with position 0 tests the start of the text, so a charset after the type is accepted.
    EXPECT_EQ(contentTypes_.at(0).rfind("application/json", 0), 0u) << contentTypes_.at(0);
    EXPECT_EQ(analytics.QueuedCount(), 0u);
}

// The batch size is 2. "A" waits in the queue, "B" fills the batch and sends it inside the call,
// and "C" starts a new batch that goes out only through Flush(). No frame is stepped before the
// queue is checked.
TEST_F(HttpAnalyticsTest, AFullBatchIsSentWithoutWaitingForTheFrame) {
    HttpAnalytics analytics(loopback_.url("/track"), 2);
    analytics.Track("A");
    EXPECT_EQ(analytics.InFlightCount(), 0u);
    analytics.Track("B");
    EXPECT_EQ(analytics.InFlightCount(), 1u);
    analytics.Track("C");
    analytics.Flush();
    EXPECT_EQ(analytics.QueuedCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return loopback_.RequestCount("/track") == 2 && analytics.InFlightCount() == 0; }));
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    std::vector<std::size_t> sizes = {batches[0].size(), batches[1].size()};
    // Two requests in flight at once may reach the server in either order, so the sizes are sorted
    // and compared as 1 and 2.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2}));
}

TEST_F(HttpAnalyticsTest, FailedBatchesAreDroppedWithOneWarning) {
    // Nothing listens on this port, so each connection fails without the test needing a server.
    HttpAnalytics analytics("http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/track");
    Debug::ScopedCapture capture;
    for (const char* event : {"A", "B", "C"}) {
        analytics.Track(event);
        analytics.Flush();
        // Each batch has to fail before the next is sent, which makes three separate failures.
        // Only then does the single warning show that later ones are kept quiet.
        ASSERT_TRUE(StepUntil([&] { return analytics.InFlightCount() == 0; }));
    }
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "HttpAnalytics"), 1u) << capture.Text();
    EXPECT_EQ(analytics.QueuedCount(), 0u);
    // Dropping a batch affects only its delivery: the events stay in the record and are not put
    // back in the queue.
    EXPECT_EQ(analytics.Recorded().size(), 3u);
}

// ---- answers in a later frame ----

// Calls the reporter from inside a frame, before the dispatch queue is drained in that frame.
class CallsInUpdate : public ScriptBehaviour {
public:
    std::function<void()> call;

protected:
    void Update() override {
        // std::exchange empties the member before the function runs, so it is called in one frame
        // only, however many are stepped, and it may set a new call for a later frame.
        if (call) std::exchange(call, nullptr)();
    }
};

using CrashReporterTest = ServiceFixture;

TEST_F(CrashReporterTest, DependencyCheckAnswersAvailableInTheNextFrame) {
    std::vector<CrashReporterDependencyStatus> answers;
    CrashReporter::CheckAndFixDependencies([&](CrashReporterDependencyStatus status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(answers, (std::vector{CrashReporterDependencyStatus::Available}));
}

// Asking from Update() is the hard case, because the dispatch queue is still to be drained in that
// same frame. An answer simply queued would arrive at once, with both frame counts equal, so the
// check asks for exactly one frame more.
TEST_F(CrashReporterTest, AskedDuringAFrameItAnswersInTheFollowingOne) {
    std::optional<int> answeredIn;
    int askedIn = -1;
    auto* caller = GameObject::Create("Caller")->AddComponent<CallsInUpdate>();
    caller->call = [&] {
        askedIn = Runtime::Get().FrameCount();
        CrashReporter::CheckAndFixDependencies(
            [&](CrashReporterDependencyStatus) { answeredIn = Runtime::Get().FrameCount(); });
    };
    // Three frames leave room for a late answer, which then shows up as a wrong frame number and
    // not as a missing one.
    Runtime::Get().StepFrames(3);
    ASSERT_TRUE(answeredIn.has_value());
    EXPECT_EQ(*answeredIn, askedIn + 1);
}

TEST_F(CrashReporterTest, LinesGoToTheFileOnlyWhileCollectionIsEnabled) {
    CrashReporter::Log("opened the lion book");
    CrashReporter::RecordException("page 3: \"missing\" sprite");
    // The switch governs the file alone. The file stays at two lines, while Recorded() still lists
    // the third call.
    CrashReporter::SetCrashCollectionEnabled(false);
    CrashReporter::Log("not collected");

    const auto lines = ReadLines(temp_ / "data" / "crashes.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "log");
    EXPECT_EQ(lines[0]["message"], "opened the lion book");
    EXPECT_EQ(lines[1]["kind"], "exception");
    EXPECT_EQ(lines[1]["message"], "page 3: \"missing\" sprite");
    EXPECT_EQ(CrashReporter::Recorded().back(), (CrashReporter::Call{"Log", "not collected"}));
}

// The callback refers to a local variable of this test. An answer kept across the reset could run
// after that variable is gone.
TEST_F(CrashReporterTest, AResetDropsAnswersNotYetGiven) {
    bool answered = false;
    CrashReporter::CheckAndFixDependencies([&](CrashReporterDependencyStatus) { answered = true; });
    CrashReporter::ResetForTests();
    Runtime::Get().StepFrames(2);
    EXPECT_FALSE(answered);
}

// The crashes happen in child processes, which share the file with the test, so it can read what
// the handler wrote as they died. The ordinary log line written first shows that such a line is
// not taken for a crash.
TEST_F(CrashReporterTest, AFatalCrashIsKeptByTheHandlerAndFoundOnceAtTheNextStart) {
    CrashReporter::Log("before the crash");
    CrashReporter::InstallFatalHandler();
    EXPECT_TRUE(CrashReporter::FatalCrashesFound().empty());

    // The handler must not swallow the signal: after writing its line, the child still has to die
    // of the same signal it was sent.
    EXPECT_EQ(testsupport::CrashInChild([] { std::abort(); }), SIGABRT);
    EXPECT_EQ(testsupport::CrashInChild([] { ::raise(SIGSEGV); }), SIGSEGV);

    const auto lines = ReadLines(temp_ / "data" / "crashes.jsonl");
    // One log line and two fatal ones. The messages carry the Linux signal numbers, 6 for SIGABRT
    // and 11 for SIGSEGV.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["kind"], "fatal");
    EXPECT_EQ(lines[1]["message"], "fatal signal 6 (SIGABRT)");
    EXPECT_EQ(lines[2]["message"], "fatal signal 11 (SIGSEGV)");

    // The next start: both reports are found, once.
    CrashReporter::ResetForTests();
    CrashReporter::InstallFatalHandler();
    EXPECT_EQ(CrashReporter::FatalCrashesFound(),
              (std::vector<std::string>{"fatal signal 6 (SIGABRT)", "fatal signal 11 (SIGSEGV)"}));
    // A second simulated start must find nothing, or the same crash would be reported at every
    // start.
    CrashReporter::ResetForTests();
    CrashReporter::InstallFatalHandler();
    EXPECT_TRUE(CrashReporter::FatalCrashesFound().empty());
}

// Collection is turned off after the handler is installed, so the handler has to honour the
// setting in force at the time of the crash. Not even an empty file may appear.
TEST_F(CrashReporterTest, WithCollectionDisabledAFatalCrashLeavesNoLine) {
    CrashReporter::InstallFatalHandler();
    CrashReporter::SetCrashCollectionEnabled(false);
    EXPECT_EQ(testsupport::CrashInChild([] { std::abort(); }), SIGABRT);
    EXPECT_FALSE(std::filesystem::exists(temp_ / "data" / "crashes.jsonl"));
}

using PushServiceTest = ServiceFixture;

TEST_F(PushServiceTest, PermissionIsAcceptedNextFrameUnlessTestsRefuseIt) {
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        // Set in both passes, so the outcome never depends on a default.
        PushService::SetRefusePermissionForTests(refuse);
        std::vector<bool> answers;
        PushService::PromptForPermission([&](bool accepted) { answers.push_back(accepted); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        Runtime::Get().StepFrames(1);
        // Comparing the whole list also checks that the callback ran exactly once.
        EXPECT_EQ(answers, std::vector<bool>{!refuse});
    }
}

TEST_F(PushServiceTest, RecordsCallsAndRaisesOpenedNotifications) {
    PushService::Initialize("com.zorla.stories");
    PushService::SetSubscription(true);
    std::vector<std::string> opened;
    PushService::OnNotificationOpened.Add(
        [&](const PushNotification& n) { opened.push_back(n.additionalData.at("book")); });
    // No frame is stepped after this, so the handlers must run inside the call. This is an event
    // raised for listeners, not an answer to a request.
    PushService::OpenNotificationForTests({"New book", "The lion", {{"book", "Lion"}}});

    EXPECT_TRUE(PushService::IsSubscribed());
    EXPECT_EQ(opened, std::vector<std::string>{"Lion"});
    EXPECT_EQ(PushService::Recorded(),
              (std::vector<PushService::Call>{{"Initialize", "com.zorla.stories"}, {"SetSubscription", "true"}}));
}

using StoreReviewTest = ServiceFixture;

// An empty failure text stands for success. Setting it in each round also clears the failure of
// the round before, and the same text serves as the expected error.
TEST_F(StoreReviewTest, SucceedsOrFailsWithTheTestErrorInALaterFrame) {
    struct Case {
        const char* name;
        void (*call)(StoreReview::Callback);
        std::string failure;
    };
    const Case cases[] = {{"request", &StoreReview::RequestReview, ""},
                          {"launch", &StoreReview::LaunchReview, ""},
                          {"request fails", &StoreReview::RequestReview, "review unavailable"},
                          {"launch fails", &StoreReview::LaunchReview, "no store"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreReview::SetFailureForTests(c.failure);
        std::optional<Status> answer;
        c.call([&](const Status& status) { answer = status; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        Runtime::Get().StepFrames(1);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->ok(), c.failure.empty());
        EXPECT_EQ(answer->error(), c.failure);
    }
    // Failed requests are recorded as well, so the four rounds leave four entries in call order.
    EXPECT_EQ(StoreReview::Recorded(),
              (std::vector<std::string>{"RequestReview", "LaunchReview", "RequestReview", "LaunchReview"}));
}

// ---- url opener, clipboard, share sheet ----

using UrlOpenerTest = ServiceFixture;

// The list covers other schemes, a mixed-case spelling, a bare path, empty text, a scheme with
// nothing after it, and a space or newline inside the address. A fresh capture for each one ties
// exactly one warning to each refusal.
TEST_F(UrlOpenerTest, RefusesAnythingButWebAndMailUrlsWithALogLine) {
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(document.cookie)", "JavaScript:void(0)", "ftp://example.com/book",
          "/etc/passwd", "", "http://", "mailto:", "https://a.example/x y", "https://a.example/\nx"}) {
        SCOPED_TRACE(url);
        Debug::ScopedCapture capture;
        EXPECT_FALSE(UrlOpener::Open(url).ok());
        EXPECT_EQ(capture.CountContaining(LogType::Warning, "UrlOpener"), 1u) << capture.Text();
    }
    EXPECT_TRUE(launched_.empty());
    // A refused address never counts as opened, so it leaves no record.
    EXPECT_TRUE(UrlOpener::Recorded().empty());
}

// The address has to arrive whole and unchanged as a single element of the argument list.
// Characters such as &, ;, $( ) and backquotes mean something to a shell, so building a command
// line from them would change what runs. The third address also shows that the scheme may be in
// capitals.
TEST_F(UrlOpenerTest, PassesTheUrlToXdgOpenAsOneArgument) {
    for (const char* url : {"mailto:support@example.com?subject=Hi", "https://zorla.example/books?id=1&lang=ar",
                            "HTTP://Zorla.example/$(reboot);`id`", "market://details?id=org.zorla.stories"}) {
        SCOPED_TRACE(url);
        launched_.clear();
        EXPECT_TRUE(UrlOpener::Open(url).ok());
        EXPECT_EQ(launched_, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
    }
}

TEST_F(UrlOpenerTest, LauncherFailureIsReported) {
    // Takes the place of the fixture's launcher. Its error must reach the caller word for word,
    // besides the one warning in the log.
    UrlOpener::SetLauncherForTests([](const std::vector<std::string>&) { return Status(Error("no xdg-open")); });
    Debug::ScopedCapture capture;
    const Status status = UrlOpener::Open("https://zorla.example/");
    EXPECT_EQ(status.error(), "no xdg-open");
    EXPECT_EQ(capture.CountContaining(LogType::Warning, "UrlOpener"), 1u);
}

TEST_F(UrlOpenerTest, SpawningAMissingProgramIsAnError) {
    // exec fails in the child, so nothing is started; the parent must hear of it.
    const Status status = UrlOpener::Spawn({"/nonexistent/zorla-no-such-program", "https://zorla.example/"});
    EXPECT_FALSE(status.ok());
    // The error must name the program, since that is what tells a maintainer which tool is not
    // installed.
    EXPECT_NE(status.error().find("zorla-no-such-program"), std::string::npos) << status.error();
}

using ClipboardTest = ServiceFixture;

TEST_F(ClipboardTest, KeepsTextWithAndWithoutAVideoSubsystem) {
    // The first half is about having no video subsystem. If something had already started it, the
    // text would go through SDL and this half would prove nothing.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Clipboard::SetText("in memory علي");
    EXPECT_EQ(Clipboard::GetText(), "in memory علي");

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Clipboard::SetText("through SDL");
    EXPECT_EQ(Clipboard::GetText(), "through SDL");
    // SDL counts subsystem starts, so this balances the one above and leaves later tests without
    // video again.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    EXPECT_EQ(Clipboard::Recorded(), (std::vector<std::string>{"in memory علي", "through SDL"}));
}

using ShareSheetTest = ServiceFixture;

// The text and link are the user's own, so the log may say what was done but not quote them:
// "secret" would betray the title and "token" the link. Only the text is copied, not the link.
TEST_F(ShareSheetTest, RecordsTheRequestCopiesTheTextAndLogsNoText) {
    Debug::ScopedCapture capture;
    ShareSheet::Share("my secret story title", "Zorla", "https://zorla.example/s?token=abc", "Share Zorla");
    EXPECT_EQ(ShareSheet::Recorded(),
              (std::vector<ShareSheet::Request>{
                  {"my secret story title", "Zorla", "https://zorla.example/s?token=abc", "Share Zorla"}}));
    // No share sheet here: the text goes to the clipboard instead, and the log line says so.
    EXPECT_EQ(Clipboard::Recorded(), (std::vector<std::string>{"my secret story title"}));
    EXPECT_TRUE(capture.Contains("clipboard"));
    EXPECT_FALSE(capture.Contains("secret"));
    EXPECT_FALSE(capture.Contains("token"));
}

}  // namespace
