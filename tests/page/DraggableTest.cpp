// The draggable base: following the pointer, what a release restores, snapping onto targets, the held-part
// references the zones read, and what disabling a part does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/StoryManager.h"
#include "tests/page/DragFixture.h"

namespace {

using pagetest::JournalPart;

// Exercises the drag base class by calling its pointer and target handlers directly, in the order
// an event system would use: press, drag start, drag steps, target entry, release. JournalPart
// records which subclass hooks ran and supplies the verdict for an entry. Two static references,
// currentDraggable and lastDraggable, are shared by all parts, so several tests check who holds
// them after a press, a release or a disable. Delayed returns are checked by stepping time past
// ResetDelay.
class Draggables : public pagetest::DragFixture {};

// Home, pointer and target are three different points, so a printed position tells which step
// placed the part. Where() prints hundredths: home reads "(200,100)" and the target "(300,300)".
const engine::Vector3 kHome{2, 1, 0};
const engine::Vector3 kPointer{-1, -2, 0};
const engine::Vector3 kTarget{3, 3, 0};

TEST_F(Draggables, APressJumpsUnderThePointerAndTheReleaseSendsThePartHome) {
    JournalPart* part = AddPart("P", kHome);
    Press(part, kPointer);
    EXPECT_EQ(Where(part->transform()), "(-100,-200)");
    EXPECT_EQ(Draggable::currentDraggable.Get(), part->gameObject());
    DragTo(part, {0, 0, 0});
    EXPECT_EQ(Where(part->transform()), "(-100,-200)") << "a drag step before the drag start is ignored";
    Release(part, kPointer);
    EXPECT_EQ(Where(part->transform()), "(200,100)");
    EXPECT_EQ(Draggable::currentDraggable.Get(), nullptr);
    EXPECT_EQ(Draggable::lastDraggable.Get(), nullptr) << "the restore clears the last part";
    // No "drag" and no "begin" appear, since the drag never started, yet the end and up hooks
    // still run at the release.
    EXPECT_EQ(Journal(), "P down, P end, P up");
}

TEST_F(Draggables, TheReleaseTable) {
    struct Case {
        const char* name;
        bool snapToTarget;
        bool permanently;
        bool keepPosition;
        bool maintainOrder;
        std::optional<bool> verdict;
        std::string atRelease;      // where the part is right after the release
        // Differs from atRelease only in the row that snaps to its target; the other rows are
        // settled at the release.
        std::string afterDelay;     // and one second later
        int orderAfter;             // its sorting order then
        std::optional<bool> state;  // its verdict then
    };
    const std::vector<Case> cases = {
        {"no snapping", false, false, false, false, false, "(200,100)", "(200,100)", 5, std::nullopt},
        {"snap to target, back after ResetDelay", true, false, false, false, false, "(300,300)", "(200,100)", 5,
         std::nullopt},
        {"permanent snap goes home at the entry", false, true, false, false, false, "(200,100)", "(200,100)", 5,
         std::nullopt},
        {"permanent snap with KeepPosition stays", false, true, true, false, false, "(0,0)", "(0,0)", 200,
         std::nullopt},
        {"a true verdict keeps the front order", false, false, false, true, true, "(200,100)", "(200,100)", 200, true},
        {"a true verdict without MaintainSortingOrder", false, false, false, false, true, "(200,100)", "(200,100)", 5,
         true},
    };
    // Each part starts with sorting order 5 and is raised to 200 by BringToFront. An orderAfter of
    // 200 therefore means that the order was not put back: with KeepPosition on a permanent snap,
    // or with a true verdict and MaintainSortingOrder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created asleep so that the options are set before the part's start-up runs.
        JournalPart* part = AddPart("P", kHome, 5, false);
        part->BringToFront = true;
        part->SnapToTarget = c.snapToTarget;
        part->SnapToTargetPermanently = c.permanently;
        part->KeepPosition = c.keepPosition;
        part->MaintainSortingOrder = c.maintainOrder;
        part->ResetDelay = 0.5f;
        part->verdict = c.verdict;
        part->gameObject()->SetActive(true);

        Press(part, kPointer);
        EXPECT_EQ(part->render()->sortingOrder(), 200);
        BeginDrag(part, kPointer);
        DragTo(part, {0, 0, 0});
        // The target is entered before the release, with the part at (0, 0). SnapToTarget moves it
        // to (3, 3), a permanent snap sends it home right here, and with KeepPosition it stays at
        // (0, 0).
        part->OnEnterTarget(kTarget, nullptr);
        Release(part, {0, 0, 0});
        EXPECT_EQ(Where(part->transform()), c.atRelease);
        // Twice the ResetDelay of 0.5, so a pending return is over by now.
        Seconds(1.0);
        EXPECT_EQ(Where(part->transform()), c.afterDelay);
        EXPECT_EQ(part->render()->sortingOrder(), c.orderAfter);
        EXPECT_EQ(part->state, c.state);
        // Whatever the row, the part must end ready for another press: collider on, taps allowed,
        // no snap under way.
        EXPECT_TRUE(part->box()->enabled());
        EXPECT_TRUE(part->isTapAllowed);
        EXPECT_FALSE(part->isSnapping);
        engine::Object::DestroyImmediate(part->gameObject());
        Frames(1);
    }
}

TEST_F(Draggables, ASnappingPartIgnoresDragsAndASecondTargetThenComesBackWithItsCollider) {
    JournalPart* part = AddPart("P", kHome);
    part->SnapToTarget = true;
    part->ResetDelay = 1.0f;
    Press(part, kPointer);
    BeginDrag(part, kPointer);
    part->OnEnterTarget({3, 3, 7}, nullptr);
    EXPECT_EQ(Where(part->transform()), "(300,300)");
    EXPECT_FLOAT_EQ(part->transform()->position().z, 0.0f) << "the part keeps its own depth";
    EXPECT_FALSE(part->box()->enabled());
    DragTo(part, {0, 0, 0});
    // Changed to true so that a wrongly accepted second entry would show in the state, which must
    // keep the first entry's false.
    part->verdict = true;
    part->OnEnterTarget({-3, -3, 0}, nullptr);
    EXPECT_EQ(Where(part->transform()), "(300,300)");
    EXPECT_EQ(part->state, false) << "a second entry while snapping changes nothing";
    // 0.9 seconds is just short of the delay of 1.0, and 0.2 more passes it. No release is sent,
    // so the timer alone brings the part home.
    Seconds(0.9);
    EXPECT_EQ(Where(part->transform()), "(300,300)");
    Seconds(0.2);
    EXPECT_EQ(Where(part->transform()), "(200,100)");
    EXPECT_TRUE(part->box()->enabled());
    // One "entering" for two entries, and no "drag": the hooks are skipped as well while the part
    // snaps.
    EXPECT_EQ(Journal(), "P down, P begin, P entering, P exiting");
}

TEST_F(Draggables, ASecondPressBeforeTheReleaseIsIgnoredAndTheLastPressedPartIsTheCurrentOne) {
    JournalPart* a = AddPart("A", kHome);
    JournalPart* b = AddPart("B", {-2, 1, 0});
    Press(a, kPointer);
    Press(a, {0, 0, 0});
    EXPECT_EQ(Where(a->transform()), "(-100,-200)") << "the second press is ignored";
    // B is pressed while A is still held. The current part is simply the latest one pressed; A's
    // press is not ended by it.
    Press(b, {1, 1, 0});
    EXPECT_EQ(Draggable::currentDraggable.Get(), b->gameObject());
    EXPECT_EQ(Journal(), "A down, B down");
}

TEST_F(Draggables, BiggerAndShownOnlyWhileHeld) {
    JournalPart* part = AddPart("P", kHome, 0, false);
    part->BiggerOnTouch = true;
    part->ShowOnTouch = true;
    // Set before the part wakes, so 2 is the scale it starts with and must return to; while held
    // it is 3.5.
    part->transform()->SetLocalScale({2, 2, 1});
    part->gameObject()->SetActive(true);
    // ShowOnTouch hides the part from its start-up on, not only after a first touch.
    EXPECT_FALSE(part->render()->enabled());
    Press(part, kPointer);
    EXPECT_FLOAT_EQ(part->transform()->localScale().x, 3.5f);
    EXPECT_TRUE(part->render()->enabled());
    Release(part, kPointer);
    EXPECT_FLOAT_EQ(part->transform()->localScale().x, 2.0f);
    EXPECT_FALSE(part->render()->enabled());
}

TEST_F(Draggables, DisablingASnappingPartSendsItHomeWithoutRestoringAndTheDelayedRestoreFreesItAgain) {
    JournalPart* part = AddPart("P", kHome);
    part->SnapToTarget = true;
    part->ResetDelay = 0.5f;
    Press(part, kPointer);
    BeginDrag(part, kPointer);
    part->OnEnterTarget(kTarget, nullptr);
    // Disabled in mid-snap, the part goes home and gives up the current reference at once, but
    // collider and snapping flag wait for the delayed restore. That restore must therefore not
    // depend on the part being active, or the part could not be picked up again.
    part->gameObject()->SetActive(false);
    EXPECT_EQ(Where(part->transform()), "(200,100)");
    EXPECT_FALSE(part->box()->enabled()) << "no restore while snapping: the collider stays off";
    EXPECT_TRUE(part->isSnapping);
    EXPECT_EQ(Draggable::currentDraggable.Get(), nullptr);
    Seconds(1.0);  // the delayed restore runs on the inactive part
    part->gameObject()->SetActive(true);
    EXPECT_TRUE(part->box()->enabled());
    EXPECT_FALSE(part->isSnapping);
    Press(part, kPointer);
    EXPECT_EQ(Draggable::currentDraggable.Get(), part->gameObject()) << "it can be picked up again";
}

TEST_F(Draggables, DisablingAnotherPartKeepsTheHeldOneCurrent) {
    JournalPart* held = AddPart("Held", kHome);
    JournalPart* other = AddPart("Other", {-2, 1, 0});
    Press(held, kPointer);
    // Disabling clears the shared references only for the part that holds them; otherwise any part
    // going inactive would end another's drag.
    other->gameObject()->SetActive(false);
    EXPECT_EQ(Draggable::currentDraggable.Get(), held->gameObject());
    EXPECT_EQ(Draggable::lastDraggable.Get(), held->gameObject());
}

TEST_F(Draggables, DisablingWhileTheStoryManagerUnloadsSendsHomeButSkipsTheRestore) {
    auto* manager = engine::GameObject::Create("StoryManager")->AddComponent<StoryManager>();
    // The part is never handed the manager; it looks at this flag by itself when it is disabled.
    // The move home happens either way, and only the restore, visible in the sorting order,
    // depends on the flag.
    manager->IsAnySceneUnloading = true;
    JournalPart* part = AddPart("P", kHome, 3);
    part->BringToFront = true;
    Press(part, kPointer);
    part->gameObject()->SetActive(false);
    EXPECT_EQ(Where(part->transform()), "(200,100)");
    EXPECT_EQ(part->render()->sortingOrder(), 200) << "the restore did not run";
    // The manager stays in the scene for the second part, so the flag is the only difference:
    // order 3 becomes 200 at the press and is 3 again after the disable.
    manager->IsAnySceneUnloading = false;
    JournalPart* settled = AddPart("Settled", kHome, 3);
    settled->BringToFront = true;
    Press(settled, kPointer);
    settled->gameObject()->SetActive(false);
    EXPECT_EQ(settled->render()->sortingOrder(), 3) << "without an unload the restore runs";
}

}  // namespace
