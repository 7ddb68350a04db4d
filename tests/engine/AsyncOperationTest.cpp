// An operation's completion: its handlers run once, and are then let go with what they captured.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace engine {
namespace {

TEST(AsyncOperationTest, CompletingRunsTheHandlersOnceThenLetsGoOfThem) {
    // The usual shape of a cycle: the owner holds the operation, the operation's handler holds the owner.
    struct Owner {
        std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    };
    auto owner = std::make_shared<Owner>();
    int calls = 0;
    owner->operation->completed.Add([owner, &calls](AsyncOperation&) { ++calls; });
    std::weak_ptr<Owner> watch = owner;
    auto operation = owner->operation;
    owner.reset();
    ASSERT_FALSE(watch.expired()) << "the handler keeps its owner until the operation is done";

    operation->Complete();
    operation->Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_TRUE(operation->completed.Empty());
    EXPECT_TRUE(watch.expired()) << "a done operation holds nothing its handlers captured";
}

}  // namespace
}  // namespace engine
