// The app's start-up: the frame rate by device memory, one start-up login per process however many
// initialisers the scenes hold, the initialised flag as the event's handlers see it; and the app manager:
// the crash reporter's set-up, the content-bundle initialisation started once by the first catalog event,
// update checks that wait for it, and the review-popup analytics event.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <httplib.h>

#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "catalog/CatalogManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/services/ContentSystem.h"
#include "platform/services/LocalAnalytics.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/LoopbackServer.h"

namespace frameworktest {
namespace {

using namespace engine;

// The helpers hand each component its own new object, so a test decides the order, or leaves the
// login manager out. Nothing here removes an initialiser again: those added in a loop or a later
// step join the earlier ones.
class InitializorTest : public FrameworkFixture {
protected:
    LoginManager* AddLoginManager() { return GameObject::Create("LoginManager")->AddComponent<LoginManager>(); }
    void AddInitializor(const std::string& name = "Initializor") {
        GameObject::Create(name)->AddComponent<Initializor>();
    }
};

// The rule switches at exactly 2048 MB: 2047 gives the low rate of 30, while 2048 gives the
// screen's refresh rate. A size of 0 falls on the low side too.
TEST_F(InitializorTest, TargetFrameRateFollowsSystemMemory) {
    AddLoginManager();
    // A refresh rate of 75 differs from the low rate of 30, so each expected value points to one
    // branch.
    Screen::SetRefreshRate(75);
    struct Case {
        int memoryMegabytes;
        int expectedRate;
    };
    for (const Case& c : {Case{1536, 30}, Case{2047, 30}, Case{2048, 75}, Case{16384, 75}, Case{0, 30}}) {
        SCOPED_TRACE(c.memoryMegabytes);
        SystemInfo::OverrideSystemMemorySize(c.memoryMegabytes);
        // Clears the rate the previous case left. Without this the 2047 MB case, which expects 30
        // just as the 1536 MB case before it does, would pass even if its initialiser did nothing.
        Application::SetTargetFrameRate(-1);
        AddInitializor();
        Frames(1);
        EXPECT_EQ(Application::TargetFrameRate(), c.expectedRate);
    }
}

// A positive override wins in both directions: 90 on a 1024 MB device and 24 on a 16384 MB one.
// Zero and negative values count as none given, so -5 with 1024 MB falls back to 30.
TEST_F(InitializorTest, CommandLineRateOverridesTheMemoryRuleUntilDropped) {
    AddLoginManager();
    Screen::SetRefreshRate(75);
    struct Case {
        int memoryMegabytes;
        int overrideRate;  // 0: none given
        int expectedRate;
    };
    for (const Case& c : {Case{1024, 90, 90}, Case{16384, 24, 24}, Case{16384, 0, 75}, Case{1024, -5, 30}}) {
        SCOPED_TRACE(testing::Message() << c.memoryMegabytes << " MB, override " << c.overrideRate);
        SystemInfo::OverrideSystemMemorySize(c.memoryMegabytes);
        Initializor::SetFrameRateOverride(c.overrideRate);
        Application::SetTargetFrameRate(-1);
        AddInitializor();
        Frames(1);
        EXPECT_EQ(Application::TargetFrameRate(), c.expectedRate);
    }
    // The override is static and belongs to no single initialiser, so the loop's last value of -5
    // is cleared here.
    Initializor::SetFrameRateOverride(0);
}

TEST_F(InitializorTest, StartUpLoginRaisesTheEventOnceWithTheFlagStillClearInside) {
    AddLoginManager();
    std::vector<bool> seenInside;
    // Records the flag as a handler reads it during the event. The flag is set only after the
    // handlers have run, so code that reacts to the event cannot use IsInitialized() to learn that
    // start-up is done.
    Initializor::OnInitialized.Add([&] { seenInside.push_back(Initializor::IsInitialized()); });

    AddInitializor("First");
    // The flag is still false when this second initialiser arrives. A guard on that flag alone
    // would let it start another login and raise the event twice.
    AddInitializor("SameFrame");
    Frames(1);
    EXPECT_FALSE(Initializor::IsInitialized()) << "the login ends in a later frame";
    Frames(2);
    // An assertion that stops the test, because the next check reads element 0.
    ASSERT_EQ(seenInside.size(), 1u);
    EXPECT_FALSE(seenInside[0]);
    EXPECT_TRUE(Initializor::IsInitialized());

    // A later scene's initialiser sets the frame rate again and logs in no more.
    Application::SetTargetFrameRate(-1);
    AddInitializor("LaterScene");
    Frames(3);
    EXPECT_EQ(seenInside.size(), 1u);
    // The rate itself depends on the memory size, which this test does not set, so it only checks
    // that the -1 was replaced.
    EXPECT_NE(Application::TargetFrameRate(), -1);
}

// A start without a login manager must not use up the one login of the process. If it did, the
// later initialiser would find the login already claimed and the flag would stay false.
TEST_F(InitializorTest, WithoutALoginManagerItLogsAndStaysUninitialised) {
    Debug::ScopedCapture log;
    AddInitializor();
    Frames(3);
    EXPECT_FALSE(Initializor::IsInitialized());
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    // The scene is fixed: the next initialiser can still start the login.
    AddLoginManager();
    AddInitializor("Retry");
    Frames(3);
    EXPECT_TRUE(Initializor::IsInitialized());
}

// The first manager keeps the shared slot and moves to the persistent scene. A call to Login
// during a running attempt joins that attempt: its callback is queued, and all run in call order
// when it ends.
TEST_F(InitializorTest, LoginQueuesCallersOfARunningAttemptAndKeepsOneManager) {
    LoginManager* login = AddLoginManager();
    LoginManager* duplicate = GameObject::Create("LaterLoginManager")->AddComponent<LoginManager>();
    (void)duplicate;
    EXPECT_EQ(LoginManager::SharedManager(), login);
    EXPECT_TRUE(login->gameObject()->scene().IsPersistent());
    // The later copy is gone only after a frame has passed, so the lookup by name comes after this
    // step.
    Frames(1);
    EXPECT_EQ(GameObject::Find("LaterLoginManager"), nullptr) << "the later copy destroys its own object";

    std::vector<int> order;
    login->Login([&] { order.push_back(1); });
    login->Login([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(3);
    EXPECT_EQ(order.size(), 2u) << "each queued callback runs once";
}

TEST_F(InitializorTest, TitleDataManagerTakesTheStartUpSignalOnce) {
    AddLoginManager();
    TitleDataManager* titleData = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
    AddInitializor();
    Frames(1);
    // Counted after one frame, while the login is still running: the title data manager is
    // subscribed but has not been called.
    EXPECT_EQ(Initializor::OnInitialized.Count(), 1u);
    EXPECT_FALSE(titleData->hasInitialized);
    Frames(2);
    EXPECT_TRUE(titleData->hasInitialized);
    EXPECT_EQ(Initializor::OnInitialized.Count(), 0u) << "it removes itself on the first call";
    EXPECT_EQ(titleData->GetCacheFileName(), "cache_title_data.json");
    EXPECT_FLOAT_EQ(TitleDataManager::InternetTimeOutSeconds, 3.0f);
}

// The app manager against a content server on loopback whose first catalog answer can be held.
class QXManagerTest : public FrameworkFixture {
protected:
    // The route is in place before the server starts, and the content system gets its address only
    // after a successful start, since the address comes from the running server.
    void SetUp() override {
        FrameworkFixture::SetUp();
        server_.server().Get("/content/catalog.json", [this](const httplib::Request&, httplib::Response& response) {
            // The counter is raised for every request, but only the first can block. Later
            // requests are answered at once even while the gate is closed.
            if (++catalogAnswers_ == 1 && holdFirstAnswer_) firstAnswer_.Wait();
            response.set_content(R"({"version":"1","bundles":{},"keys":{}})", "application/json");
        });
        ASSERT_TRUE(server_.Start());
        ContentSystem::SetBaseUrl(server_.url("/content"));
    }
    void TearDown() override {
        // The gate opens before the server stops, so a route still waiting on it can return. This
        // matters when a test fails before it opens the gate itself.
        firstAnswer_.Open();
        server_.Stop();
        ContentSystem::SetBaseUrl("");
        FrameworkFixture::TearDown();
    }

    // The loading scene's order: the catalog manager wakes before the app manager.
    void WakeManagers() {
        catalog = GameObject::Create("CatalogManager")->AddComponent<CatalogManager>();
        manager = GameObject::Create("QXManager")->AddComponent<QXManager>();
    }
    // A request counts on arrival, not when it is answered: the number is already 1 while the
    // first answer is held.
    int CatalogRequests() const { return server_.RequestCount("/content/catalog.json"); }

    CatalogManager* catalog = nullptr;
    QXManager* manager = nullptr;
    // Read on a server thread without a lock, so a test sets it before anything requests the
    // catalog.
    bool holdFirstAnswer_ = false;
    testsupport::Gate firstAnswer_;
    // Atomic because the route raises it on the server's threads.
    std::atomic<int> catalogAnswers_{0};
    testsupport::LoopbackServer server_;  // last: stopped before the gate its route waits on goes away
};

TEST_F(QXManagerTest, CrashReporterIsSwitchedOnWhenItsDependenciesAreAvailable) {
    WakeManagers();
    // Looks for an exact pair of method and argument anywhere in the record, so the order of the
    // calls is not checked.
    auto recorded = [](const std::string& method, const std::string& argument) {
        for (const auto& call : CrashReporter::Recorded())
            if (call.method == method && call.argument == argument) return true;
        return false;
    };
    // The dependency check is recorded while the manager wakes. Collection is switched on only
    // once the answer to it arrives, within the next two frames.
    EXPECT_TRUE(recorded("CheckAndFixDependencies", ""));
    EXPECT_FALSE(recorded("SetCrashCollectionEnabled", "true")) << "the answer comes in a later frame";
    Frames(2);
    EXPECT_TRUE(recorded("SetCrashCollectionEnabled", "true"));
    EXPECT_TRUE(recorded("ReportUncaughtExceptionsAsFatal", "false"));
}

TEST_F(QXManagerTest, FirstCatalogEventStartsTheContentInitialisationExactlyOnce) {
    WakeManagers();
    EXPECT_EQ(catalog->OnDataFetched.Count(), 1u);
    catalog->OnDataFetched.Invoke();  // the first load, from the backend or the cache
    catalog->OnDataFetched.Invoke();
    // Two separate states: this one is true as soon as the initialisation has been started, while
    // AreAddressablesInitialized() turns true only when it has finished.
    EXPECT_TRUE(QXManager::HasInitializedAddressables());
    EXPECT_EQ(catalog->OnDataFetched.Count(), 0u) << "it leaves the event after the first call";
    ASSERT_TRUE(StepUntil([&] { return manager->AreAddressablesInitialized(); }));
    EXPECT_TRUE(ContentSystem::IsInitialized());
    // Lets all outstanding work end before counting, so a second request caused by the repeated
    // event would show up.
    StepUntilQuiet();
    EXPECT_EQ(CatalogRequests(), 1);

    // Later loads only run update checks.
    auto check = manager->UpdateAddressablesCatalog();
    ASSERT_TRUE(StepUntil([&] { return !check->IsRunning(); }));
    // One request from the initialisation plus one from the check makes 2.
    EXPECT_EQ(CatalogRequests(), 2);
}

TEST_F(QXManagerTest, UpdateChecksBeforeTheSystemIsReadyWaitAndEachRunsOnce) {
    holdFirstAnswer_ = true;
    WakeManagers();
    catalog->OnDataFetched.Invoke();
    auto first = manager->UpdateAddressablesCatalog();
    auto second = manager->UpdateAddressablesCatalog();
    // The initialisation's request must have reached the server first; otherwise the quiet frames
    // that follow would prove nothing about the waiting checks.
    ASSERT_TRUE(StepUntil([&] { return CatalogRequests() == 1; }));
    Frames(30);
    EXPECT_EQ(CatalogRequests(), 1) << "the checks wait for the initialisation";
    EXPECT_TRUE(first->IsRunning());

    firstAnswer_.Open();
    ASSERT_TRUE(StepUntil([&] { return !first->IsRunning() && !second->IsRunning(); }));
    StepUntilQuiet();
    // One held initialisation request and one for each of the two waiting checks: 1 + 2 = 3. The
    // checks are not merged into one.
    EXPECT_EQ(CatalogRequests(), 3);
}

TEST_F(QXManagerTest, FailedInitialisationStillReleasesTheWaitingChecks) {
    // No route serves this path, so the catalog request fails.
    ContentSystem::SetBaseUrl(server_.url("/nothing-here"));
    WakeManagers();
    catalog->OnDataFetched.Invoke();
    auto check = manager->UpdateAddressablesCatalog();
    // Here AreAddressablesInitialized() means finished, not succeeded. Waiting for success instead
    // would leave the check running for ever after a failure; ContentSystem::IsInitialized() tells
    // the two apart.
    ASSERT_TRUE(StepUntil([&] { return manager->AreAddressablesInitialized() && !check->IsRunning(); }));
    EXPECT_FALSE(ContentSystem::IsInitialized());
}

TEST_F(QXManagerTest, DuplicateSubscribesToNothingAndOnlyTheSharedInstanceUnsubscribes) {
    WakeManagers();
    Debug::ScopedCapture log;
    GameObject::Create("LaterQXManager")->AddComponent<QXManager>();
    Frames(1);
    EXPECT_EQ(log.CountContaining(LogType::Error, "Another instance of QXManager already exist!"), 1u) << log.Text();
    // Still exactly one subscription: the duplicate added none, and its removal did not take away
    // the shared instance's.
    EXPECT_EQ(catalog->OnDataFetched.Count(), 1u);

    Object::Destroy(manager);
    Frames(1);
    EXPECT_EQ(catalog->OnDataFetched.Count(), 0u);
}

TEST_F(QXManagerTest, ReviewPopupChoiceSendsOneEventWithItsActionOnly) {
    // Events wait for the account record; with one, the choice goes out at once.
    PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
    // A static call that works with no app manager awake.
    QXManager::UserReviewPopupMixPanelEvents("User Review Popup", "Need's Work");
    // The pointer form of the cast yields null when the default client is of another type, which
    // the assertion turns into a plain test failure.
    auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default());
    ASSERT_NE(local, nullptr);
    ASSERT_EQ(local->Recorded().size(), 1u);
    const auto& record = local->Recorded()[0];
    EXPECT_EQ(record["event"], "User Review Popup");
    EXPECT_EQ(record["properties"]["Action Performed"], "Need's Work") << record.dump();
}

}  // namespace
}  // namespace frameworktest
