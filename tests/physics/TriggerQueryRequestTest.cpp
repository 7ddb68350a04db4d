#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/TriggerQueryRequest.h"
#include "tests/physics/PhysicsFixture.h"

namespace physicstest {

class TriggerQueryRequestTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics2D::SetQueriesHitTriggers(false);
        trigger = Place("Trigger", {0, 0, 0})->AddComponent<BoxCollider2D>();
        trigger->SetIsTrigger(true);
    }
    bool TriggerSeen() const { return Physics2D::OverlapPoint({0, 0}) == trigger; }

    BoxCollider2D* trigger = nullptr;
};

// A maze lets go while the notebook after it still needs its stickers picked: the switch stays on until
// the last owner lets go.
TEST_F(TriggerQueryRequestTest, StaysOnWhileAnyOwnerHoldsIt) {
    auto maze = std::make_unique<TriggerQueryRequest>();
    auto notebook = std::make_unique<TriggerQueryRequest>();
    maze->Acquire();
    notebook->Acquire();
    EXPECT_EQ(TriggerQueryRequest::HeldCount(), 2);
    EXPECT_TRUE(TriggerSeen());

    maze.reset();  // destroyed with its owner
    EXPECT_TRUE(TriggerSeen()) << "one owner's end switched queries off under another";

    notebook->Release();
    EXPECT_FALSE(TriggerSeen());
    EXPECT_EQ(TriggerQueryRequest::HeldCount(), 0);
}

TEST_F(TriggerQueryRequestTest, EachRequestCountsOnce) {
    TriggerQueryRequest board;
    TriggerQueryRequest key;
    board.Acquire();
    board.Acquire();
    key.Acquire();
    EXPECT_EQ(TriggerQueryRequest::HeldCount(), 2);
    board.Release();
    board.Release();  // a second release does not drop the key's claim
    EXPECT_EQ(TriggerQueryRequest::HeldCount(), 1);
    EXPECT_TRUE(TriggerSeen());
    key.Release();
    EXPECT_FALSE(TriggerSeen());
}

TEST_F(TriggerQueryRequestTest, ARequestHeldAcrossAResetDoesNotTakeAnotherClaim) {
    auto stale = std::make_unique<TriggerQueryRequest>();
    stale->Acquire();
    TriggerQueryRequest::ResetForTests();
    TriggerQueryRequest fresh;
    fresh.Acquire();
    stale.reset();
    EXPECT_EQ(TriggerQueryRequest::HeldCount(), 1);
    EXPECT_TRUE(TriggerSeen());
}

}  // namespace physicstest
