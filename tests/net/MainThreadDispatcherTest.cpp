// The main-thread queue: order, any-thread posting, waking a sleeping loop, and the frame that drains it.
#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/WakeSignal.h"
#include "platform/net/MainThreadDispatcher.h"

namespace engine {
namespace {

// Posts actions to the main-thread queue and steps runtime frames by hand, so each test decides
// when the queue drains. The fixture installs the dispatcher from the test's own thread, which is
// why that thread counts as the main one in the checks. Queue, runtime and wake signal are shared
// by the whole process, so SetUp and TearDown both reset them around each test.
class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        MainThreadDispatcher::Install();
        Runtime::Get().StepFrames(1);
        // Cleared last, after the install and the first frame, so that a wake raised during setup
        // cannot satisfy a later WaitFor.
        WakeSignal::Clear();
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        WakeSignal::Clear();
        // The clock is a member of the fixture, so the global pointer to it has to be dropped
        // before the fixture is destroyed.
        SetActiveClock(nullptr);
    }
    VirtualClock clock_;
};

TEST_F(MainThreadDispatcherTest, PostsFromManyThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                MainThreadDispatcher::Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    // No lock is needed: the posting threads don't touch seen, and the actions run
                    // one after another in the frame below.
                    seen[t].push_back(i);
                });
        });
    for (auto& thread : threads) thread.join();
    // No frame has run since the posts, so the count is exact: 4 threads times 200 posts is 800.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), static_cast<std::size_t>(kThreads * kEach));
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
    }
    EXPECT_TRUE(MainThreadDispatcher::IsMainThread());
}

TEST_F(MainThreadDispatcherTest, APostWakesTheLoopAndMakesAFrameDue) {
    EXPECT_FALSE(WakeSignal::WaitFor(0.0)) << "no wake pending at the start";
    auto& dispatcher = MainThreadDispatcher::Install();
    EXPECT_EQ(dispatcher.SecondsUntilDue(), std::numeric_limits<double>::infinity());
    bool ran = false;
    std::thread poster([&] { MainThreadDispatcher::Post([&] { ran = true; }); });
    EXPECT_TRUE(WakeSignal::WaitFor(5.0));
    poster.join();
    // Infinity stands for an empty queue and 0.0 for work that is due at once.
    EXPECT_EQ(dispatcher.SecondsUntilDue(), 0.0);
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());
    EXPECT_FALSE(ran) << "posts run in a frame, not in the waker";
    Runtime::Get().StepFrames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dispatcher.SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

TEST_F(MainThreadDispatcherTest, PostsMadeWhileDrainingRunNextFrameAndThrowingActionsAreContained) {
    std::vector<std::string> journal;
    MainThreadDispatcher::Post([&] {
        journal.push_back("first");
        // Runs during the first frame's drain, so its entry must be missing from the journal until
        // the second frame.
        MainThreadDispatcher::Post([&] { journal.push_back("posted while draining"); });
    });
    MainThreadDispatcher::Post([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::Post([&] { journal.push_back("after the throw"); });
    Debug::ScopedCapture capture;
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "after the throw"}));
    EXPECT_EQ(capture.Count(LogType::Exception), 1u);
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(journal.back(), "posted while draining");
}

TEST_F(MainThreadDispatcherTest, ResetDropsWhatIsQueued) {
    bool ran = false;
    MainThreadDispatcher::Post([&] { ran = true; });
    Runtime::Get().Reset();
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    // A frame after the reset shows that the action is really gone, not just uncounted.
    Runtime::Get().StepFrames(1);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
