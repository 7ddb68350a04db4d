// The overlap trigger: pointer events of its object handed on to the objects under it, the inside flag that
// ignores overlapping objects, and which of the base trigger's scene lists still run.
#include <gtest/gtest.h>

#include "story/OverlapEventTrigger.h"
#include "tests/ui/ControlsFixture.h"

namespace uitest {
namespace {

using PLVR::Events::OverlapEventTrigger;

// Writes its hooks as "<object>:<Hook>".
class HookRecorder : public OverlapEventTrigger {
public:
    // Shares one list with TapRecorder, so the order of events across both objects can be
    // compared. While it is null, Write records nothing.
    std::vector<std::string>* log = nullptr;

protected:
    void MouseDown(PointerEventData&) override { Write("MouseDown"); }
    void MouseUp(PointerEventData&) override { Write("MouseUp"); }
    void MouseEnter(PointerEventData&) override { Write("MouseEnter"); }
    void MouseExit(PointerEventData&) override { Write("MouseExit"); }
    void MouseBeginDrag(PointerEventData&) override { Write("MouseBeginDrag"); }
    void MouseDrag(PointerEventData&) override { Write("MouseDrag"); }
    void MouseEndDrag(PointerEventData&) override { Write("MouseEndDrag"); }
    void MouseDrop(PointerEventData&) override { Write("MouseDrop"); }

private:
    void Write(const char* hook) {
        if (log) log->push_back(name() + ":" + hook);
    }
};

// A tap handler underneath, keeping the positions its events carried.
class TapRecorder : public ScriptBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Must be set before the first event arrives, because Keep uses it without a null check.
    std::vector<std::string>* log = nullptr;
    // Grows by one with each log entry, so index 0 belongs to the first event received.
    std::vector<Vector2> positions;
    void OnPointerDown(PointerEventData& e) override { Keep("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Keep("Up", e); }

private:
    void Keep(const char* event, const PointerEventData& e) {
        log->push_back(name() + ":" + event);
        positions.push_back(e.position);
    }
};

// Stacks a tap handler B under an overlap trigger A, both writing to one log. Tests either move
// the simulated pointer or call a handler directly with an event from EventAt, then read the log
// with TakeLog, which also empties it for the next check.
class OverlapEventTriggerTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // B spans 100 to 400 on both axes and A, made later and so on top, spans 150 to 350. A
        // point such as (200, 200) therefore hits both, while (700, 500) hits neither.
        Image* below = MakeImage(canvas_->transform(), "B", {100, 100}, {300, 300}, Color::White());
        tap_ = below->gameObject()->AddComponent<TapRecorder>();
        tap_->log = &log_;
        Image* above = MakeImage(canvas_->transform(), "A", {150, 150}, {200, 200}, Color::White());
        trigger_ = above->gameObject()->AddComponent<HookRecorder>();
        trigger_->log = &log_;
        Frame();
    }

    // A pointer event at p, as the event system would hand it to A.
    PointerEventData EventAt(Vector2 p) const {
        PointerEventData data;
        data.position = p;
        // Names A as the object the event system chose. Without it the trigger forwards nothing,
        // as NothingIsForwardedWithoutAnObjectChosenByTheEventSystem checks.
        data.pointerCurrentRaycast.gameObject = Ref<GameObject>(trigger_->gameObject());
        return data;
    }

    TapRecorder* tap_ = nullptr;
    HookRecorder* trigger_ = nullptr;
};

TEST_F(OverlapEventTriggerTest, APressOnStackedObjectsReachesTheTopOneThenTheOneBelowWithoutAPosition) {
    Click({200, 200});
    // A's own hook runs before the event is passed down, for the press and again for the release.
    // B logs no enter because TapRecorder handles only down and up.
    EXPECT_EQ(TakeLog(), (Strings{"A:MouseEnter", "A:MouseDown", "B:Down", "A:MouseUp", "B:Up"}));
    ASSERT_EQ(tap_->positions.size(), 2u);
    // The click was at (200, 200), yet B sees (0, 0), so a handler underneath cannot rely on the
    // position of a forwarded event.
    EXPECT_EQ(tap_->positions[0], Vector2(0, 0)) << "a forwarded event carries no position";
}

TEST_F(OverlapEventTriggerTest, MovingOntoAnOverlappingChildInsideIsNoExit) {
    // Placed relative to A, the badge spans 200 to 260 on both axes. The point (170, 170) is thus
    // on A alone and (225, 225) is on both.
    MakeImage(trigger_->transform(), "Badge", {50, 50}, {60, 60}, Color::White());
    Frame();
    Move({170, 170});
    ASSERT_EQ(TakeLog(), (Strings{"A:MouseEnter"}));
    Move({225, 225});  // over the badge, still inside A
    PointerEventData moved = EventAt({225, 225});
    // The exit is also sent by hand, so the check does not depend on the event system raising one.
    // The log was not read after the move, so the empty result covers both.
    trigger_->OnPointerExit(moved);
    EXPECT_EQ(TakeLog(), Strings{}) << "the fresh raycast still hits A";
    ASSERT_EQ(trigger_->ObjectsInCollider.size(), 1u);

    // A second enter while listed and inside raises nothing.
    PointerEventData inside = EventAt({225, 225});
    // A is still in ObjectsInCollider from the first enter, and that entry is what keeps this one
    // quiet.
    trigger_->OnPointerEnter(inside);
    EXPECT_EQ(TakeLog(), Strings{});

    // Here the raycast no longer finds A, so the exit is reported and its entry is removed.
    Move({700, 500});  // off both
    EXPECT_EQ(TakeLog(), (Strings{"A:MouseExit"}));
    EXPECT_TRUE(trigger_->ObjectsInCollider.empty());
}

TEST_F(OverlapEventTriggerTest, DisablingClearsTheInsideFlagSoTheNextEnterIsReported) {
    PointerEventData inside = EventAt({200, 200});
    trigger_->OnPointerEnter(inside);
    ASSERT_EQ(TakeLog(), (Strings{"A:MouseEnter"}));
    trigger_->SetEnabled(false);
    // An entry left behind would make the trigger treat the next enter as a repeat and swallow it.
    EXPECT_TRUE(trigger_->ObjectsInCollider.empty());
    trigger_->SetEnabled(true);
    trigger_->OnPointerEnter(inside);
    // The log holds the new enter alone, so disabling the trigger raised no MouseExit of its own.
    EXPECT_EQ(TakeLog(), (Strings{"A:MouseEnter"}));
}

TEST_F(OverlapEventTriggerTest, NothingIsForwardedWithoutAnObjectChosenByTheEventSystem) {
    // The position lies over both A and B, but the raycast object stays unset. A's own hook still
    // runs and B hears nothing.
    PointerEventData none;
    none.position = {200, 200};
    trigger_->OnPointerDown(none);
    EXPECT_EQ(TakeLog(), (Strings{"A:MouseDown"}));
}

// The scene lists of the eight kinds the trigger takes over never run; a click's still does.
TEST_F(OverlapEventTriggerTest, TheBaseListsOfTheEightReplacedKindsNeverRunAndClickStillDoes) {
    std::vector<std::string> ran;
    const std::pair<TriggerEventKind, const char*> kinds[] = {
        {TriggerEventKind::PointerDown, "down"},   {TriggerEventKind::PointerUp, "up"},
        {TriggerEventKind::PointerEnter, "enter"}, {TriggerEventKind::PointerExit, "exit"},
        {TriggerEventKind::Drag, "drag"},          {TriggerEventKind::Drop, "drop"},
        {TriggerEventKind::BeginDrag, "begin"},    {TriggerEventKind::EndDrag, "end"},
        {TriggerEventKind::PointerClick, "click"},
    };
    for (const auto& [kind, label] : kinds) {
        // Each listener keeps its own copy of the label, while all of them append to the same
        // list.
        std::string name = label;
        trigger_->AddTrigger(kind).AddListener([&ran, name] { ran.push_back(name); });
    }
    Click({200, 200});
    // Both ends lie inside A. The drag must not count as a second click, since the list below
    // expects exactly one.
    Drag({180, 180}, {260, 260});
    PointerEventData drop = EventAt({200, 200});
    // The drop handler is called directly, so its kind is covered whatever the simulated drag
    // raises.
    trigger_->OnDrop(drop);
    // Leaving A raises the exit, the last of the replaced kinds to be exercised.
    Move({700, 500});
    EXPECT_EQ(ran, (Strings{"click"}));
    // The hooks did write to the log during these events; their entries are discarded because this
    // test looks only at the listeners.
    TakeLog();
}

}  // namespace
}  // namespace uitest
