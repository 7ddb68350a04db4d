// The task scheduler: when a task takes its first step, kills by handle, tag and layer, killing from inside
// a running task, waits on the virtual clock, and what the scheduler tells the main loop.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/tasks/RegisterTasksComponents.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Tasks.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Steps the task scheduler in fixed frames of 0.1 s and compares the order of events with a
// journal that the coroutines write as they run. Looper notes each of its steps and Guard notes
// when a coroutine's frame is destroyed, so a kill, a resume and their order can all be read from
// the journal. StepFrames moves the clock and runs one scheduler pass per frame, while Tasks::Run
// takes a task's first step before any frame. Tests usually clear the journal after starting their
// tasks to leave out those first steps.
constexpr double kFrame = 0.1;

std::vector<std::string> journal;

void Note(std::string line) { journal.push_back(std::move(line)); }

// Notes its own destruction: a killed task's frame (and its locals) went away.
struct Guard {
    std::string name;
    // Runs when the coroutine's frame goes, either because the task was killed or because its body
    // came to an end.
    ~Guard() { Note(name + " destroyed"); }
};

// Notes each step, then waits a frame; forever.
TaskRoutine Looper(std::string name) {
    // The name is taken by value and kept in the coroutine's frame, since the caller's argument is
    // gone long before the last step.
    Guard guard{name};
    for (int step = 0;; ++step) {
        Note(name + " " + std::to_string(step));
        co_await Tasks::WaitFrame();
    }
}

class TasksTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTasksComponents();
        // Spending the frame without a delta here lets tests count from zero: n further frames are
        // n times 0.1 s.
        StepFrames(1);  // the first frame after Time::Reset has no delta
        journal.clear();
    }
    void ResetAll() override {
        ResetEngine();
        journal.clear();
    }
    static void StepFrames(int n) { Runtime::Get().StepFrames(n, kFrame); }
    // Lists tags in the scheduler's own order, with "-" for an empty tag so that untagged tasks
    // show up in comparisons.
    static std::vector<std::string> Tags() {
        std::vector<std::string> tags;
        for (const TaskInfo& info : Tasks::Running()) tags.push_back(info.tag.empty() ? "-" : info.tag);
        return tags;
    }
};

// ---------------------------------------------------------------- first steps

TEST_F(TasksTest, TaskStartedOutsideAPassTakesItsFirstStepInsideRun) {
    Tasks::Run(Looper("a"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a 0"}));
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 0", "a 1"}));
}

TaskRoutine Spawner(std::string name, std::string child) {
    Guard guard{name};
    co_await Tasks::WaitFrame();
    Note(name + " runs " + child);
    Tasks::Run(Looper(child));
    // Comes before the child's first note, because a task started from inside another waits until
    // the running one suspends.
    Note(name + " goes on");
    co_await Tasks::WaitFrame();
    Note(name + " again");
}

TEST_F(TasksTest, TaskStartedInsideATaskStepsRightAfterItInTheSamePass) {
    Tasks::Run(Spawner("parent", "child"));
    Tasks::Run(Looper("later"));
    journal.clear();

    const int frame = Time::frameCount();
    StepFrames(1);
    // The child waits until the parent suspends, then steps before the next task of the pass.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent runs child", "parent goes on", "child 0", "later 1"}));
    EXPECT_EQ(Time::frameCount(), frame + 1);

    journal.clear();
    StepFrames(1);
    // The child stepped right after its parent in the pass that started it, but its place is at
    // the end of the list: from the next pass on it comes after "later".
    EXPECT_EQ(journal, (std::vector<std::string>{"parent again", "parent destroyed", "later 2", "child 1"}));
}

TaskRoutine SpawnAtOnce() {
    Note("outer starts");
    Tasks::Run(Looper("inner"));
    Note("outer waits");
    co_await Tasks::WaitFrame();
}

TEST_F(TasksTest, TaskStartedInAFirstStepOutsideAPassStillRunsWithinTheOuterRun) {
    Tasks::Run(SpawnAtOnce());
    // The inner task has taken its first step by the time the outer Run returns, without a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer starts", "outer waits", "inner 0"}));
}

// ---------------------------------------------------------------- kills

struct KillCase {
    const char* name;
    // Gives the number of tasks ended. Kill on a handle returns a bool, which the table converts
    // to 0 or 1.
    std::function<std::size_t(const std::vector<TaskHandle>&)> kill;
    std::size_t killed;
    std::vector<std::string> survivors;  // tags of the running tasks afterwards, "-" for untagged
};

TEST_F(TasksTest, KillsEndOnlyTheTasksTheyMatch) {
    // The numbers follow from the five tasks started below: "narration" matches n1 and n2, layer 2
    // holds n2 and u1. The empty tag matches nothing, not even the untagged tasks; those are
    // reached by handle, by layer or by killing all.
    const std::vector<KillCase> cases = {
        {"by tag", [](auto&) { return Tasks::KillByTag("narration"); }, 2, {"panel", "-", "-"}},
        {"by an unknown tag",
         [](auto&) { return Tasks::KillByTag("nobody"); },
         0,
         {"narration", "panel", "narration", "-", "-"}},
        {"by the empty tag",
         [](auto&) { return Tasks::KillByTag(""); },
         0,
         {"narration", "panel", "narration", "-", "-"}},
        {"by handle", [](auto& h) { return std::size_t(Tasks::Kill(h[1])); }, 1, {"narration", "narration", "-", "-"}},
        {"an untagged one by handle",
         [](auto& h) { return std::size_t(Tasks::Kill(h[3])); },
         1,
         {"narration", "panel", "narration", "-"}},
        {"by layer", [](auto&) { return Tasks::KillLayer(2); }, 2, {"narration", "panel", "-"}},
        {"all", [](auto&) { return Tasks::KillAll(); }, 5, {}},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the survivors of the previous case, which would otherwise be counted in this one.
        Runtime::Get().Reset();
        std::vector<TaskHandle> handles = {
            Tasks::Run(Looper("n1"), "narration", 0),
            Tasks::Run(Looper("p"), "panel", 0),
            Tasks::Run(Looper("n2"), "narration", 2),
            Tasks::Run(Looper("u1"), "", 2),
            Tasks::Run(Looper("u2")),
        };
        EXPECT_EQ(c.kill(handles), c.killed);
        EXPECT_EQ(Tags(), c.survivors);
        EXPECT_EQ(Tasks::Count(), c.survivors.size());

        // The survivors go on stepping; the killed ones never step again.
        journal.clear();
        StepFrames(1);
        // Each surviving Looper writes one line per frame and a killed one writes none, so the
        // number of lines equals the number of survivors.
        EXPECT_EQ(journal.size(), c.survivors.size());
    }
}

TEST_F(TasksTest, KillDestroysTheFrameAtOnceAndTheHandleStaysDead) {
    TaskHandle a = Tasks::Run(Looper("a"));
    ASSERT_TRUE(Tasks::IsRunning(a));
    journal.clear();
    EXPECT_TRUE(Tasks::Kill(a));
    // The frame is destroyed inside Kill, not in a later pass.
    EXPECT_EQ(journal, (std::vector<std::string>{"a destroyed"}));
    EXPECT_FALSE(Tasks::IsRunning(a));
    EXPECT_FALSE(Tasks::Kill(a));

    // Ids are never reused: a new task is not reachable through the old handle.
    TaskHandle b = Tasks::Run(Looper("b"));
    EXPECT_NE(a, b);
    EXPECT_FALSE(Tasks::Kill(a));
    EXPECT_TRUE(Tasks::IsRunning(b));
}

TaskRoutine KillsItself() {
    Guard guard{"self"};
    co_await Tasks::WaitFrame();
    Note("kills itself");
    // A running coroutine's frame cannot be destroyed under it. The task counts as not running at
    // once, but its code goes on to the next co_await, and there the frame is destroyed and the
    // last note is not reached.
    Tasks::Kill(Tasks::Current());
    Note(Tasks::IsRunning(Tasks::Current()) ? "still running" : "not running");
    co_await Tasks::WaitFrame();
    Note("resumed after its own kill");
}

TaskRoutine KillsByTag(std::string tag) {
    co_await Tasks::WaitFrame();
    Note("kills " + tag);
    // The victim is suspended, so its frame can go right here: "victim destroyed" is noted before
    // "killer goes on". It was due later in the same pass and does not step again.
    Tasks::KillByTag(tag);
    Note("killer goes on");
    co_await Tasks::WaitFrame();
    Note("killer again");
}

TEST_F(TasksTest, ATaskMayKillItselfOrOthersWhileRunning) {
    Tasks::Run(KillsItself(), "self");
    Tasks::Run(KillsByTag("victim"), "killer");
    Tasks::Run(Looper("victim"), "victim");
    Tasks::Run(Looper("bystander"));
    journal.clear();

    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"kills itself", "not running", "self destroyed", "kills victim",
                                                 "victim destroyed", "killer goes on", "bystander 1"}));
    journal.clear();
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"killer again", "bystander 2"}));
    EXPECT_EQ(Tags(), (std::vector<std::string>{"-"}));
}

TaskRoutine KillsEveryone() {
    co_await Tasks::WaitFrame();
    Tasks::KillAll();
    Note("after kill all");
    co_await Tasks::WaitFrame();
    Note("never");
}

TEST_F(TasksTest, KillAllFromInsideATaskEndsItToo) {
    Tasks::Run(Looper("before"));
    Tasks::Run(KillsEveryone());
    Tasks::Run(Looper("after"));
    journal.clear();
    StepFrames(2);
    // The two suspended loopers are destroyed inside KillAll, while the caller runs on to its next
    // wait. "before" had already stepped in this pass; "after" had not, so it leaves no "after 1".
    EXPECT_EQ(journal, (std::vector<std::string>{"before 1", "before destroyed", "after destroyed", "after kill all"}));
    EXPECT_EQ(Tasks::Count(), 0u);
}

// ---------------------------------------------------------------- waits

TaskRoutine Sleeper(std::string name, float seconds, bool unscaled) {
    co_await (unscaled ? Tasks::WaitSecondsUnscaled(seconds) : Tasks::WaitSeconds(seconds));
    // Tenths of a second in unscaled time, which equals the number of 0.1 s frames since set-up.
    Note(name + " woke at " + std::to_string(static_cast<int>(std::lround(Time::unscaledTime() * 10))));
}

TEST_F(TasksTest, TimedWaitsCountScaledGameTimeUnlessUnscaled) {
    ASSERT_EQ(Time::unscaledTime(), 0.0);  // the set-up frame had no delta
    Time::SetTimeScale(0.5f);
    Tasks::Run(Sleeper("scaled", 1.0f, false));
    Tasks::Run(Sleeper("unscaled", 1.0f, true));
    // Delay counts scaled time: 0.5 s at half speed takes 1 s of real frames and falls due in the
    // tenth, together with the unscaled wait.
    Tasks::Delay(0.5f, [] { Note("delayed call at " + std::to_string(std::lround(Time::unscaledTime() * 10))); });

    StepFrames(9);  // 0.9 s unscaled, 0.45 s scaled
    EXPECT_TRUE(journal.empty());
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled woke at 10", "delayed call at 10"}));
    journal.clear();
    StepFrames(9);
    EXPECT_TRUE(journal.empty());
    StepFrames(1);  // 2 s unscaled have passed: 1 s of game time
    EXPECT_EQ(journal, (std::vector<std::string>{"scaled woke at 20"}));

    // Frozen time holds a scaled wait for good.
    Time::SetTimeScale(0.0f);
    Tasks::Run(Sleeper("frozen", 0.1f, false));
    StepFrames(20);
    // Still just the line of the scaled sleeper; twenty frames add nothing to a wait when time
    // stands still.
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TasksTest, EvenAZeroDelayWaitsForTheNextPass) {
    bool called = false;
    Tasks::Delay(0.0f, [&] { called = true; });
    EXPECT_FALSE(called);
    StepFrames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(Tasks::Count(), 0u);
}

TaskRoutine Waiter(TaskHandle other) {
    co_await Tasks::WaitFor(other);
    Note("waiter goes on");
}

TaskRoutine Steps(int frames) {
    for (int i = 0; i < frames; ++i) co_await Tasks::WaitFrame();
    Note("steps done");
}

TEST_F(TasksTest, WaitForResumesWhenTheOtherTaskEndsOrIsKilled) {
    TaskHandle finite = Tasks::Run(Steps(2));
    Tasks::Run(Waiter(finite));
    // Steps(2) makes its first wait inside Run, its second in frame one, and ends in frame two.
    // The waiter comes after it in the pass and so goes on in the same frame.
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"steps done", "waiter goes on"}));

    journal.clear();
    TaskHandle endless = Tasks::Run(Looper("endless"));
    TaskHandle waiter = Tasks::Run(Waiter(endless));
    StepFrames(3);
    EXPECT_TRUE(Tasks::IsRunning(waiter));
    Tasks::Kill(endless);
    StepFrames(1);
    // Looks at the last line, because the loop's steps and its destruction were noted before it.
    EXPECT_EQ(journal.back(), "waiter goes on");
    EXPECT_FALSE(Tasks::IsRunning(waiter));

    // An ended task does not make anyone wait.
    journal.clear();
    // The handle is that of the task killed above. The waiter does not suspend and ends within
    // Run.
    Tasks::Run(Waiter(endless));
    EXPECT_EQ(journal, (std::vector<std::string>{"waiter goes on"}));
}

TaskRoutine Failing() {
    co_await Tasks::WaitFrame();
    throw std::runtime_error("no page");
}

TaskRoutine CatchesChild() {
    try {
        // Awaits the routine directly and does not start it as a task, so it runs as part of this
        // one and its exception arrives here, in the frame where it is thrown.
        co_await Failing();
    } catch (const std::exception& e) {
        Note(std::string("caught ") + e.what());
    }
}

TEST_F(TasksTest, NestedTaskRoutinesRunInlineAndHandTheirExceptionsUp) {
    Tasks::Run(CatchesChild());
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"caught no page"}));

    Debug::ScopedCapture capture;
    TaskHandle failing = Tasks::Run(Failing());
    StepFrames(1);
    // With nobody to catch it, the exception ends the task and is logged once; it does not escape
    // from the frame step.
    EXPECT_FALSE(Tasks::IsRunning(failing));
    EXPECT_EQ(capture.CountContaining(LogType::Exception, "no page"), 1u);
}

// Counts through a pointer, so the caller's variable has to outlive the routine.
Routine EngineRoutine(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(TasksTest, AnEngineRoutineRunsAsATaskAndStopsWithIt) {
    int ticks = 0;
    TaskHandle task = Tasks::Run(EngineRoutine(&ticks), "routine");
    EXPECT_EQ(ticks, 1);
    StepFrames(2);
    EXPECT_EQ(ticks, 3);
    // The routine runs in the engine's own scheduler, with the task standing for it; killing the
    // task has to remove it there too.
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 1u);
    Tasks::KillByTag("routine");
    EXPECT_FALSE(Tasks::IsRunning(task));
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
    StepFrames(2);
    EXPECT_EQ(ticks, 3);
}

// ---------------------------------------------------------------- the main loop's view

TEST_F(TasksTest, ReportsWhenItIsDueSoAnIdleAppSleeps) {
    auto due = [] { return TaskScheduler::Instance().SecondsUntilDue(); };
    // Infinity means that nothing is scheduled, so the main loop may sleep.
    EXPECT_TRUE(std::isinf(due()));
    EXPECT_TRUE(Idle());

    TaskHandle sleeper = Tasks::Run(Sleeper("sleeper", 2.0f, false));
    EXPECT_NEAR(due(), 2.0, 1e-6);
    StepFrames(5);
    EXPECT_NEAR(due(), 1.5, 1e-5);
    Time::SetTimeScale(0.5f);
    // The 1.5 s of game time still to go take 1.5 / 0.5 = 3 s of real time, the unit the main loop
    // sleeps in.
    EXPECT_NEAR(due(), 3.0, 1e-4);  // game time runs at half speed

    TaskHandle looper = Tasks::Run(Looper("looper"));
    // A task waiting for the next frame is due now, and the earliest task decides for the whole
    // scheduler.
    EXPECT_EQ(due(), 0.0);
    Tasks::Kill(looper);
    EXPECT_NEAR(due(), 3.0, 1e-4);
    Tasks::Kill(sleeper);
    EXPECT_TRUE(std::isinf(due()));
}

TEST_F(TasksTest, RuntimeResetDropsEveryTaskAndTheSchedulerKeepsWorking) {
    Tasks::Run(Looper("old"), "story");
    Tasks::Delay(1.0f, [] { Note("old delayed call"); });
    journal.clear();
    Runtime::Get().Reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"old destroyed"}));
    EXPECT_EQ(Tasks::Count(), 0u);

    journal.clear();
    Tasks::Run(Looper("new"));
    StepFrames(12);
    // One step inside Run and twelve in the frames. Twelve frames also go past the 1 s of the old
    // delayed call, even if the first of them has no delta, so the call would have been noted if
    // it had survived.
    EXPECT_EQ(journal.size(), 13u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "old delayed call"), 0);
}

TEST_F(TasksTest, RunningListsHandleTagAndLayerInStartOrder) {
    TaskHandle a = Tasks::Run(Looper("a"), "intro", 1);
    TaskHandle b = Tasks::Run(Looper("b"));
    // With no frames to wait for, the loop body is skipped and the task ends inside Run, so it is
    // not listed.
    Tasks::Run(Steps(0));  // ends in its first step
    auto running = Tasks::Running();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].handle, a);
    EXPECT_EQ(running[0].tag, "intro");
    EXPECT_EQ(running[0].layer, 1);
    EXPECT_EQ(running[1].handle, b);
    // The second task was started without a tag or layer and shows the defaults, an empty tag and
    // layer 0.
    EXPECT_EQ(running[1].tag, "");
    EXPECT_EQ(running[1].layer, 0);
}

}  // namespace
}  // namespace engine
