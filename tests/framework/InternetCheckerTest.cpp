// The connectivity poll against loopback servers on the virtual clock: one request per pass while the
// first address answers, falling through to the next address on a failure or a time-out, the change
// event raised once per change, unregistering keeping the last result, and the subscribers dropped with
// the shared instance only.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "framework/NetworkBehaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"

namespace frameworktest {
namespace {

using namespace engine;

// Adds nothing of its own; it gives the tests a component through which to ask the base class for
// its view of the connection.
class NetworkProbe : public NetworkBehaviour {};

// Each route stands for one outcome of a poll: success, error, error until told otherwise, or no
// answer. The tests follow the checker through the server's request count for each path and
// through the values the change event delivers.
class InternetCheckerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        auto& routes = server_.server();
        routes.Get("/up", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        routes.Get("/down", [](const httplib::Request&, httplib::Response& response) { response.status = 503; });
        routes.Get("/flaky", [this](const httplib::Request&, httplib::Response& response) {
            // Once the flag is cleared the handler leaves the status alone, and the server then
            // answers 200.
            if (flakyFails_) response.status = 500;
        });
        // Gives no answer until the gate opens, so a poll of this path can end only by time-out or
        // by being aborted.
        routes.Get("/held", [this](const httplib::Request&, httplib::Response&) { held_.Wait(); });
        ASSERT_TRUE(server_.Start());
    }
    void TearDown() override {
        // Releases a route still blocked on the gate before the server is stopped.
        held_.Open();
        server_.Stop();
        FrameworkFixture::TearDown();
    }

    // A checker that polls these paths of the loopback server (or full URLs), past its first frame.
    InternetChecker* MakeChecker(const std::vector<std::string>& paths) {
        std::vector<std::string> urls;
        // Searching backwards from position 0 tests for a prefix only. A full address passes
        // unchanged, while a path such as "/up" gets the server's address in front.
        for (const auto& path : paths) urls.push_back(path.rfind("http", 0) == 0 ? path : server_.url(path));
        // Set before the component exists, so the addresses are in place whenever the checker
        // first reads them.
        InternetChecker::SetDefaultUrlsToPing(urls);
        InternetChecker* checker = GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        Frames(1);
        return checker;
    }
    int Requests(const std::string& path) const { return server_.RequestCount(path); }

    // Every raise of the change event.
    std::vector<bool> heard;
    void Listen() {
        // Each call adds one more subscriber, so two calls without a clean-up in between would
        // record every change twice.
        InternetChecker::OnInternetStatusUpdated.Add([this](bool available) { heard.push_back(available); });
    }

    // Written by the test and read on a server thread, hence atomic.
    std::atomic<bool> flakyFails_{true};
    testsupport::Gate held_;
    testsupport::LoopbackServer server_;  // last: stopped before the gate its route waits on goes away
};

// A probe server that can go away and come back on the same port while the checker polls it.
class RestartableProbeServer {
public:
    ~RestartableProbeServer() { Stop(); }
    bool Start() {
        // Every start builds a new server object with its route; only the port number carries over
        // from one run to the next.
        server_ = std::make_unique<httplib::Server>();
        // Each connection carries a single request, so a poll after a restart has to connect anew.
        server_->set_keep_alive_max_count(1);
        server_->Get("/health", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        if (port_ == 0) {
            // The first start takes any free port and keeps it. Later starts bind that same port,
            // so an address handed out earlier stays valid.
            port_ = server_->bind_to_any_port("127.0.0.1");
        } else if (!server_->bind_to_port("127.0.0.1", port_)) {
            return false;
        }
        // Binding to any port reports failure with a negative number.
        if (port_ <= 0) return false;
        // The port is bound before the thread starts, so url() is correct as soon as Start
        // returns. Listening blocks, which is why it has a thread of its own.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits for the listening loop: a stop that came before it could be missed, and the join
        // in Stop would then not return.
        return testsupport::WaitUntil([this] { return server_->is_running(); });
    }
    void Stop() {
        // Makes Stop harmless before the first start and when repeated, as happens when the
        // destructor follows a test's own call.
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/health"; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(InternetCheckerTest, RegisteredFirstItReportsEachChangeOnceAsTheProbeServerStopsAndStarts) {
    RestartableProbeServer probe;
    // Started and stopped once only to obtain a port, which then refuses connections until the
    // probe starts again.
    ASSERT_TRUE(probe.Start());
    const std::string url = probe.url();
    probe.Stop();  // offline from the start

    Listen();
    InternetChecker::SetDefaultUrlsToPing({url});
    GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
    InternetChecker::RegisterForInternetConnectivityCallbacks();  // before the checker's first frame
    ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
    // The checker begins with the connection taken as available, so a failing first pass is
    // already a change and is reported.
    EXPECT_EQ(heard, std::vector<bool>{false}) << "one report, at the end of the first pass";
    // Passes are a second apart, so three seconds leave room for several more.
    Seconds(3.0);
    EXPECT_EQ(heard, std::vector<bool>{false}) << "later failing passes are no change";

    ASSERT_TRUE(probe.Start()) << "the port could not be bound again";
    ASSERT_TRUE(StepUntil([&] { return heard.size() >= 2; }));
    Seconds(3.0);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    probe.Stop();
    ASSERT_TRUE(StepUntil([&] { return heard.size() >= 3; }));
    Seconds(3.0);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    InternetChecker::UnRegisterForInternetConnectivityCallbacks();
}

TEST_F(InternetCheckerTest, AnsweringFirstAddressMakesOneRequestPerPassAndTheNextPassWaitsASecond) {
    MakeChecker({"/up", "/down"});
    InternetChecker::RegisterForInternetConnectivityCallbacks();
    ASSERT_TRUE(StepUntil([&] { return Requests("/up") == 1; }));
    // The request is counted before its answer is handled. This lets the pass end, because the
    // one-second pause runs from there and not from the request.
    ASSERT_TRUE(StepUntilQuiet());

    Seconds(0.9);
    EXPECT_EQ(Requests("/up"), 1) << "the next pass starts one second after this one ended";
    ASSERT_TRUE(StepUntil([&] { return Requests("/up") == 2; }));
    EXPECT_EQ(Requests("/down"), 0) << "a pass ends at the first address that answers";
    EXPECT_TRUE(InternetChecker::IsInternetAvailable());
}

TEST_F(InternetCheckerTest, FailingFirstAddressFallsThroughToTheNext) {
    // Nothing listens on this port, so the connection fails without any HTTP status, unlike the
    // 503 of the other case.
    const std::string refused = "http://127.0.0.1:" + std::to_string(testsupport::LoopbackServer::ClosedPort()) + "/";
    struct Case {
        const char* name;
        std::string first;
    };
    for (const Case& c : {Case{"error status", "/down"}, Case{"connection refused", refused}}) {
        SCOPED_TRACE(c.name);
        // The server keeps counting across both cases: the first goes from 0 to 1, the second from
        // 1 to 2.
        const int upBefore = Requests("/up");
        // Subscribes again in each case, because destroying the checker at the end of the previous
        // one dropped its subscribers.
        Listen();
        InternetChecker* checker = MakeChecker({c.first, "/up"});
        InternetChecker::RegisterForInternetConnectivityCallbacks();
        ASSERT_TRUE(StepUntil([&] { return Requests("/up") == upBefore + 1; }));
        ASSERT_TRUE(StepUntilQuiet());
        EXPECT_TRUE(InternetChecker::IsInternetAvailable());
        EXPECT_TRUE(heard.empty()) << "available before and after: nothing to report";
        InternetChecker::UnRegisterForInternetConnectivityCallbacks();
        Object::Destroy(checker->gameObject());
        Frames(1);
        heard.clear();
    }
}

TEST_F(InternetCheckerTest, TimedOutRequestCountsAsAFailure) {
    TitleDataManager::InternetTimeOutSeconds = 1.5f;  // a whole second once truncated
    MakeChecker({"/held", "/up"});
    InternetChecker::RegisterForInternetConnectivityCallbacks();
    // The held path never answers here, so a request to the second address proves that the
    // time-out ended the first.
    ASSERT_TRUE(StepUntil([&] { return Requests("/up") == 1; })) << "the held request never timed out";
    EXPECT_EQ(Requests("/held"), 1);
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_TRUE(InternetChecker::IsInternetAvailable());
}

TEST_F(InternetCheckerTest, ChangeIsReportedOnceAndUnregisteringKeepsTheLastResult) {
    Listen();
    MakeChecker({"/flaky"});
    // This component answers from the poll's result rather than from the platform's own network
    // state.
    NetworkProbe* manager = GameObject::Create("Manager")->AddComponent<NetworkProbe>();
    InternetChecker::RegisterForInternetConnectivityCallbacks();
    ASSERT_TRUE(StepUntil([&] { return Requests("/flaky") >= 3; }));
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(heard, std::vector<bool>{false}) << "three failing passes, one change";
    EXPECT_FALSE(manager->IsInternetAvailable()) << "the platform has a network, the poll says offline";

    InternetChecker::UnRegisterForInternetConnectivityCallbacks();
    flakyFails_ = false;
    const int before = Requests("/flaky");
    Seconds(3.0);
    EXPECT_EQ(Requests("/flaky"), before) << "no poll after unregistering";
    // The path would now answer successfully, but with no poll running nobody has asked, so the
    // old result stands.
    EXPECT_FALSE(InternetChecker::IsInternetAvailable());

    InternetChecker::RegisterForInternetConnectivityCallbacks();
    ASSERT_TRUE(StepUntil([] { return InternetChecker::IsInternetAvailable(); }));
    ASSERT_TRUE(StepUntilQuiet());
    // The kept result is what makes the recovery a change. Had unregistering gone back to
    // available, the first good pass would report nothing and the list would still hold one entry.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(InternetCheckerTest, UnregisteringMidRequestStopsAtOnceAndReportsNothing) {
    Listen();
    MakeChecker({"/held"});
    InternetChecker::RegisterForInternetConnectivityCallbacks();
    ASSERT_TRUE(StepUntil([&] { return Requests("/held") == 1; }));
    InternetChecker::UnRegisterForInternetConnectivityCallbacks();
    // The server now does answer, which checks that a late reply to an aborted request is ignored.
    held_.Open();
    ASSERT_TRUE(StepUntilQuiet());
    // Longer than the pause between passes, so a poll that had survived would send a second
    // request.
    Seconds(2.0);
    EXPECT_EQ(Requests("/held"), 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(InternetChecker::IsInternetAvailable()) << "the aborted request changed nothing";
}

TEST_F(InternetCheckerTest, OnlyTheSharedInstancesDestructionDropsTheSubscribers) {
    InternetChecker* checker = MakeChecker({"/up"});
    Listen();
    Debug::ScopedCapture log;
    GameObject* duplicateHost = GameObject::Create("LaterChecker");
    duplicateHost->AddComponent<InternetChecker>();
    Frames(1);
    EXPECT_EQ(log.CountContaining(LogType::Error, "Another instance of InternetChecker already exist!"), 1u);
    EXPECT_EQ(InternetChecker::OnInternetStatusUpdated.Count(), 1u) << "the removed duplicate drops nothing";

    Object::Destroy(checker);
    Frames(1);
    EXPECT_EQ(InternetChecker::OnInternetStatusUpdated.Count(), 0u);
    EXPECT_FALSE(InternetChecker::IsInternetAvailable()) << "no checker, no internet";
}

TEST_F(InternetCheckerTest, RegisteringWithoutACheckerIsOneErrorLine) {
    Debug::ScopedCapture log;
    InternetChecker::RegisterForInternetConnectivityCallbacks();
    InternetChecker::UnRegisterForInternetConnectivityCallbacks();
    // Registering logs the error; unregistering without a checker is silent.
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
}

TEST_F(InternetCheckerTest, AddressesComeFromTheSettingWithTwoPublicHomePagesBuiltIn) {
    // Drops any addresses set so far, so that the built-in ones are read.
    InternetChecker::ResetForTests();
    ASSERT_EQ(InternetChecker::DefaultUrlsToPing().size(), 2u);
    for (const auto& url : InternetChecker::DefaultUrlsToPing()) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;

    InternetChecker* checker = MakeChecker({"/health"});
    EXPECT_EQ(checker->GetUrlsToPing(), std::vector<std::string>{server_.url("/health")});
}

// The limits have to be applied before the conversion to int, which is undefined for NaN and for
// values out of range. 2.9 becomes 2, 0.99 would become 0 and is raised to 1, NaN gives 1, and
// 1e20 gives the largest int.
TEST(InternetCheckerTimeout, ProbeTimeOutIsTruncatedToWholeSecondsAndNeverBelowOne) {
    struct Case {
        float seconds;
        int expected;
    };
    for (const Case& c :
         {Case{3.0f, 3}, Case{2.9f, 2}, Case{1.0f, 1}, Case{0.99f, 1}, Case{0.0f, 1}, Case{-2.0f, 1},
          Case{std::numeric_limits<float>::quiet_NaN(), 1}, Case{1e20f, std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(c.seconds);
        TitleDataManager::InternetTimeOutSeconds = c.seconds;
        EXPECT_EQ(InternetChecker::PingTimeoutSeconds(), c.expected);
    }
    // This test runs without the fixture, so it restores the static time-out itself.
    TitleDataManager::ResetForTests();
}

}  // namespace
}  // namespace frameworktest
