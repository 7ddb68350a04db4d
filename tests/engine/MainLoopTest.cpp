// The main loop: when it ticks and when it sleeps, headless stepping on the virtual clock, waking the
// sleeping main thread from another thread, and pacing virtual time against real time.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts its frames; optionally asks the app to quit in a given one.
class Ticker : public Behaviour {
public:
    int updates = 0;
    // The default of -1 means no quit is ever asked for: updates is already 1 or more when it is
    // compared.
    int quitOnUpdate = -1;
    int quitCode = 0;
    // Set only by the quit callback, so tests can tell a quit that was merely requested from one
    // that was carried out.
    bool sawQuit = false;

protected:
    void Update() override {
        // Counting comes before the comparison, so quitOnUpdate is one-based: 5 asks for the quit
        // during the fifth Update.
        ++updates;
        if (updates == quitOnUpdate) Application::Quit(quitCode);
    }
    void OnApplicationQuit() override { sawQuit = true; }
};

// An Update that only watches for input, as a back-key handler does.
class InputWatcher : public Ticker {
protected:
    // The counting Update is inherited from Ticker, so a test can see that this component still
    // updates in frames that run for other reasons.
    void Awake() override { UpdateOnlyOnInput(); }
};

// Notes the clock reading when it is destroyed.
class DestroyWatch : public Behaviour {
public:
    // Null means nothing is recorded. Otherwise the double belongs to the caller and must outlive
    // this component, because OnDestroy writes through the pointer.
    double* destroyedAt = nullptr;

protected:
    void OnDestroy() override {
        if (destroyedAt) *destroyedAt = ActiveClock().MonotonicSeconds();
    }
};

// The app-wide managers' kinds of timer: a repeating delayed call (refresh periods) and a routine that
// waits between passes (connectivity polling). Each notes the clock reading when it fires.
class Timers : public ScriptBehaviour {
public:
    std::vector<double> refreshes;
    std::vector<double> polls;

    void Refresh() { refreshes.push_back(ActiveClock().MonotonicSeconds()); }
    // Runs until its owner stops it. Each wait starts only when the previous pass has resumed, so
    // any lateness of a pass carries over into all later ones. The period is taken by value, which
    // keeps it in the coroutine's own frame after the call has returned.
    Routine Poll(float seconds) {
        for (;;) {
            co_await WaitForSeconds(seconds);
            polls.push_back(ActiveClock().MonotonicSeconds());
        }
    }
};

// InvokeRepeating finds Refresh by this string, so it has to be registered before a test runs;
// initialising a namespace-scope constant does that once. Poll needs no entry, since it is started
// through a direct call.
const bool timersRegistered = MethodRegistry::Register<Timers>("Refresh", &Timers::Refresh);

// Gives each test a fresh data directory, its own virtual clock and the default waiter and waker.
// Much of what it touches is static and shared by the whole process, so both SetUp and TearDown
// put it back.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing X characters in place, which is why the pattern is a
        // mutable string and holds the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "zorla-mainloop-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::ResetRegistry::RunAll();
        Application::SetPersistentDataPath(dir_);
        SetActiveClock(&clock_);
        // An empty function stands for the default behaviour. Clearing the signal as well matters
        // because a wake is kept until someone waits, and one left by an earlier test would end
        // this test's first wait at once.
        MainLoop::SetWaiter({});
        WakeSignal::SetWaker({});
        WakeSignal::Clear();
    }
    void TearDown() override {
        // Runs while the virtual clock is still active, so a component destroyed here that reads
        // ActiveClock() gets this test's time.
        engine::ResetRegistry::RunAll();
        MainLoop::SetWaiter({});
        WakeSignal::SetWaker({});
        WakeSignal::Clear();
        while (RealTimePacing::Active()) RealTimePacing::End();
        // The clock is a member of the fixture and dies with it, so it must not stay installed
        // past this point.
        SetActiveClock(nullptr);
        Preferences::ReloadForTests();
        // With an error code, remove_all reports a file system failure here instead of throwing,
        // so a failed clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the real-time loop on the virtual clock: the waiter lets the asked-for time pass, and asks the
    // app to quit once `quitAfter` seconds have gone by. Returns the exit code.
    int RunRealtimeFor(double quitAfter, int quitCode = 0) {
        // While the loop sleeps, this waiter is what moves the clock, so a run of many virtual
        // seconds takes hardly any real time. The quit is requested during a wait rather than in a
        // frame, so work that falls due exactly at quitAfter has not run yet.
        MainLoop::SetWaiter([this, quitAfter, quitCode](double seconds) {
            sleeps_.push_back(seconds);
            clock_.Advance(seconds);
            // Many small sleeps add up with rounding error. Without the tolerance, fifty sleeps of
            // 0.02 s could end a hair below 1.0 and cost one more wait.
            if (clock_.MonotonicSeconds() >= quitAfter - 1e-9) Application::Quit(quitCode);
        });
        return MainLoop::RunRealtime();
    }

    fs::path dir_;
    VirtualClock clock_;
    // The length of each wait the loop asked for, in order, so tests can check how it slept as
    // well as what it ran.
    std::vector<double> sleeps_;
};

// ---------------------------------------------------------------- WakeSignal

TEST_F(MainLoopTest, WakeFromAnotherThreadEndsTheWait) {
    std::atomic<bool> sent{false};
    // The thread may send its wake before or after the main thread starts to wait. Both orders
    // pass, because an early wake is kept for the next wait.
    std::thread waker([&] {
        sent = true;
        WakeSignal::Wake();
    });
    // Far longer than the test may take: returning true means the wake, not the time-out, ended it.
    const bool woken = WakeSignal::WaitFor(120.0);
    // The join has to come before the locals captured by reference go out of scope, and destroying
    // a thread that was not joined would end the program.
    waker.join();
    EXPECT_TRUE(woken);
    EXPECT_TRUE(sent);
}

TEST_F(MainLoopTest, WakeBeforeTheWaitIsKeptAndCountsOnce) {
    WakeSignal::Wake();
    WakeSignal::Wake();
    EXPECT_TRUE(WakeSignal::WaitFor(120.0));
    // A wait of zero seconds only looks at the signal, so it shows that the wait above used up
    // both wakes.
    EXPECT_FALSE(WakeSignal::WaitFor(0.0)) << "two wakes before one wait count once";
    EXPECT_FALSE(WakeSignal::WaitFor(0.001)) << "a time-out is not a wake";
}

TEST_F(MainLoopTest, InstalledWakerReplacesTheDefault) {
    int calls = 0;
    // The waker runs inside Wake() on the calling thread, so a plain int is enough and can be
    // checked straight after the call.
    WakeSignal::SetWaker([&] { ++calls; });
    WakeSignal::Wake();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(WakeSignal::WaitFor(0.0)) << "with a waker installed the default wait is not signalled";

    // Removing the waker brings the default signal back: the next wake leaves calls at 1 and
    // satisfies a wait instead.
    WakeSignal::SetWaker({});
    WakeSignal::Wake();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(WakeSignal::WaitFor(0.0));
}

// ---------------------------------------------------------------- headless stepping

struct StepCase {
    // Zero or a negative value means no rate was chosen, and the expected rate is then 60.
    int targetFps;
    double seconds;
    int frames;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in StepCase's
// namespace to be used in failure messages.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << "fps " << c.targetFps << ", wait " << c.seconds << " s -> " << c.frames << " frames";
}

class StepVirtualTest : public MainLoopTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepVirtualTest, RunsWholeFramesAtTheTargetRate) {
    const StepCase c = GetParam();
    Application::SetTargetFrameRate(c.targetFps);
    auto* ticker = GameObject::Create("Ticking")->AddComponent<Ticker>();
    Runtime::Get().Step();  // Start
    // The baselines are taken after the first step, so the frame that starts the ticker is not
    // counted as one of StepVirtual's.
    const int framesBefore = Runtime::Get().FrameCount();
    const int updatesBefore = ticker->updates;
    const double clockBefore = clock_.MonotonicSeconds();

    EXPECT_EQ(MainLoop::StepVirtual(c.seconds), c.frames);

    const double fps = c.targetFps > 0 ? c.targetFps : 60;
    EXPECT_EQ(Runtime::Get().FrameCount() - framesBefore, c.frames);
    EXPECT_EQ(ticker->updates - updatesBefore, c.frames);
    // The clock moves by whole frames, not by the time asked for: a request for 0.01 s at 60 fps
    // runs one frame and advances it by about 0.0167 s.
    EXPECT_NEAR(clock_.MonotonicSeconds() - clockBefore, c.frames / fps, 1e-9);
}

// Besides exact multiples such as 24 fps for 2.5 s, which gives 60 frames, the cases cover less
// than one frame, zero and negative times, and the two unset rates: 0 fps for 0.1 s falls back to
// 60 and gives 6.
INSTANTIATE_TEST_SUITE_P(Cases, StepVirtualTest,
                         ::testing::Values(StepCase{60, 1.0, 60}, StepCase{30, 1.0, 30}, StepCase{60, 0.5, 30},
                                           StepCase{24, 2.5, 60}, StepCase{60, 0.01, 1}, StepCase{60, 0.0, 0},
                                           StepCase{60, -1.0, 0}, StepCase{-1, 1.0, 60}, StepCase{0, 0.1, 6}));

// Unlike the real-time loop, headless stepping runs every frame it is asked for, even when no
// object needs one.
TEST_F(MainLoopTest, StepVirtualRunsFramesWhenNothingIsDue) {
    GameObject::Create("Still");
    EXPECT_EQ(MainLoop::StepVirtualFrames(5), 5);
    EXPECT_EQ(Runtime::Get().FrameCount(), 5);
    EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(MainLoopTest, StepVirtualNeedsAVirtualClock) {
    // With no clock installed the active one is not virtual, so stepping cannot move time. It
    // refuses with a single error and runs no frames at all.
    SetActiveClock(nullptr);
    Debug::ScopedCapture log;
    EXPECT_EQ(MainLoop::StepVirtualFrames(3), 0);
    EXPECT_EQ(Runtime::Get().FrameCount(), 0);
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
}

TEST_F(MainLoopTest, StepVirtualStopsAtAQuitRequestAndShutdownReturnsItsCode) {
    auto* ticker = GameObject::Create("Quitter")->AddComponent<Ticker>();
    ticker->quitOnUpdate = 5;
    ticker->quitCode = 3;
    // The frame that asks to quit is finished and counted, so 5 of the 100 frames run. The
    // component hears of the quit only from Shutdown, which also hands back the code.
    EXPECT_EQ(MainLoop::StepVirtualFrames(100), 5);
    EXPECT_FALSE(ticker->sawQuit);
    EXPECT_EQ(MainLoop::Shutdown(), 3);
    EXPECT_TRUE(ticker->sawQuit);
}

// ---------------------------------------------------------------- when the runtime needs frames

TEST_F(MainLoopTest, NeedsFramesOnlyWhileAPerFrameComponentIsActive) {
    GameObject* root = GameObject::Create("Root");
    GameObject::Create("Child")->transform()->SetParent(root->transform());
    Runtime& runtime = Runtime::Get();
    runtime.Step();
    EXPECT_FALSE(runtime.NeedsFrameNow()) << "plain objects need no frames";
    // Infinity says that no timer is pending, so the loop has no due time of its own to wake for.
    EXPECT_TRUE(std::isinf(runtime.SecondsUntilDue()));

    auto* ticker = GameObject::Create("Ticking")->AddComponent<Ticker>();
    EXPECT_TRUE(runtime.NeedsFrameNow());
    MainLoop::StepVirtualFrames(3);
    EXPECT_TRUE(runtime.NeedsFrameNow()) << "an enabled Update keeps frames coming";

    ticker->SetEnabled(false);
    // One frame runs after each change before the question is asked again, so the answer reflects
    // the new state and not a frame still owed from before.
    MainLoop::StepVirtualFrames(1);
    EXPECT_FALSE(runtime.NeedsFrameNow()) << "a disabled component needs no frames";

    ticker->SetEnabled(true);
    MainLoop::StepVirtualFrames(1);
    EXPECT_TRUE(runtime.NeedsFrameNow());
    ticker->gameObject()->SetActive(false);
    MainLoop::StepVirtualFrames(1);
    EXPECT_FALSE(runtime.NeedsFrameNow()) << "nor does one on an inactive object";

    auto* watcher = GameObject::Create("Watching")->AddComponent<InputWatcher>();
    MainLoop::StepVirtualFrames(2);  // until the base FixedUpdate has opted out
    EXPECT_EQ(watcher->updates, 2) << "it still updates in every frame that runs";
    EXPECT_FALSE(runtime.NeedsFrameNow()) << "an Update that waits for input keeps no frames coming";
    runtime.RequestFrame();  // what arriving input does
    EXPECT_TRUE(runtime.NeedsFrameNow());
}

// ---------------------------------------------------------------- the real-time loop (on the virtual clock)

TEST_F(MainLoopTest, IdleLoopSleepsWithoutTicking) {
    GameObject::Create("Still");
    EXPECT_EQ(RunRealtimeFor(10.0, 4), 4);
    EXPECT_EQ(Runtime::Get().FrameCount(), 1) << "only the first frame runs while nothing needs one";
    ASSERT_FALSE(sleeps_.empty());
    for (double s : sleeps_) {
        EXPECT_GT(s, 0.0);
        EXPECT_LE(s, MainLoop::kMaxSleepSeconds);
    }
    // Ten seconds in at most eleven waits means an average of over 0.9 s a wait.
    EXPECT_LE(sleeps_.size(), 11u) << "an idle loop sleeps in long waits, not in a poll";
}

TEST_F(MainLoopTest, BusyLoopTicksAtTheTargetRateAndSleepsTheRest) {
    Application::SetTargetFrameRate(50);
    auto* ticker = GameObject::Create("Ticking")->AddComponent<Ticker>();
    EXPECT_EQ(RunRealtimeFor(1.0), 0);
    EXPECT_NEAR(Runtime::Get().FrameCount(), 50, 1);
    EXPECT_NEAR(ticker->updates, 50, 1);
    EXPECT_TRUE(ticker->sawQuit);
    // A frame at 50 fps lasts 0.02 s, and a longer sleep would miss the next one.
    for (double s : sleeps_) EXPECT_LE(s, 1.0 / 50 + 1e-9);
}

TEST_F(MainLoopTest, DelayedWorkInAnIdleLoopComesDueOnTime) {
    // Frame deltas are capped after a sleep; the loop must still keep frame time with the clock so a
    // delay set while idle ends when the clock says, not many seconds later.
    double destroyedAt = -1.0;
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<DestroyWatch>()->destroyedAt = &destroyedAt;
    Runtime::Get().Step();
    Object::Destroy(doomed, 5.0f);

    RunRealtimeFor(12.0);
    EXPECT_GE(destroyedAt, 5.0);
    // The object may go one frame late at most, which at 60 fps means by about 5.017 s.
    EXPECT_LE(destroyedAt, 5.0 + 1.0 / 60 + 1e-6);
    EXPECT_LT(Runtime::Get().FrameCount(), 100) << "waiting for a timer is not ticking at the frame rate";
}

TEST_F(MainLoopTest, TimersFireOnTimeAcrossALongIdleStretchWithoutEmptyFrames) {
    auto* timers = GameObject::Create("Managers")->AddComponent<Timers>();
    Runtime::Get().Step();
    timers->InvokeRepeating("Refresh", 60.0f, 60.0f);
    timers->StartCoroutine(timers->Poll(7.0f));

    // The clock reaches 600 inside the waiter, which asks to quit there, so the refresh due at 600
    // s does not run and nine remain.
    RunRealtimeFor(600.0);
    const double frame = 1.0 / 60;
    ASSERT_EQ(timers->refreshes.size(), 9u);  // at 60, 120, ... 540 s
    for (std::size_t i = 0; i < timers->refreshes.size(); ++i)
        EXPECT_NEAR(timers->refreshes[i], 60.0 * (i + 1), frame) << "refresh " << i;
    ASSERT_EQ(timers->polls.size(), 85u);  // at 7, 14, ... 595 s
    // The allowance grows with the index because Poll restarts its wait after each pass, while the
    // repeating call is held to one frame throughout.
    for (std::size_t i = 0; i < timers->polls.size(); ++i)
        EXPECT_NEAR(timers->polls[i], 7.0 * (i + 1), frame * (i + 1)) << "poll " << i;
    EXPECT_NEAR(timers->polls.back(), 595.0, 0.5) << "a wait after each pass drifts by at most a frame a pass";
    // That is 97 frames at most, the last 2 being slack, where ticking at 60 fps for 600 s would
    // take 36,000.
    EXPECT_LE(Runtime::Get().FrameCount(), 1 + 9 + 85 + 2) << "a frame for each timer and none in between";
}

TEST_F(MainLoopTest, QuitSavesPreferences) {
    Preferences::SetInt("launches", 1);
    EXPECT_EQ(RunRealtimeFor(0.5, 0), 0);
    // Reloading drops the values held in memory, so the read below can only succeed if quitting
    // wrote them out.
    Preferences::ReloadForTests();
    EXPECT_EQ(Preferences::GetInt("launches"), 1);
}

// ---------------------------------------------------------------- real-time pacing

TEST_F(MainLoopTest, PacingKeepsVirtualTimeBehindRealTime) {
    // Measured on a separate real clock, because the active one is virtual and would show 0.1 s
    // however fast the frames ran.
    RealClock real;
    RealTimePacing::Scope inFlight;
    const double realStart = real.MonotonicSeconds();
    MainLoop::StepVirtualFrames(6);  // 0.1 s of virtual time at 60 fps
    // Only a lower bound is checked, as a busy machine may take longer than 0.1 s.
    EXPECT_GE(real.MonotonicSeconds() - realStart, 6.0 / 60 - 1e-9);
}

TEST_F(MainLoopTest, PacingCountsBeginsAndEnds) {
    RealTimePacing::Begin();
    RealTimePacing::Begin();
    RealTimePacing::End();
    EXPECT_TRUE(RealTimePacing::Active());
    RealTimePacing::End();
    EXPECT_FALSE(RealTimePacing::Active());

    Debug::ScopedCapture log;
    RealTimePacing::End();
    // If the count could fall to -1, the next Begin would only bring it back to 0 and pacing would
    // stay off.
    EXPECT_EQ(RealTimePacing::Count(), 0) << "an unmatched End must not leave pacing owed";
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

}  // namespace
}  // namespace engine
