// Timed scene events on the virtual clock: one table of when holders and timers raise their events, then the
// timers' start and stop rules, the per-object task layers, the random integers and the rub gesture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/tasks/Tasks.h"
#include "story/EventAfterDelay.h"
#include "story/EventCallAfterTimeElapse.h"
#include "story/EventCall_OnRub.h"
#include "story/EventsManager.h"
#include "story/EventsWithDelay.h"
#include "story/GenerateValueWithCallback.h"
#include "story/ObjectTaskLayer.h"
#include "story/PeriodicallyEventCall.h"
#include "story/SceneAnimationEvent.h"
#include "tests/story/StoryFixture.h"

namespace {

// The table's time tolerances are multiples of this: framesOff = 2 allows about 0.033 s, and 4
// about 0.067 s.
constexpr double kFrame = 1.0 / 60.0;

// Times are kept relative to start_, so a table row can state plain seconds whatever the virtual
// clock reads. Begin() has to run before StepTo() or a Stamp() listener is used; tests that only
// count raises don't need it.
class SceneEventTiming : public storytest::StoryFixture {
public:
    // Seconds since the row began.
    double Now() const { return engine::Time::time() - start_; }
    void Begin() { start_ = engine::Time::time(); }
    // Steps whole frames until `seconds` since the row began.
    void StepTo(double seconds) {
        while (Now() < seconds - 1e-6) Frames(1);
    }
    // A listener writing the time of each raise.
    std::function<void()> Stamp(std::vector<double>& into) {
        // The listener keeps a reference to `into` and a pointer to the fixture, so the vector has
        // to outlive every raise of the event it is added to.
        return [this, &into] { into.push_back(Now()); };
    }

protected:
    // Each call creates a new object, so two components made this way never share one. A test that
    // needs both on the same object creates it itself.
    template <class T>
    static T* Make(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

private:
    double start_ = 0.0;
};

// Each row builds its components, runs its steps in order, lets the clock run on to `until` and
// then compares what was raised. The number of raises is checked before the times, so one raise
// too many fails a row just as a late one does.
TEST_F(SceneEventTiming, WhenHoldersAndTimersRaiseTheirEvents) {
    // Steps have to be listed in ascending time, because StepTo() only moves forward: a step whose
    // time has passed would run at once.
    struct Step {
        double at;
        std::function<void()> action;
    };
    struct Row {
        const char* name;
        // Makes the components, wires their events to `raised` and says what to call when.
        std::function<std::vector<Step>(SceneEventTiming&, std::vector<double>& raised)> build;
        // Has to lie far enough past the last expected raise to also catch an unwanted later one.
        double until;
        // Compared index by index, so the order of raises counts too. Some rows add 10 or 100 to a
        // time to mark which event it came from.
        std::vector<double> expected;
        // Frame timers count whole frames, so each period may run a frame long: how many frames off is fine.
        int framesOff = 2;
    };
    const std::vector<Row> rows = {
        {"a 2 s holder invoked twice 1 s apart raises once, 3 s after the first call",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             auto* holder = Make<SceneAnimationEvent>("Holder");
             // The second call starts the wait again: 1.0 + 2.0 = 3.0. If the first wait had
             // survived, there would be another entry at 2.0.
             holder->Delay = 2.0f;
             holder->Events.AddListener(f.Stamp(raised));
             return std::vector<Step>{{0.0, [holder] { holder->Invoke(); }}, {1.0, [holder] { holder->Invoke(); }}};
         },
         5.0,
         {3.0}},
        {"the second self-interrupting holder on \"door\" cancels the first",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             std::vector<SceneAnimationEvent*> doors;
             for (const char* name : {"DoorA", "DoorB"}) {
                 auto* door = Make<SceneAnimationEvent>(name);
                 door->Delay = 1.0f;
                 door->SelfInterrupt = true;
                 // The shared channel name is what links the two holders, which sit on different
                 // objects. DoorA would raise at 1.0; DoorB's call at 0.5 cancels that and raises
                 // at 0.5 + 1.0 = 1.5.
                 door->Channel = "door";
                 doors.push_back(door);
             }
             doors[0]->Events.AddListener([&raised] { raised.push_back(-1.0); });  // must never run
             doors[1]->Events.AddListener(f.Stamp(raised));
             return std::vector<Step>{{0.0, [door = doors[0]] { door->Invoke(); }},
                                      {0.5, [door = doors[1]] { door->Invoke(); }}};
         },
         3.0,
         {1.5}},
        {"a 5 s cooldown refuses the call at 3 s and takes the one at 5.1 s",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             auto* holder = Make<SceneAnimationEvent>("Holder");
             holder->Events.AddListener(f.Stamp(raised));
             // No Delay is set, so an accepted call raises at its own time. The refused call at 3
             // s must not renew the cooldown: it would then last until 8 s and the call at 5.1 s
             // would be refused as well.
             auto call = [holder] { holder->InvokeWithCooldown(5.0f); };
             return std::vector<Step>{{0.0, call}, {3.0, call}, {5.1, call}};
         },
         6.0,
         {0.0, 5.1}},
        {"EventAfterDelay invoked at 0 and 0.6 s with a delay of 1 raises once at 1.6 s",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             auto* timer = Make<EventAfterDelay>("Timer");
             timer->eventToCall.AddListener(f.Stamp(raised));
             // Nothing here sets the delay, so the row rests on the component's own default of 1
             // s: 0.6 + 1 = 1.6.
             return std::vector<Step>{{0.0, [timer] { timer->Invoke(); }}, {0.6, [timer] { timer->Invoke(); }}};
         },
         3.0,
         {1.6}},
        {"EventsWithDelay of 3 and 1 s raises the second entry first, each counted from Invoke",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             auto* list = Make<EventsWithDelay>("List");
             list->Events.resize(2);
             list->Events[0].Delay = 3.0f;
             // The 10 marks the first entry: raised at 3 s it is written as 13. Delays run side by
             // side; if they were chained, the second entry could not come at 1 s.
             list->Events[0].Event.AddListener([&f, &raised] { raised.push_back(10.0 + f.Now()); });
             list->Events[1].Delay = 1.0f;
             list->Events[1].Event.AddListener(f.Stamp(raised));
             return std::vector<Step>{{0.0, [list] { list->Invoke(); }}};
         },
         4.0,
         {1.0, 13.0}},
        {"PeriodicallyEventCall invoked twice runs one loop",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             auto* periodic = Make<PeriodicallyEventCall>("Periodic");
             // The first raise comes one period after Invoke, and the second Invoke restarts the
             // loop at 0.5, giving 1.5, 2.5 and 3.5. A surviving first loop would add 1.0, 2.0 and
             // 3.0.
             periodic->TimeDelay = 1.0f;
             periodic->Events.AddListener(f.Stamp(raised));
             return std::vector<Step>{{0.0, [periodic] { periodic->Invoke(); }},
                                      {0.5, [periodic] { periodic->Invoke(); }}};
         },
         3.7,
         {1.5, 2.5, 3.5}},
        {"EventCallAfterTimeElapse with AutoReset fires every 2 s",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             auto* timer = Make<EventCallAfterTimeElapse>("Timer");
             // Set before any frame has run. The row returns no steps, so the timer has to start
             // by itself.
             timer->AutoStart = true;
             timer->AutoReset = true;
             timer->TimeDelay = 2.0f;
             timer->Event.AddListener(f.Stamp(raised));
             // back() needs an entry, so this relies on Event being raised before the reset event.
             // The first raise at 2.0 becomes 102.0, and an entry without the 100 would show a
             // missing reset.
             timer->OnInternalTimerReset.AddListener([&raised] { raised.back() += 100.0; });  // right after each
             return std::vector<Step>{};
         },
         6.5,
         {102.0, 104.0, 106.0},
         4},
        {"EventCallAfterTimeElapse without AutoReset fires once",
         [](SceneEventTiming& f, std::vector<double>& raised) {
             auto* timer = Make<EventCallAfterTimeElapse>("Timer");
             timer->AutoStart = true;
             // AutoReset stays unset. The row runs to 6.5 s like the one above, so a timer that
             // repeated would also raise near 4 and 6.
             timer->TimeDelay = 2.0f;
             timer->Event.AddListener(f.Stamp(raised));
             return std::vector<Step>{};
         },
         6.5,
         {2.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResetAll();
        StartClock();
        std::vector<double> raised;
        // Read after StartClock() and before the components are made, so time 0 is the same moment
        // for the row's steps and its timers.
        Begin();
        std::vector<Step> steps = row.build(*this, raised);
        for (const Step& step : steps) {
            // Stops at the first frame that reaches the time, give or take a microsecond. For 0.0
            // no frame runs at all, so the action comes before the components' first frame.
            StepTo(step.at);
            step.action();
        }
        StepTo(row.until);
        // Has to be an ASSERT: the loop below indexes `expected` by the size of `raised`. A wrong
        // count ends the whole test, so later rows don't run.
        ASSERT_EQ(raised.size(), row.expected.size());
        for (std::size_t i = 0; i < raised.size(); ++i)
            EXPECT_NEAR(raised[i], row.expected[i], row.framesOff * kFrame) << i;
    }
}

TEST_F(SceneEventTiming, AStoppedTimerStaysStoppedWhenRestartedWithoutCallback) {
    auto* timer = Make<EventCallAfterTimeElapse>("Timer");
    timer->TimeDelay = 1.0f;
    int fired = 0;
    int started = 0;
    timer->Event.AddListener([&] { ++fired; });
    timer->OnTimerStarted.AddListener([&] { ++started; });
    // The timer has no AutoStart. This frame has to pass first, or that stop would come after
    // ManuallyStart() and undo it.
    Frames(1);  // its first frame stops it
    timer->ManuallyStart();
    timer->ManuallyStop();
    timer->ManuallyStartWithoutCallback();
    // Three times the delay, so a timer that was running again would have fired by now.
    Seconds(3.0);
    EXPECT_EQ(fired, 0);
    // The one start told is from ManuallyStart(); the start without callback adds none.
    EXPECT_EQ(started, 1);
    timer->ManuallyStart();
    // Long enough for one 1 s period and too short for a second.
    Seconds(1.5);
    EXPECT_EQ(fired, 1);
}

// Nothing sets TimeDelay here, so the single raise is the one TriggerEventOnInvoke asks for. A
// loop turning every frame would raise far more often in 2 s, and the end is not told either.
TEST_F(SceneEventTiming, APeriodicCallWithoutAWaitRaisesAtMostOnce) {
    auto* periodic = Make<PeriodicallyEventCall>("Periodic");
    periodic->TriggerEventOnInvoke = true;
    int events = 0;
    int ended = 0;
    periodic->Events.AddListener([&] { ++events; });
    periodic->OnPeriodicallyEventEnded.AddListener([&] { ++ended; });
    periodic->Invoke();
    Seconds(2.0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ended, 0);
}

TEST_F(SceneEventTiming, AutoKillEndsTheLoopQuietlyAndKillManuallyTellsIt) {
    auto* periodic = Make<PeriodicallyEventCall>("Periodic");
    periodic->TimeDelay = 1.0f;
    periodic->AutoKill = true;
    // Falls between the second and third period: raises come at 1 and 2 s, and the one due at 3 s
    // is lost.
    periodic->KillDelay = 2.5f;
    int events = 0;
    int ended = 0;
    periodic->Events.AddListener([&] { ++events; });
    periodic->OnPeriodicallyEventEnded.AddListener([&] { ++ended; });
    periodic->Invoke();
    Seconds(5.0);
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(periodic->isActive);
    EXPECT_EQ(ended, 0);

    // Both counters carry on from the first half: one more period makes 2 + 1 = 3 events, and the
    // manual kill makes the first `ended`.
    periodic->AutoKill = false;
    periodic->Invoke();
    // One period plus 0.1 s, enough slack for a timer that runs a frame long.
    Seconds(1.1);
    periodic->KillManually();
    Seconds(3.0);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(ended, 1);
}

TEST_F(SceneEventTiming, PerObjectLayersStayClearOfTheFixedLayersAndOfEachOther) {
    using Use = ObjectTaskLayer::Use;
    for (int id : {1, 2, 3}) {
        for (Use use : {Use::TimedList, Use::Periodic}) {
            const int layer = ObjectTaskLayer::ForId(id, use);
            EXPECT_NE(layer, 0);
            EXPECT_NE(layer, EventsManager::kEventChannelLayer);
            EXPECT_NE(layer, EventsManager::kAnimatorLayer);
        }
        EXPECT_NE(ObjectTaskLayer::ForId(id, Use::TimedList), ObjectTaskLayer::ForId(id, Use::Periodic));
        // Compares neighbouring ids, where a numbering that packs an object's layers side by side
        // would first overlap.
        EXPECT_NE(ObjectTaskLayer::ForId(id, Use::Periodic), ObjectTaskLayer::ForId(id + 1, Use::TimedList));
    }

    // One object with both: a step change and a restart of the periodic loop leave the timed list running.
    auto* object = engine::GameObject::Create("Both");
    // Both components sit on one object, so only the Use part of the layer can keep their tasks
    // apart.
    auto* list = object->AddComponent<EventsWithDelay>();
    auto* periodic = object->AddComponent<PeriodicallyEventCall>();
    // Longer than the 1.5 s run below, so the loop is still waiting when isActive is checked.
    periodic->TimeDelay = 5.0f;
    list->Events.resize(1);
    list->Events[0].Delay = 1.0f;
    int listed = 0;
    list->Events[0].Event.AddListener([&] { ++listed; });
    list->Invoke();
    periodic->Invoke();
    // The second call restarts the loop by ending the first one's task. On a shared layer that
    // would take the list's pending entry with it, and `listed` would stay 0.
    periodic->Invoke();
    Make<EventsManager>("EventsManager")->KillDelayCoroutine();
    Seconds(1.5);
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(periodic->isActive);
}

TEST_F(SceneEventTiming, DestroyingATimedListsObjectDropsItsPendingEntries) {
    auto* list = Make<EventsWithDelay>("List");
    list->Events.resize(1);
    list->Events[0].Delay = 1.0f;
    int listed = 0;
    list->Events[0].Event.AddListener([&] { ++listed; });
    list->Invoke();
    // Deactivating the object while the entry is still waiting is enough to drop it; half a second
    // past its time nothing has been raised.
    list->gameObject()->SetActive(false);
    Seconds(1.5);
    EXPECT_EQ(listed, 0);
}

TEST_F(SceneEventTiming, RandomIntegersAreDistinctAndWithinTheRange) {
    auto* generator = Make<GenerateValueWithCallback>("Generator");
    generator->IntRange_Min = 3;
    // Both ends belong to the range, so it holds three values and a draw can have 1 to 3 of them.
    generator->IntRange_Max = 5;
    std::vector<int> counts;
    std::vector<int> values;
    generator->OnGenerated.AddListener([&](int count) { counts.push_back(count); });
    generator->OnValueGenerated.AddListener([&](int value) { values.push_back(value); });
    std::set<int> countsSeen;
    // Fixed seeds make each run repeat the same draws. Forty of them are enough for the counts 1,
    // 2 and 3 to all turn up, which is checked after the loop.
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        counts.clear();
        values.clear();
        generator->MultipleRandomInt();
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_GE(counts[0], 1);
        EXPECT_LE(counts[0], 3);
        countsSeen.insert(counts[0]);
        ASSERT_EQ(values.size(), static_cast<std::size_t>(counts[0]));
        // A set drops repeats, so {3, 5, 3} would leave 2 against 3 values.
        const std::set<int> distinct(values.begin(), values.end());
        EXPECT_EQ(distinct.size(), values.size());
        for (int v : values) {
            EXPECT_TRUE(v >= 3 && v <= 5) << v;
        }
    }
    EXPECT_EQ(countsSeen.size(), 3u);

    // More than the range holds: every value once, then the call ends.
    values.clear();
    // Drawing until five different values are found would never end with only three to find.
    generator->GenerateInt(5);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{3, 4, 5}));

    // A total that leaves no count: one warning, nothing raised.
    counts.clear();
    values.clear();
    // Opened just before the call, so the warning count covers nothing that came earlier.
    engine::Debug::ScopedCapture log;
    generator->MultipleRandomInt(1);
    EXPECT_TRUE(counts.empty());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << log.Text();
}

TEST_F(SceneEventTiming, ARubCompletesAfterAboutAHundredPixelsOfPath) {
    for (bool autoReset : {false, true}) {
        SCOPED_TRACE(autoReset ? "AutoReset" : "no AutoReset");
        ResetAll();
        StartClock();
        auto* object = engine::GameObject::Create("Rub");
        // Kept inactive while the fields are set, so the component wakes with its final settings.
        object->SetActive(false);
        auto* rub = object->AddComponent<EventCall_OnRub>();
        rub->Intensity = 10.0f;
        rub->RubEffect = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        rub->AutoReset = autoReset;
        object->SetActive(true);
        int completed = 0;
        float path = 0.0f;
        std::vector<float> pathAtCompletion;
        rub->OnComplete.AddListener([&] {
            ++completed;
            pathAtCompletion.push_back(path);
        });
        engine::Vector2 position{100.0f, 100.0f};
        engine::Input::FeedPointerDown(engine::Input::kMousePointerId, position);
        Frames(1);
        rub->Execute(PointerState::Enter);
        for (int i = 0; i < 45; ++i) {  // 225 pixels of path, 5 a frame, back and forth
            // The direction flips every 10 frames, so x swings between 100 and 150. The pointer is
            // never more than 50 pixels from its start, and only summed movement can reach 100.
            position.x += (i / 10) % 2 == 0 ? 5.0f : -5.0f;
            // Added before the frame runs, so the value noted at completion includes the move that
            // completed it.
            path += 5.0f;
            engine::Input::FeedPointerMove(engine::Input::kMousePointerId, position);
            Frames(1);
        }
        engine::Input::FeedPointerUp(engine::Input::kMousePointerId, position);
        Frames(1);
        ASSERT_FALSE(pathAtCompletion.empty());
        // The tolerance is one frame's move.
        EXPECT_NEAR(pathAtCompletion[0], 100.0f, 5.0f);
        // With AutoReset the 225 pixels hold two rubs, near 100 and 200, and the last 25 are too
        // few for a third.
        EXPECT_EQ(completed, autoReset ? 2 : 1);
    }
}

}  // namespace
