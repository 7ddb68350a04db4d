#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {
namespace {

TEST(EventTest, AddingTwiceCallsTwiceAndRemoveThenAddLeavesOne) {
    Event<int> event;
    int calls = 0;
    int owner = 0;
    auto handler = [&](int) { ++calls; };
    event.AddBound(&owner, 1, handler);
    event.AddBound(&owner, 1, handler);
    event.Invoke(0);
    EXPECT_EQ(calls, 2);

    // The "remove, then add" idiom that subscribers use to avoid doubles.
    calls = 0;
    event.RemoveBound(&owner, 1);
    event.RemoveBound(&owner, 1);
    event.RemoveBound(&owner, 1);  // removing what isn't there is harmless
    event.AddBound(&owner, 1, handler);
    event.RemoveBound(&owner, 1);
    event.AddBound(&owner, 1, handler);
    event.Invoke(0);
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, RemoveDropsOneEntryByToken) {
    Event<> event;
    std::vector<std::string> order;
    auto a = event.Add([&] { order.push_back("a"); });
    event.Add([&] { order.push_back("b"); });
    event.Remove(a);
    EXPECT_FALSE(event.Remove(a));
    event.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"b"}));
}

TEST(EventTest, ChangesDuringDispatch) {
    Event<> event;
    std::vector<std::string> order;
    Event<>::Token second = 0;
    event.Add([&] {
        order.push_back("first");
        event.Remove(second);                                // not yet run: skipped
        event.Add([&] { order.push_back("added later"); });  // not run by this raise
    });
    second = event.Add([&] { order.push_back("second"); });
    event.Add([&] { order.push_back("third"); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
    order.clear();
    event.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "added later"}));
}

TEST(EventTest, HandlerMayClearTheEventWhileItRuns) {
    Event<> event;
    int calls = 0;
    event.Add([&] {
        ++calls;
        event.Clear();
    });
    event.Add([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A handler may destroy the object that owns the event it is called from.
TEST(EventTest, HandlerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> clicked;
    };
    auto* owner = new Owner;
    int calls = 0;
    owner->clicked.Add([&] {
        ++calls;
        delete owner;
    });
    owner->clicked.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
