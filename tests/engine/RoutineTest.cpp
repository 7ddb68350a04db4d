// Routines: who owns them, when each kind of wait resumes, nesting, stopping from inside, failures.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Length of a test frame in seconds. 0.1 has no exact binary form, so the timed tests choose waits
// that end halfway through a frame, where rounding cannot shift the result.
constexpr double kFrame = 0.1;

// Ordered record of what the routines and components did. Tests compare the whole list, so an
// extra, missing or misplaced line fails.
std::vector<std::string> journal;

void Note(const std::string& line) { journal.push_back(line); }
// Puts the frame number into a line, so that "resume 4" records when something happened as well as
// what.
std::string Frame() { return std::to_string(Time::frameCount()); }

// Notes its own destruction: shows that a stopped routine's frame (and its locals) went away.
struct Guard {
    std::string name;
    ~Guard() { Note(name + " destroyed"); }
};

// Never returns, so it ends only by being stopped. It counts once at the start and once per
// resume, and it writes through the caller's pointer, which must stay valid as long as the routine
// runs.
Routine Ticker(int* ticks, std::string guardName) {
    Guard guard{std::move(guardName)};
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

// Waits the given number of frames: started in frame 1 with 2 frames, it ends in frame 3. The
// guard is the first local, so its line comes after the "end" line.
Routine Inner(std::string tag, int frames) {
    Guard guard{tag + " inner"};
    Note(tag + " inner start " + Frame());
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Note(tag + " inner end " + Frame());
}

// Awaits another routine between its own notes, which shows when control passes in and when it
// comes back.
Routine Outer(std::string tag, int innerFrames) {
    Guard guard{tag + " outer"};
    Note(tag + " outer start " + Frame());
    co_await Inner(tag, innerFrames);
    Note(tag + " outer after inner " + Frame());
    co_await NextFrame{};
    Note(tag + " outer end " + Frame());
}

// Throws only after a wait, so the exception leaves a resumed routine and not the StartCoroutine
// call. The guard notes the unwinding.
Routine Throws(std::string message) {
    Guard guard{"thrower"};
    co_await NextFrame{};
    throw std::runtime_error(message);
}

// The handler closes before the next wait because C++ does not allow co_await inside a catch
// block. "after catch" shows that the routine is still fully usable.
Routine Catches() {
    try {
        co_await Throws("inner failure");
    } catch (const std::runtime_error& e) {
        Note(std::string("caught ") + e.what());
    }
    co_await NextFrame{};
    Note("after catch");
}

// The parameter lives in the routine's frame and so keeps the awaited handle alive for the whole
// wait. Null is a valid argument.
Routine AwaitCoroutine(std::shared_ptr<Coroutine> other) {
    co_await other;
    Note("waiter resumed " + Frame());
}

// Takes shared ownership like AwaitCoroutine, and null is accepted here too.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> operation) {
    co_await operation;
    Note("operation done " + Frame());
}

// Measures in game time, so the time scale stretches the wait or freezes it.
Routine ScaledWait(float seconds) {
    co_await WaitForSeconds(seconds);
    Note("scaled " + Frame());
}

// The counterpart of ScaledWait that ignores the time scale.
Routine RealtimeWait(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    Note("realtime " + Frame());
}

// From the second round on, the await happens inside the end-of-frame pass itself, which must not
// resume it again in the same frame.
Routine EndOfFrames(int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForEndOfFrame{};
        Note("end of frame " + Frame());
    }
}

// "start" is noted during StartCoroutine, before any wait, so its place in the journal shows where
// the call was made.
Routine NextFrames(int count) {
    Note("start " + Frame());
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        Note("resume " + Frame());
    }
}

Routine Until(const bool* flag) {
    // The flag is captured as a pointer, so each check sees its current value. The test's variable
    // has to outlive the wait.
    WaitUntil until([flag] { return *flag; });
    co_await std::move(until);
    Note("until " + Frame());
}

// Mirror image of Until: it waits as long as the flag is set.
Routine While(const bool* flag) {
    WaitWhile whileSet([flag] { return *flag; });
    co_await std::move(whileSet);
    Note("while " + Frame());
}

// Notes its per-frame calls, so the journal shows whether a routine resumes before, between or
// after Update and LateUpdate.
class Owner : public ScriptBehaviour {
public:
    std::string startInUpdate;  // "" none, "next", "eof": starts a routine from the first Update

protected:
    void Update() override {
        Note("update " + Frame());
        if (startInUpdate == "next") StartCoroutine(NextFrames(1));
        if (startInUpdate == "eof") StartCoroutine(EndOfFrames(1));
        // Cleared after use, so later Updates do not start further routines.
        startInUpdate.clear();
    }
    void LateUpdate() override { Note("late " + Frame()); }
};

// Owner without per-frame calls, for tests that only care about the routine.
class Quiet : public ScriptBehaviour {
public:
    // Lets a routine stop itself through its own handle. It is assigned after StartCoroutine
    // returns, and the body has already run to its first wait by then, so a routine may use it
    // only after that wait.
    std::shared_ptr<Coroutine> self;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock);
        engine::ResetRegistry::RunAll();
        // Cleared after the reset, because destroying leftover routines makes their guards write
        // to the journal.
        journal.clear();
        // This brings the frame count to 1, so the first Step of a test runs frame 2. The frame
        // numbers in the expected journals count from here.
        Runtime::Get().StepFrames(1, kFrame);  // time starts: frame 1 has delta 0
    }
    void TearDown() override {
        // Routines and objects are torn down while the clock is still installed.
        engine::ResetRegistry::RunAll();
        // The active clock is a pointer to a member of this fixture, so it has to be cleared
        // before the fixture goes away.
        SetActiveClock(nullptr);
    }
    void Step(int frames = 1) { Runtime::Get().StepFrames(frames, kFrame); }

    VirtualClock clock;
};

// ---------------------------------------------------------------- ownership

struct OwnershipCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing and get
    // everything they act on as arguments.
    void (*act)(GameObject* parent, GameObject* go, Quiet* owner);
    bool keepsRunning;
    int ticksAfter;  // over the 3 frames after the act
};

// Each case ticks twice, then acts on the component, its object or the parent. Most acts stop the
// routine at once. Destroy takes effect only at the end of the next frame, so one more tick gets
// through, and a disabled component keeps its routine going.
TEST_F(RoutineTest, RoutineBelongsToItsComponent) {
    const OwnershipCase cases[] = {
        {"deactivating its object stops it", [](GameObject*, GameObject* go, Quiet*) { go->SetActive(false); }, false,
         0},
        {"deactivating a parent stops it", [](GameObject* parent, GameObject*, Quiet*) { parent->SetActive(false); },
         false, 0},
        {"DestroyImmediate of the component stops it",
         [](GameObject*, GameObject*, Quiet* c) { Object::DestroyImmediate(c); }, false, 0},
        {"Destroy of the component stops it at the end of the frame",
         [](GameObject*, GameObject*, Quiet* c) { Object::Destroy(c); }, false, 1},
        {"destroying its object stops it", [](GameObject*, GameObject* go, Quiet*) { Object::DestroyImmediate(go); },
         false, 0},
        {"disabling only the component does not", [](GameObject*, GameObject*, Quiet* c) { c->SetEnabled(false); },
         true, 3},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // The reset comes before the journal is cleared, since it may destroy the still running
        // routine of an earlier case.
        Runtime::Get().Reset();
        journal.clear();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* go = GameObject::Create("Child");
        go->transform()->SetParent(parent->transform());
        auto* owner = go->AddComponent<Quiet>();
        int ticks = 0;
        auto routine = owner->StartCoroutine(Ticker(&ticks, "ticker"));
        ASSERT_NE(routine, nullptr);
        EXPECT_EQ(ticks, 1) << "the body runs at once up to its first wait";
        Step();
        EXPECT_EQ(ticks, 2);

        tc.act(parent, go, owner);
        Step(3);
        // With the component disabled this is 2 + 3 = 5 ticks; with a deferred Destroy it is 2 + 1
        // = 3.
        EXPECT_EQ(ticks, 2 + tc.ticksAfter);
        EXPECT_EQ(routine->IsRunning(), tc.keepsRunning);
        // A stopped routine must leave exactly one line, so its frame was destroyed and not merely
        // skipped from then on.
        EXPECT_EQ(journal, tc.keepsRunning ? std::vector<std::string>{} : std::vector<std::string>{"ticker destroyed"});
    }
}

// Only the parent is deactivated. The button itself was never switched off, so the check has to
// follow the whole hierarchy, while the message names the button.
TEST_F(RoutineTest, StartOnInactiveObjectLogsAndReturnsNull) {
    GameObject* parent = GameObject::Create("Hidden");
    GameObject* go = GameObject::Create("Button");
    go->transform()->SetParent(parent->transform());
    auto* owner = go->AddComponent<Quiet>();
    parent->SetActive(false);

    Debug::ScopedCapture capture;
    int ticks = 0;
    // The routine object is created by the call to Ticker but its body has not begun, so neither
    // the counter nor the guard leaves a trace.
    EXPECT_EQ(owner->StartCoroutine(Ticker(&ticks, "ticker")), nullptr);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(journal.empty()) << "the body never ran";
    ASSERT_EQ(capture.ErrorCount(), 1u) << capture.Text();
    EXPECT_TRUE(capture.Contains("Coroutine couldn't be started because the the game object 'Button' is inactive!"))
        << capture.Text();

    // A disabled component on an active object may start routines.
    parent->SetActive(true);
    // What counts is the state of the object, not of the component, and the body runs to its first
    // wait as usual.
    owner->SetEnabled(false);
    EXPECT_NE(owner->StartCoroutine(Ticker(&ticks, "ticker")), nullptr);
    EXPECT_EQ(ticks, 1);
}

// ---------------------------------------------------------------- stopping from inside

Routine StopsItself(Quiet* owner, int how) {
    // The argument picks how the routine ends. Values 0 to 2 act from inside the running body; 3
    // parks it in a nested routine so that a test can stop it from outside.
    Guard guard{"self-stopper"};
    Note("before");
    co_await NextFrame{};
    switch (how) {
        case 0: owner->StopCoroutine(owner->self); break;
        case 1: owner->StopAllCoroutines(); break;
        case 2: Object::DestroyImmediate(owner->gameObject()); break;  // owner is gone after this line
        case 3: co_await Inner("nested", 5); break;                    // stopped by the test meanwhile
    }
    // A body that is executing cannot have its frame destroyed under it, so after cases 0 to 2
    // this line still runs. The wait that follows is where the routine ends.
    Note("after stop");
    co_await NextFrame{};
    Note("resumed after stop");
}

// In each case the code after the stop still runs, the frame is destroyed at the next wait, and
// the line after that wait never appears.
TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextWait) {
    struct Case {
        const char* what;
        int how;
    };
    for (const Case tc : {Case{"StopCoroutine on itself", 0}, Case{"StopAllCoroutines", 1},
                          Case{"DestroyImmediate of its own object", 2}}) {
        SCOPED_TRACE(tc.what);
        Runtime::Get().Reset();
        journal.clear();
        auto* owner = GameObject::Create("Stopper")->AddComponent<Quiet>();
        Debug::ScopedCapture capture;
        owner->self = owner->StartCoroutine(StopsItself(owner, tc.how));
        // A separate copy of the handle is needed because one case destroys the owner, and
        // owner->self with it.
        auto handle = owner->self;
        // The first step resumes the body and triggers the stop; the other two show that nothing
        // comes back later.
        Step(3);
        EXPECT_EQ(journal, (std::vector<std::string>{"before", "after stop", "self-stopper destroyed"}));
        EXPECT_FALSE(handle->IsRunning());
        EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
    }
}

TEST_F(RoutineTest, StoppingANestedRoutineDestroysEveryFrameInnermostFirst) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    auto handle = owner->StartCoroutine(StopsItself(owner, 3));
    Step();  // now inside the nested routine
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "nested inner start 2"}));
    // Called from outside while the routine waits, so both frames go at once without another Step.
    // The inner one has to go first because the outer frame is still awaiting it.
    handle->Stop();
    EXPECT_FALSE(handle->IsRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "nested inner start 2", "nested inner destroyed",
                                                 "self-stopper destroyed"}));
    // Eight frames are more than the five the nested routine would have waited, so a resume left
    // over in the scheduler would show up as extra lines.
    Step(8);
    EXPECT_EQ(journal.size(), 4u);
}

// ---------------------------------------------------------------- nesting and waiting on others

TEST_F(RoutineTest, NestedRoutineRunsInlineAndTheCallerGoesOnWhenItReturns) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    // The inner body starts inside this call and then waits through frames 2 and 3. The outer one
    // goes on in frame 3 without losing a frame, waits once more and ends in frame 4.
    auto handle = owner->StartCoroutine(Outer("a", 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"a outer start 1", "a inner start 1"}));
    Step(3);  // frames 2..4
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a outer start 1", "a inner start 1", "a inner end 3", "a inner destroyed",
                                        "a outer after inner 3", "a outer end 4", "a outer destroyed"}));
    EXPECT_FALSE(handle->IsRunning());
}

// Here the awaited routine runs on its own and the waiter only watches its handle, unlike a nested
// routine, which runs as part of its caller.
TEST_F(RoutineTest, WaitingOnAStartedCoroutine) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    int ticks = 0;

    // Resumes in the pass where the awaited routine ends.
    auto first = owner->StartCoroutine(Inner("x", 2));
    owner->StartCoroutine(AwaitCoroutine(first));
    Step(3);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"x inner start 1", "x inner end 3", "x inner destroyed", "waiter resumed 3"}));

    // A stopped routine counts as finished; a finished or null one does not wait at all.
    journal.clear();
    // The count stands at frame 4 here. Two steps lead to frame 6 with the waiter still parked,
    // and after the stop it resumes in frame 7.
    auto endless = owner->StartCoroutine(Ticker(&ticks, "ticker"));
    owner->StartCoroutine(AwaitCoroutine(endless));
    Step(2);
    EXPECT_EQ(journal, std::vector<std::string>{});
    endless->Stop();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"ticker destroyed", "waiter resumed 7"}));

    journal.clear();
    owner->StartCoroutine(AwaitCoroutine(first));
    owner->StartCoroutine(AwaitCoroutine(nullptr));
    // Both lines are there without a Step, so neither wait suspended the routine.
    EXPECT_EQ(journal, (std::vector<std::string>{"waiter resumed 7", "waiter resumed 7"}));
}

TEST_F(RoutineTest, WaitsOnAnAsyncOperationUntilItCompletes) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    auto operation = std::make_shared<AsyncOperation>();
    owner->StartCoroutine(AwaitOperation(operation));
    Step(3);
    EXPECT_EQ(journal, std::vector<std::string>{});
    // Completing does not resume the waiter directly. That happens in the next step, which is why
    // the line says frame 5 and not 4.
    operation->Complete();
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"operation done 5"});

    owner->StartCoroutine(AwaitOperation(nullptr));
    owner->StartCoroutine(AwaitOperation(operation));
    // A null operation and one that is already complete let the routine run straight through in
    // the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"operation done 5", "operation done 5", "operation done 5"}));
}

// ---------------------------------------------------------------- when each wait resumes

TEST_F(RoutineTest, WaitForSecondsCountsScaledTimeAndRealtimeDoesNot) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    Time::SetTimeScale(0.5f);
    // 0.05 s of scaled time per frame: 0.975 s is over after 20 frames; 1.05 s of real time after 10.
    owner->StartCoroutine(ScaledWait(0.975f));
    // 0.95 s is 9.5 frames of 0.1 s, so the wait ends in the tenth step, which is frame 11. The
    // scaled one needs 0.975 / 0.05 = 19.5 frames and ends in frame 21.
    owner->StartCoroutine(RealtimeWait(0.95f));
    // The result is in real seconds and covers the nearest wait: the scaled one is 0.975 / 0.5 =
    // 1.95 s away, so 0.95 wins.
    EXPECT_NEAR(RoutineScheduler::Instance().SecondsUntilDue(), 0.95, 1e-6);
    Step(9);
    EXPECT_EQ(journal, std::vector<std::string>{});
    Step();
    EXPECT_EQ(journal, std::vector<std::string>{"realtime 11"});
    // Ten frames have used 0.5 s of scaled time. The remaining 0.475 s take 0.95 s of real time at
    // half speed.
    EXPECT_NEAR(RoutineScheduler::Instance().SecondsUntilDue(), (0.975 - Time::time()) / 0.5, 1e-5);
    Step(9);
    EXPECT_EQ(journal.size(), 1u);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"realtime 11", "scaled 21"}));

    // With time frozen a scaled wait never comes due.
    Time::SetTimeScale(0.0f);
    owner->StartCoroutine(ScaledWait(0.01f));
    // Infinity means that no amount of elapsed time makes anything due.
    EXPECT_EQ(RoutineScheduler::Instance().SecondsUntilDue(), std::numeric_limits<double>::infinity());
    Step(20);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(RoutineTest, NextFrameStartedInUpdateResumesAfterUpdateOfTheNextFrame) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    Step();  // Start, then Updates from here on
    journal.clear();
    owner->startInUpdate = "next";
    Step(2);
    // The routine starts inside Update of frame 3, but it is not resumed in the pass that follows
    // in that same frame. In frame 4 it comes after Update and before LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"update 3", "start 3", "late 3", "update 4", "resume 4", "late 4"}));
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAtTheEndOfTheCurrentFrame) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    Step();
    journal.clear();
    owner->startInUpdate = "eof";
    Step(2);
    // The wait begun in Update ends in the same frame, after LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"update 3", "late 3", "end of frame 3", "update 4", "late 4"}));

    // Awaited outside a frame (or inside the end-of-frame pass): the next frame's end, once per frame.
    journal.clear();
    auto* quiet = GameObject::Create("Quiet")->AddComponent<Quiet>();
    quiet->StartCoroutine(EndOfFrames(3));
    // Zero means that a frame is wanted right away, since this wait depends on a frame running and
    // not on time passing.
    EXPECT_EQ(RoutineScheduler::Instance().SecondsUntilDue(), 0.0);
    Step(3);
    // The Owner from the first half is still alive, so its update and late lines are part of the
    // expected journal.
    EXPECT_EQ(journal, (std::vector<std::string>{"update 5", "late 5", "end of frame 5", "update 6", "late 6",
                                                 "end of frame 6", "update 7", "late 7", "end of frame 7"}));
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckAtTheAwaitThenOncePerFrame) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    // With the flag set, the Until routine is satisfied at once and the While routine has to wait,
    // so one variable covers both outcomes.
    bool flag = true;
    owner->StartCoroutine(Until(&flag));
    owner->StartCoroutine(While(&flag));
    EXPECT_EQ(journal, std::vector<std::string>{"until 1"}) << "a satisfied condition does not wait";
    // A pending condition has to be checked every frame, so the scheduler reports that it is due
    // immediately. Once both routines have ended it reports infinity.
    EXPECT_EQ(RoutineScheduler::Instance().SecondsUntilDue(), 0.0);
    Step(2);
    EXPECT_EQ(journal.size(), 1u);
    flag = false;
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"until 1", "while 4"}));
    EXPECT_EQ(RoutineScheduler::Instance().SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

// Counts its live copies: a capture destroyed once too often (or never) shows as a count off zero.
struct Counted {
    // Each constructor adds one and the destructor takes one away, so the count returns to zero
    // only if they pair up exactly.
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    // A moved-from object is still destroyed later, so a move has to count as a new live object.
    Counted(Counted&&) noexcept { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
};

// The predicates are built in their own statements (see the g++ 12 note in Routine.h).
Routine UntilHolding(const bool* flag, Counted held) {
    // The parameter and the copy inside the condition both live until the routine's frame and its
    // wait are released.
    WaitUntil until([flag, held] { return *flag; });
    co_await std::move(until);
}

Routine WhileHolding(const bool* flag, Counted held) {
    // Negated, so that setting the flag to true ends this wait just as it ends the one in
    // UntilHolding.
    WaitWhile whileNot([flag, held] { return !*flag; });
    co_await std::move(whileNot);
}

// Adds an outer frame with a copy of its own, so the release has to reach through both levels.
Routine NestedHolding(const bool* flag, Counted held) { co_await UntilHolding(flag, held); }

// Combines three kinds of wait with four endings. Every one of the twelve pairs must end the
// routine and bring the live count back to zero.
TEST_F(RoutineTest, AWaitConditionIsReleasedExactlyOnceHoweverTheWaitEnds) {
    struct Kind {
        const char* what;
        Routine (*make)(const bool*, Counted);
    };
    struct Ending {
        const char* what;
        void (*end)(Quiet* owner, Coroutine& routine, bool& flag);
    };
    const Kind kinds[] = {
        {"WaitUntil", UntilHolding}, {"WaitWhile", WhileHolding}, {"nested WaitUntil", NestedHolding}};
    const Ending endings[] = {
        {"the condition is met", [](Quiet*, Coroutine&, bool& flag) { flag = true; }},
        {"Stop", [](Quiet*, Coroutine& routine, bool&) { routine.Stop(); }},
        {"the owner is destroyed",
         [](Quiet* owner, Coroutine&, bool&) { Object::DestroyImmediate(owner->gameObject()); }},
        {"the runtime resets", [](Quiet*, Coroutine&, bool&) { Runtime::Get().Reset(); }},
    };
    for (const Kind& kind : kinds) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(kind.what) + ", " + ending.what);
            ASSERT_EQ(Counted::live, 0);
            auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
            bool flag = false;
            // The temporary Counted is gone at the end of this statement, so whatever is still
            // counted afterwards is held by the routine.
            std::shared_ptr<Coroutine> routine = owner->StartCoroutine(kind.make(&flag, Counted{}));
            ASSERT_NE(routine, nullptr);
            Step(2);
            ASSERT_TRUE(routine->IsRunning());
            EXPECT_GT(Counted::live, 0) << "a waiting routine keeps its condition's captures";
            // The test's own shared pointer keeps the handle valid even when the ending destroys
            // the owner or resets the runtime.
            ending.end(owner, *routine, flag);
            // Meeting the condition only takes effect when it is next checked, so that ending
            // needs one more frame. The others have already finished.
            Step();
            EXPECT_FALSE(routine->IsRunning());
            EXPECT_EQ(Counted::live, 0);
            // A wrong count in one case must not trip the ASSERT at the start of the next.
            Counted::live = 0;
            // Runs before flag goes out of scope, so no routine is left holding a pointer to it.
            Runtime::Get().Reset();
        }
    }
}

// ---------------------------------------------------------------- failures and reset

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndEndsTheRoutine) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    Debug::ScopedCapture capture;
    auto handle = owner->StartCoroutine(Throws("boom"));
    Step();
    EXPECT_FALSE(handle->IsRunning());
    // The exception ends the routine and its frame is destroyed as usual. The log entry has to
    // carry both the exception's text and the name of the owning object.
    EXPECT_EQ(journal, std::vector<std::string>{"thrower destroyed"});
    ASSERT_EQ(capture.Count(LogType::Exception), 1u) << capture.Text();
    EXPECT_TRUE(capture.CountContaining(LogType::Exception, "boom")) << capture.Text();
    EXPECT_TRUE(capture.Contains("'Owner'")) << capture.Text();

    // A nested routine's exception reaches the awaiting routine, which may catch it.
    journal.clear();
    capture.Clear();
    owner->StartCoroutine(Catches());
    // The first step makes the inner routine throw and the outer one catch it; the second carries
    // the outer one past its last wait.
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"thrower destroyed", "caught inner failure", "after catch"}));
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();

    // So is a failing wait condition.
    capture.Clear();
    // The lambda captures nothing on purpose of lifetime: the closure is a temporary that is gone
    // after this statement, while the routine keeps running from its own frame.
    owner->StartCoroutine([]() -> Routine {
        int checks = 0;
        WaitUntil failing([checks]() mutable -> bool {
            // The check made at the await returns false, so the routine waits. The second check,
            // in the next frame, throws inside the scheduler's pass.
            if (++checks > 1) throw std::runtime_error("bad condition");
            return false;
        });
        co_await std::move(failing);
    }());
    Step();
    EXPECT_EQ(capture.Count(LogType::Exception), 1u) << capture.Text();
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(RoutineTest, ResetDropsRoutinesAndTheSchedulerKeepsWorking) {
    auto* owner = GameObject::Create("Owner")->AddComponent<Quiet>();
    int ticks = 0;
    owner->StartCoroutine(Ticker(&ticks, "first"));
    // The frame is destroyed during the reset itself, so the guard's line is there before any
    // further step.
    Runtime::Get().Reset();
    EXPECT_EQ(journal, std::vector<std::string>{"first destroyed"});
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
    EXPECT_EQ(RoutineScheduler::Instance().SecondsUntilDue(), std::numeric_limits<double>::infinity());

    // The reset destroyed the earlier object, so the old pointer must not be used and a new owner
    // is created.
    owner = GameObject::Create("Again")->AddComponent<Quiet>();
    ticks = 0;
    owner->StartCoroutine(Ticker(&ticks, "second"));
    Step(2);
    // One tick at the start and one for each of the two steps, the same rhythm as before the
    // reset.
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace engine
