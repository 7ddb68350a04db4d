// The message bus: typed delivery per channel, changes to the listeners during a broadcast, and what a
// broadcast nobody hears does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tasks/MessageBus.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Payloads shaped like the ones scenes send: an outcome state, a press state, a clip with a stop time,
// and the component that reports its progress.
enum class Outcome { Complete, Wrong, OnStay };
// The journal records these enumerators as their integer values, so reordering them changes the
// expected lines: Completed is 2 and reads "press 2".
enum class PressState { Start, Reset, Completed };
struct Clip {
    std::string name;
};
class Presser : public ScriptBehaviour {
public:
    float progress = 0;
};

class MessageBusTest : public testsupport::EngineFixture {
protected:
    // Listeners append here as they run, and the tests compare the whole vector, so a missing,
    // repeated or misordered delivery fails.
    std::vector<std::string> journal;
};

TEST_F(MessageBusTest, EachListenerHearsOnlyItsChannelAndPayloadInOrder) {
    auto* go = GameObject::Create("Part");
    auto* presser = go->AddComponent<Presser>();
    presser->progress = 0.25f;
    auto clip = std::make_shared<Clip>(Clip{"Birds"});

    MessageBus::Listen("Birds", [&](std::shared_ptr<Clip> c, float stop) {
        // The cast drops the fraction, so a stop time of 2.0f is recorded as "2".
        journal.push_back("birds-1 " + c->name + " " + std::to_string(static_cast<int>(stop)));
    });
    MessageBus::Listen("Birds", [&](std::shared_ptr<Clip> c, float) { journal.push_back("birds-2 " + c->name); });
    MessageBus::Listen("Door", [&](Outcome o) { journal.push_back("door " + std::to_string(static_cast<int>(o))); });
    MessageBus::Listen("LongPress",
                       [&](PressState s) { journal.push_back("press " + std::to_string(static_cast<int>(s))); });
    MessageBus::Listen("LongPressObj",
                       [&](Ref<Presser> p) { journal.push_back("progress " + std::to_string(p->progress)); });

    struct Case {
        // Held as a callable so that nothing is sent while the table is built; the loop sends each
        // case after clearing the journal.
        std::function<bool()> send;
        std::vector<std::string> heard;
    };
    // Each payload has the exact types its listener declares, which is why the raw presser pointer
    // is wrapped in a Ref. std::to_string writes six decimals, so its progress of 0.25f reads
    // "0.250000".
    const Case cases[] = {
        {[&] { return MessageBus::Broadcast("Birds", clip, 2.0f); }, {"birds-1 Birds 2", "birds-2 Birds"}},
        {[&] { return MessageBus::Broadcast("Door", Outcome::Wrong); }, {"door 1"}},
        {[&] { return MessageBus::Broadcast("LongPress", PressState::Completed); }, {"press 2"}},
        {[&] { return MessageBus::Broadcast("LongPressObj", Ref<Presser>(presser)); }, {"progress 0.250000"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        EXPECT_TRUE(c.send());
        EXPECT_EQ(journal, c.heard);
    }
}

// Two listeners share one channel but take different enums. The matching one is enough for
// Broadcast to return true, and the mismatch is logged once over both broadcasts, not once for
// each.
TEST_F(MessageBusTest, AListenerOfAnotherPayloadIsSkippedWithOneErrorLine) {
    MessageBus::Listen("Door", [&](Outcome) { journal.push_back("outcome"); });
    MessageBus::Listen("Door", [&](PressState) { journal.push_back("press"); });
    Debug::ScopedCapture log;
    EXPECT_TRUE(MessageBus::Broadcast("Door", Outcome::Complete));
    EXPECT_TRUE(MessageBus::Broadcast("Door", Outcome::Complete));
    EXPECT_EQ(journal, (std::vector<std::string>{"outcome", "outcome"}));
    EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("'Door'")) << log.Text();
}

TEST_F(MessageBusTest, ListenAndUnlistenDuringABroadcast) {
    // Declared ahead of the listeners because the lambdas capture them by reference: a token is
    // assigned only when its Listen returns, and a copy captured earlier would still be 0.
    MessageBus::Token second = 0, third = 0;
    MessageBus::Listen("Ring", [&](PressState) {
        journal.push_back("first");
        MessageBus::Unlisten(second);  // not yet run: skipped by this broadcast
        MessageBus::Listen("Ring", [&](PressState) { journal.push_back("late"); });  // waits for the next one
    });
    second = MessageBus::Listen("Ring", [&](PressState) { journal.push_back("second"); });
    third = MessageBus::Listen("Ring", [&](PressState) {
        journal.push_back("third");
        MessageBus::Unlisten(third);  // removes itself while it runs
    });

    MessageBus::Broadcast("Ring", PressState::Start);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
    journal.clear();
    // "first" runs again and adds another "late", which has to wait in its turn, so only the one
    // added during the previous broadcast is heard.
    MessageBus::Broadcast("Ring", PressState::Start);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "late"}));
    // The listener already removed itself during the first broadcast, so its token no longer
    // matches anything and Unlisten returns false.
    EXPECT_FALSE(MessageBus::Unlisten(third)) << "a token is removed once";
}

TEST_F(MessageBusTest, ABroadcastNobodyHearsLogsOncePerChannelAndTheSenderGoesOn) {
    Debug::ScopedCapture log;
    int sentAfter = 0;
    for (int frame = 0; frame < 5; ++frame) {  // a sender that broadcasts every frame
        EXPECT_FALSE(MessageBus::Broadcast("LongPressObj", 0.5f));
        ++sentAfter;
    }
    EXPECT_FALSE(MessageBus::Broadcast("LongPress", PressState::Reset));
    EXPECT_EQ(sentAfter, 5);
    // Six unheard broadcasts leave two warnings: one for the five on LongPressObj and one for
    // LongPress. The quotes in the next check keep the match to the full channel name.
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << log.Text();
    EXPECT_EQ(log.CountContaining("'LongPressObj'"), 1u) << log.Text();

    // A channel whose last listener left is again a channel nobody hears.
    auto token = MessageBus::Listen("LongPress", [&](PressState) { journal.push_back("ring"); });
    EXPECT_TRUE(MessageBus::Broadcast("LongPress", PressState::Start));
    MessageBus::Unlisten(token);
    // With its only listener gone, the channel reports false again, and the journal keeps the
    // single "ring" from before the removal.
    EXPECT_FALSE(MessageBus::Broadcast("LongPress", PressState::Start));
    EXPECT_EQ(journal, (std::vector<std::string>{"ring"}));
    EXPECT_EQ(MessageBus::ListenerCount("LongPress"), 0u);
}

TEST_F(MessageBusTest, ARuntimeResetDropsEveryListener) {
    MessageBus::Listen("Door", [&](Outcome) { journal.push_back("outcome"); });
    // Resets the runtime directly instead of going through the fixture's ResetAll, so the test
    // shows that this reset alone is enough to drop the listeners.
    Runtime::Get().Reset();
    Debug::ScopedCapture log;
    EXPECT_FALSE(MessageBus::Broadcast("Door", Outcome::Complete));
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
