// Scene event holders and selectors: the sequence's index rules, the weighted and not-same random choices,
// the container's pools and marks, the id and number selectors, and what a step change cuts off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "story/EventCallByCount.h"
#include "story/EventCallByID.h"
#include "story/EventContainer.h"
#include "story/EventsManager.h"
#include "story/EventsSequence_Call.h"
#include "story/RandomWeightEvent.h"
#include "story/SceneAnimationEvent.h"
#include "story/SceneAnimationEventReset.h"
#include "tests/story/StoryFixture.h"

namespace {

// Shared helpers for the holder tests. Holders write their names to one journal when their event
// is raised, so a test can read from it both which holders were chosen and in what order.
// Randomness comes from engine::Random, which tests seed themselves where a choice is drawn.
class SceneEventHolders : public storytest::StoryFixture {
protected:
    // A holder on an object of its own whose raised event writes `name` to the journal.
    SceneAnimationEvent* Holder(const std::string& name) {
        auto* holder = engine::GameObject::Create(name)->AddComponent<SceneAnimationEvent>();
        holder->Events.AddListener([this, name] { journal.push_back(name); });
        return holder;
    }
    // A component on an inactive object, so that it wakes only once the test has filled it in.
    template <class T>
    static T* Asleep(const std::string& name) {
        // The caller has to switch the object on once the fields are set; until then the component
        // has not woken.
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    // Names run from 1, not 0, so a journal entry matches the one-based row number that the row
    // methods take: the holder at index 0 writes "1".
    std::vector<engine::Ref<SceneAnimationEvent>> Holders(int count) {
        std::vector<engine::Ref<SceneAnimationEvent>> holders;
        for (int i = 1; i <= count; ++i) holders.emplace_back(Holder(std::to_string(i)));
        return holders;
    }

    std::vector<std::string> journal;
};

// ---- EventsSequence_Call ----

TEST_F(SceneEventHolders, TheSequenceStepsByItsIndexRules) {
    using Start = EventsSequence_Call::SequenceStartIndex;
    struct Case {
        const char* name;
        Start start;
        bool autoReset;
        bool ignoreOutOfRange;
        int count;
        std::string calls;  // N: CallNextEvent, P: CallPreviousEvent
        std::vector<std::string> invoked;
    };
    const std::vector<Case> cases = {
        {"First stops on the last", Start::First, false, true, 3, "NNNN", {"1", "2", "3"}},
        {"First wraps with auto-reset", Start::First, true, true, 3, "NNNN", {"1", "2", "3", "1"}},
        {"First repeats the last when not ignoring", Start::First, false, false, 3, "NNNN", {"1", "2", "3", "3"}},
        {"Last begins at the last", Start::Last, false, true, 3, "P", {"3"}},
        {"Last wraps backwards", Start::Last, true, true, 3, "PPPP", {"3", "2", "1", "3"}},
        {"Back past the first stops", Start::First, false, true, 3, "NP", {"1"}},
        {"An empty list invokes nothing", Start::First, true, false, 0, "NNPP", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Each case gets a sequence of its own, so no index carries over from the case before. The
        // start order and the list are in place before it wakes.
        auto* sequence = Asleep<EventsSequence_Call>("Sequence");
        sequence->StartOrder = c.start;
        sequence->AutoResetIndex_OnOutOfRange = c.autoReset;
        sequence->IgnoreEventCalled_OnOutOfRange = c.ignoreOutOfRange;
        sequence->Events = Holders(c.count);
        int stepEvents = 0;
        sequence->OnCallNextEvent.AddListener([&](int) { ++stepEvents; });
        sequence->OnCallPreviousEvent.AddListener([&](int) { ++stepEvents; });
        sequence->gameObject()->SetActive(true);
        for (char call : c.calls) {
            if (call == 'N') {
                sequence->CallNextEvent();
            } else {
                sequence->CallPreviousEvent();
            }
        }
        EXPECT_EQ(journal, c.invoked);
        // One step event per holder raised, in either direction. A call that is ignored for being
        // out of range, or made on an empty list, must not announce a step: for "NP" from the
        // first holder the count is 1, not 2.
        EXPECT_EQ(stepEvents, static_cast<int>(c.invoked.size()));
    }
}

// The two events differ at the wrap. With two holders, the third call first writes 3, which is
// past the end, and then 1; OnEventChanged reports both writes, while OnCallNextEvent reports just
// the 1 that was raised. A listener to OnEventChanged must therefore accept values that name no
// holder.
TEST_F(SceneEventHolders, EveryIndexWriteIsReportedIncludingTheOneBeforeAWrap) {
    auto* sequence = engine::GameObject::Create("Sequence")->AddComponent<EventsSequence_Call>();
    sequence->Events = Holders(2);
    sequence->AutoResetIndex_OnOutOfRange = true;
    std::vector<int> changes;
    sequence->OnEventChanged.AddListener([&](int value) { changes.push_back(value); });
    std::vector<int> steps;
    sequence->OnCallNextEvent.AddListener([&](int value) { steps.push_back(value); });
    for (int i = 0; i < 3; ++i) sequence->CallNextEvent();
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 1}));

    int resets = 0;
    sequence->OnReset.AddListener([&] { ++resets; });
    sequence->ResetState();
    // Reset goes to -1, before the first holder, and not to the first holder itself.
    EXPECT_EQ(sequence->Index(), -1);
    EXPECT_EQ(resets, 1);
}

// ---- RandomWeightEvent ----

TEST_F(SceneEventHolders, WeightsOneToThreePickTheSecondThreeTimesInFour) {
    // Fixes the random sequence, so the measured share is the same in every run and the tolerance
    // cannot fail by chance.
    engine::Random::InitState(27);
    auto* random = Asleep<RandomWeightEvent>("Random");
    const auto holders = Holders(2);
    random->Events = {{holders[0], 1}, {holders[1], 3}};
    random->gameObject()->SetActive(true);
    for (int i = 0; i < 4000; ++i) random->PickRandom();
    const auto second = std::count(journal.begin(), journal.end(), "2");
    EXPECT_EQ(journal.size(), 4000u);
    // Weights 1 and 3 add up to 4, so the second holder should take 3 / 4 of the picks, about 3000
    // of 4000. The tolerance of 0.03 allows 120 picks either way.
    EXPECT_NEAR(static_cast<double>(second) / 4000.0, 0.75, 0.03);

    // The same seed gives the same picks.
    const std::vector<std::string> first = journal;
    journal.clear();
    // Going back to the seed must replay the whole run. That holds as long as a pick depends on
    // engine::Random alone and not on the picks before it.
    engine::Random::InitState(27);
    for (int i = 0; i < 4000; ++i) random->PickRandom();
    EXPECT_EQ(journal, first);
}

// Three draws must use up all three rows before any returns. The order within a round is random,
// so the journal is sorted before comparing, and four rounds show that the pool is refilled each
// time it runs out.
TEST_F(SceneEventHolders, NotSameDrawsExhaustThePoolBeforeRepeating) {
    engine::Random::InitState(5);
    auto* random = engine::GameObject::Create("Random")->AddComponent<RandomWeightEvent>();
    const auto holders = Holders(3);
    random->Events = {{holders[0]}, {holders[1]}, {holders[2]}};
    for (int round = 0; round < 4; ++round) {
        journal.clear();
        for (int i = 0; i < 3; ++i) random->PickRandomNotSame();
        std::sort(journal.begin(), journal.end());
        EXPECT_EQ(journal, (std::vector<std::string>{"1", "2", "3"})) << "round " << round;
    }
}

TEST_F(SceneEventHolders, ARowMarkedUsedIsNotDrawnUntilResetAndRebuild) {
    engine::Random::InitState(9);
    auto* random = engine::GameObject::Create("Random")->AddComponent<RandomWeightEvent>();
    const auto holders = Holders(2);
    random->Events = {{holders[0]}, {holders[1]}};
    std::vector<int> removed;
    random->OnRemoveEvent.AddListener([&](int row) { removed.push_back(row); });
    // Rows count from 1, so this takes out the holder named "1". OnRemoveEvent reports the same
    // one-based number.
    random->MarkEventRowAsUsed(1);
    EXPECT_EQ(removed, std::vector<int>{1});
    for (int i = 0; i < 20; ++i) random->PickRandomNotSame();
    EXPECT_EQ(journal, std::vector<std::string>(20, "2"));  // the pool of one is rebuilt at every call

    random->ResetState();
    journal.clear();
    // After the reset both rows are available again. Four draws are two full rounds of a pool of
    // two, so "1" must come exactly twice, whatever the seed.
    for (int i = 0; i < 4; ++i) random->PickRandomNotSame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "1"), 2);
}

// With both rows marked there is nothing to rebuild the pool from. The draw has to return without
// raising anything, and without retrying until a row becomes free.
TEST_F(SceneEventHolders, EveryRowUsedMakesTheNotSameDrawDoNothing) {
    auto* random = engine::GameObject::Create("Random")->AddComponent<RandomWeightEvent>();
    const auto holders = Holders(2);
    random->Events = {{holders[0]}, {holders[1]}};
    random->MarkEventRowAsUsed(1);
    random->MarkEventRowAsUsed(2);
    random->PickRandomNotSame();
    EXPECT_TRUE(journal.empty());
}

// The weights add up to 0, which leaves no range to draw from. The expected result is one warning,
// no error and no holder raised.
TEST_F(SceneEventHolders, WeightsThatAllAreZeroWarnAndPickNothing) {
    auto* random = Asleep<RandomWeightEvent>("Random");
    const auto holders = Holders(2);
    random->Events = {{holders[0], 0}, {holders[1], 0}};
    random->gameObject()->SetActive(true);
    // Opened after the component has woken, so the count covers the messages of the pick alone.
    engine::Debug::ScopedCapture log;
    random->PickRandom();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.CountContaining(engine::LogType::Warning, "RandomWeightEvent"), 1u) << log.Text();
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// ---- EventContainer ----

TEST_F(SceneEventHolders, TheContainerFiresTheUnusedHoldersAtOnce) {
    auto* container = engine::GameObject::Create("Container")->AddComponent<EventContainer>();
    container->Events = Holders(3);
    // One-based again: row 2 is the middle holder. Invoke then raises the others in list order,
    // within the same call.
    container->MarkEventRowAsUsed(2);
    container->Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"1", "3"}));
}

// The pool stores indices into the list, not holders. The first pick fills it with 0 to 3 and
// leaves three of them; after two removals the list has two entries, so a leftover 2 or 3 would
// point past its end.
TEST_F(SceneEventHolders, APooledDrawAfterRemoveEventStaysInRange) {
    engine::Random::InitState(3);
    auto* container = engine::GameObject::Create("Container")->AddComponent<EventContainer>();
    // A separate copy of the references, so the holders to remove can still be named while the
    // container's own list shrinks.
    const auto holders = Holders(4);
    container->Events = holders;
    std::vector<std::string> used;
    container->OnTransformRandomlyUsed.AddListener(
        [&](engine::Transform* chosen) { used.push_back(chosen ? chosen->gameObject()->name() : "null"); });
    container->PickOneTransformRandomly();  // fills the pool with four indices and takes one
    container->RemoveEvent(holders[3].Get());
    container->RemoveEvent(holders[2].Get());
    // Forgets the first pick, which was made from all four holders and may rightly have been "3"
    // or "4".
    used.clear();
    journal.clear();
    for (int i = 0; i < 6; ++i) container->PickOneTransformRandomly();
    // All six draws must produce a holder. Without this check, a draw that quietly did nothing on
    // a stale index would go unnoticed.
    ASSERT_EQ(used.size(), 6u);
    for (const std::string& name : used) EXPECT_TRUE(name == "1" || name == "2") << name;
    // Each draw reports the transform and raises the event of the same holder, so both lists must
    // agree entry by entry.
    EXPECT_EQ(journal, used);
}

// Covers the choice by row, the draw that marks rows as used, and the reset. The list is filled
// before the container wakes, and at the end ResetState is expected to bring it back to those
// three holders.
TEST_F(SceneEventHolders, TheContainersRowChoicesRaiseTheTransformThenInvoke) {
    engine::Random::InitState(11);
    auto* container = Asleep<EventContainer>("Container");
    container->Events = Holders(3);
    container->gameObject()->SetActive(true);
    std::vector<std::string> used;
    container->OnTransformRandomlyUsed.AddListener([&](engine::Transform* chosen) {
        used.push_back(chosen->gameObject()->name());
        journal.push_back("transform");
    });
    container->PickTransformOnRow(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"transform", "2"}));

    engine::Debug::ScopedCapture log;
    // There are three rows, so 4 is one past the last. It must log one error instead of reading
    // beyond the list.
    container->PickTransformOnRow(4);
    EXPECT_EQ(log.ErrorCount(), 1u);

    journal.clear();
    used.clear();
    // All three names still come up although row 2 was picked by number above, so
    // PickTransformOnRow does not mark a row as used.
    for (int i = 0; i < 4; ++i) container->UseOneTransformRandomNotSame();
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::string>{"1", "2", "3"}));  // the fourth finds every row used

    container->RemoveEvent(container->Events[0].Get());
    // Reset undoes both kinds of change: the removed holder is back in the list, and the marks
    // left by the draws are gone.
    container->ResetState();
    EXPECT_EQ(container->Events.size(), 3u);
    EXPECT_TRUE(container->usedEventIndex.empty());
}

// ---- selectors ----

TEST_F(SceneEventHolders, ByCountRaisesEveryEntryOfTheNumberInOrder) {
    auto* byCount = engine::GameObject::Create("ByCount")->AddComponent<EventCallByCount>();
    byCount->Events.resize(3);
    const int nums[] = {2, 2, 3};
    for (int i = 0; i < 3; ++i) {
        byCount->Events[i].num = nums[i];
        byCount->Events[i].theEvent.AddListener([this, i] { journal.push_back("entry " + std::to_string(i + 1)); });
    }
    byCount->Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"entry 1", "entry 2"}));
    journal.clear();
    byCount->Invoke(7);
    EXPECT_TRUE(journal.empty());
}

// Invoke without an argument uses the id remembered by SetEventID, and Invoke with one uses that
// id directly. OnSetEventID is raised by the setter alone, hence a single entry after two
// successful calls. An unknown or unset id is ignored without a log line.
TEST_F(SceneEventHolders, ByIdRaisesOnlyKnownIds) {
    auto* byId = engine::GameObject::Create("ById")->AddComponent<EventCallByID>();
    byId->eventList["door"].AddListener([this] { journal.push_back("door"); });
    std::vector<std::string> set;
    byId->OnSetEventID.AddListener([&](const std::string& id) { set.push_back(id); });
    engine::Debug::ScopedCapture log;
    byId->Invoke("window");
    byId->Invoke();  // no id remembered yet
    byId->SetEventID("door");
    byId->Invoke();
    byId->Invoke("door");
    EXPECT_EQ(journal, (std::vector<std::string>{"door", "door"}));
    EXPECT_EQ(set, std::vector<std::string>{"door"});
    EXPECT_EQ(log.Count(), 0u);
}

// ---- SceneAnimationEvent ----

TEST_F(SceneEventHolders, AnInactiveHolderIgnoresInvokeButItsResetIsStillScheduled) {
    auto* object = engine::GameObject::Create("Door");
    auto* holder = object->AddComponent<SceneAnimationEventReset>();
    holder->Events.AddListener([this] { journal.push_back("event"); });
    holder->ResetStateEvent.AddListener([this] { journal.push_back("reset"); });
    holder->ResetDelay = 0.5f;
    object->SetActive(false);
    holder->Invoke();
    Seconds(1.0);
    EXPECT_EQ(journal, std::vector<std::string>{"reset"});
}

TEST_F(SceneEventHolders, AResetHolderCalledThroughASequenceSchedulesItsReset) {
    auto* holder = engine::GameObject::Create("Lamp")->AddComponent<SceneAnimationEventReset>();
    holder->ResetDelay = 1.0f;
    holder->Events.AddListener([this] { journal.push_back("on"); });
    holder->ResetStateEvent.AddListener([this] { journal.push_back("off"); });
    auto* sequence = engine::GameObject::Create("Sequence")->AddComponent<EventsSequence_Call>();
    // The sequence refers to the holder through its base type. Its call must still reach the
    // resetting version, otherwise "on" would never be followed by "off".
    sequence->Events = {engine::Ref<SceneAnimationEvent>(holder)};
    sequence->CallNextEvent();
    EXPECT_EQ(journal, std::vector<std::string>{"on"});
    Seconds(1.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"on", "off"}));

    // Its cooldown also waits out the reset: 1 s of reset plus 2 s.
    journal.clear();
    // Counting from this call, "off" comes at 1 s and the cooldown ends at 1 + 2 = 3 s. The call
    // at 2.5 s is refused, though it would pass if the 2 s alone counted, and the call at 3.5 s is
    // accepted.
    holder->InvokeWithCooldown(2.0f);
    Seconds(2.5);
    holder->InvokeWithCooldown(2.0f);
    Seconds(1.0);
    holder->InvokeWithCooldown(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"on", "off", "on"}));
}

// Three events are due at 1 s when the pending delays are killed. Uninterruptible protects "kept",
// but it does not protect "channel", which is also set to interrupt itself and has a channel name.
TEST_F(SceneEventHolders, AStepChangeCutsOffAllButUninterruptibleHolders) {
    auto* delayed = Holder("delayed");
    delayed->Delay = 1.0f;
    auto* kept = Holder("kept");
    kept->Delay = 1.0f;
    kept->Uninterruptible = true;
    auto* channel = Holder("channel");
    channel->Delay = 1.0f;
    channel->SelfInterrupt = true;
    channel->Uninterruptible = true;
    channel->Channel = "door";
    for (auto* holder : {delayed, kept, channel}) holder->Invoke();
    // Created after the holders were invoked: the kill reaches delays that were already running
    // before the manager existed.
    auto* manager = engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>();
    manager->KillDelayCoroutine();
    Seconds(2.0);
    EXPECT_EQ(journal, std::vector<std::string>{"kept"});
}

TEST_F(SceneEventHolders, KillDelayManuallyCancelsThePendingEvent) {
    auto* holder = Holder("door");
    holder->Delay = 1.0f;
    holder->Invoke();
    // Confirms that the delay is really running, since an empty journal at the end would also
    // result from an Invoke that scheduled nothing.
    EXPECT_TRUE(holder->IsPending());
    holder->KillDelayManually();
    Seconds(2.0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
