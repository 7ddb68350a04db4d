// Long press: the hold time, the broadcasts its rings hear and the ring's fill and empty-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/LongPointerDownTrigger.h"
#include "page/LongPointerDownUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/page/DragFixture.h"

namespace {

using engine::GameObject;

// Sets up a ring and a trigger that hold no reference to each other: pressing the trigger
// broadcasts, and the ring answers. One journal records the ring's start and reset and the
// trigger's completion, so a test can check their order across both objects. The interval is one
// second, so seconds held equal the expected fill.
class LongPress : public pagetest::DragFixture {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        auto* ringObject = GameObject::Create("Ring");
        ringObject->AddComponent<engine::RectTransform>();
        ringObject->transform()->SetParent(canvasObject->transform(), false);
        ringObject->AddComponent<engine::Image>();
        ring = ringObject->AddComponent<LongPointerDownUI>();
        Log(ring->OnStart, "start");
        Log(ring->OnReset, "reset");
        trigger = GameObject::Create("Button")->AddComponent<LongPointerDownTrigger>();
        trigger->IntervalSecond = 1.0f;
        Log(trigger->OnCompleted, "completed");
    }
    void Down() {
        engine::PointerEventData data;
        trigger->OnPointerDown(data);
    }
    void Up() {
        engine::PointerEventData data;
        trigger->OnPointerUp(data);
    }
    float Fill() const { return ring->image()->fillAmount(); }

    LongPointerDownUI* ring = nullptr;
    LongPointerDownTrigger* trigger = nullptr;
};

TEST_F(LongPress, ReleasedBeforeTheIntervalItResetsWithoutCompleting) {
    Down();
    Seconds(0.9);
    EXPECT_GT(Fill(), 0.8f);
    Up();
    // The press itself sends a reset before the start, which clears a ring left over from an
    // earlier press. The last reset comes from the release.
    EXPECT_EQ(Journal(), "reset, start, reset");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(trigger->isCompleted);
    // The press time is cleared as well, so no press counts as running after an early release.
    EXPECT_FALSE(trigger->raiseTime.has_value());
}

TEST_F(LongPress, HeldTheFullTimeItCompletesAndTheRingEmptiesHalfASecondLater) {
    Down();
    Seconds(1.05);
    EXPECT_EQ(Journal(), "reset, start, completed");
    EXPECT_TRUE(trigger->isCompleted);
    EXPECT_TRUE(trigger->isTriggerOnce);
    EXPECT_FLOAT_EQ(trigger->progress, 1.0f);
    // About 1.45 s since the press, under half a second after completion, so the ring has not
    // emptied. The next 0.2 s crosses that mark.
    Seconds(0.4);
    EXPECT_GT(Fill(), 0.9f) << "still full";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << "it stays empty while the press is held";
    Up();
    EXPECT_EQ(Journal(), "reset, start, completed, reset");
}

// The empty-out is a delayed call named "Completed" on the ring. The release at 1.05 s comes
// before it is due, at about 1.5 s, and must remove it and clear the ring's completed flag.
TEST_F(LongPress, ReleasingBeforeTheEmptyOutCancelsIt) {
    Down();
    Seconds(1.05);
    Up();
    EXPECT_FALSE(ring->IsInvoking("Completed"));
    EXPECT_FALSE(ring->isCompleted);
    Down();
    Seconds(0.3);
    EXPECT_GT(Fill(), 0.2f) << "a new press fills again";
}

}  // namespace
