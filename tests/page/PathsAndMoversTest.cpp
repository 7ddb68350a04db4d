// Waypoint paths (WaypointMaster, FollowPath, Waypoint, FollowTarget) and the small movers (LookAtRotation,
// TweenPositionSequence, AdjustBuildMosqueColliders).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "page/AdjustBuildMosqueColliders.h"
#include "page/FollowPath.h"
#include "page/FollowTarget.h"
#include "page/LookAtRotation.h"
#include "page/TweenPositionSequence.h"
#include "page/Waypoint.h"
#include "page/WaypointMaster.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PathsAndMovers : public pagetest::PuzzleFixture {
protected:
    // A master (asleep) with points at `places` under its "Point" child, and a marker with an arrow head.
    WaypointMaster* Path(const std::vector<Vector3>& places) {
        // Left asleep so that a test can still set Close, Repeat, the repeat type or a point's
        // flags before it wakes the path.
        auto* master = Asleep<WaypointMaster>("Path");
        auto* holder = GameObject::Create("Point");
        holder->transform()->SetParent(master->transform(), false);
        for (std::size_t i = 0; i < places.size(); ++i) {
            // Names count from 1 while the list counts from 0, so a "3" in the journal stands for
            // points[2].
            auto* point = GameObject::Create("Point " + std::to_string(i + 1));
            point->transform()->SetParent(holder->transform(), false);
            point->transform()->SetPosition(places[i]);
            points.push_back(point->AddComponent<Waypoint>());
            master->Waypoints.emplace_back(point->transform());
        }
        marker = GameObject::Create("Arrow");
        auto* head = GameObject::Create("Head");
        head->AddComponent<engine::RectTransform>();
        head->transform()->SetParent(marker->transform(), false);
        arrowHead = head->AddComponent<engine::Image>();
        master->target = engine::Ref<GameObject>(marker);
        return master;
    }
    static std::vector<Vector3> Square() { return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}; }

    // Runs `seconds` frame by frame, writing "reset" when the trail is cleared and "N" when the marker
    // arrives on point N.
    void Run(double seconds) {
        // Sixty frames make a second, and a part of a frame is rounded up: 0.25 seconds are 15
        // frames.
        const int frames = static_cast<int>(std::ceil(seconds * 60));
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            int shown = 0;
            for (auto* point : points) shown += point->gameObject()->activeSelf() ? 1 : 0;
            // Clearing the trail leaves one point showing, so a fall from several to exactly one
            // is the sign: 4 then 1 writes "reset", 1 then 1 writes nothing. A path with a single
            // point can therefore not produce one.
            if (shown == 1 && lastShown > 1) journal.push_back("reset");
            lastShown = shown;
            int at = 0;
            for (std::size_t i = 0; i < points.size(); ++i)
                if ((points[i]->transform()->position() - marker->transform()->position()).Magnitude() < 0.1f)
                    at = static_cast<int>(i) + 1;
            // Written on arrival and not for each frame spent there. Between points the value is
            // 0, so coming back to a point after leaving it is written again.
            if (at != 0 && at != lastAt) journal.push_back(std::to_string(at));
            lastAt = at;
        }
    }

    std::vector<Waypoint*> points;
    GameObject* marker = nullptr;
    engine::Image* arrowHead = nullptr;
    // These two carry over from one Run to the next, so a test can split its time into pieces and
    // still get one continuous journal.
    int lastShown = 1;
    int lastAt = 0;
};

// ---- waypoint paths ----

TEST_F(PathsAndMovers, AnOpenLoopVisitsEveryPointPausesAndStartsOverFromTheFirst) {
    auto* master = Path(Square());
    Wake(master);
    Run(1.0);
    EXPECT_EQ(Journal(), "1, 2, 3, 4");
    EXPECT_TRUE(points[3]->gameObject()->activeSelf()) << "every reached point shows";
    Run(1.0);
    // Just the beginning is compared, so the test does not depend on how far the second round gets
    // within the time.
    EXPECT_TRUE(Journal().starts_with("1, 2, 3, 4, reset, 1, 2")) << Journal();
}

TEST_F(PathsAndMovers, AClosedLoopTravelsBackToTheFirstPointBeforeItsPause) {
    auto* master = Path(Square());
    master->Close = true;
    Wake(master);
    Run(2.0);
    // After the reset the next entry is 2, not 1: the marker already stands on the first point
    // when the trail is cleared, so there is no new arrival there.
    EXPECT_TRUE(Journal().starts_with("1, 2, 3, 4, 1, reset, 2")) << Journal();
}

TEST_F(PathsAndMovers, WithoutRepeatTheTrailClearsAndTheMarkerStays) {
    auto* master = Path(Square());
    master->Repeat = false;
    Wake(master);
    Run(3.0);
    EXPECT_EQ(Journal(), "1, 2, 3, 4, reset");
    // Still on the fourth point, although three seconds would have been enough for another round.
    EXPECT_LT((marker->transform()->position() - Vector3(0, 1, 0)).Magnitude(), 0.1f);
}

TEST_F(PathsAndMovers, ADotShowsLaterWithoutTheMarkerMoving) {
    auto* master = Path(Square());
    points[2]->IsDot = true;
    master->Repeat = false;
    Wake(master);
    Run(0.3);  // on point 2, the dot step has begun
    EXPECT_EQ(Journal(), "1, 2");
    // The arrow head is hidden while the dot step lasts and comes back once the marker travels on.
    EXPECT_FALSE(arrowHead->enabled());
    EXPECT_FALSE(points[2]->gameObject()->activeSelf());
    Run(0.25);
    EXPECT_TRUE(points[2]->gameObject()->activeSelf());
    EXPECT_EQ(Journal(), "1, 2") << "the marker never went to the dot";
    Run(0.4);
    // The marker goes from point 2 straight to point 4, so the dot takes up a step in time but no
    // stop on the way.
    EXPECT_EQ(Journal(), "1, 2, 4");
    EXPECT_TRUE(arrowHead->enabled());
}

TEST_F(PathsAndMovers, ANewStartPointTurnsTheMarkerThenItJumpsThere) {
    auto* master = Path({{0, 0, 0}, {1, 0, 0}, {3, 2, 0}});
    points[2]->IsNewStartPoint = true;
    master->Repeat = false;
    Wake(master);
    Run(0.3);
    EXPECT_EQ(Journal(), "1, 2");
    // From (1, 0) to (3, 2) the direction is 45 degrees to the right of straight up. Turns count
    // counterclockwise from up, so that is -45, read back as 315. The marker already has this turn
    // while the journal still has it on point 2.
    EXPECT_NEAR(marker->transform()->eulerAngles().z, 315.0f, 0.5f) << "facing up and to the right";
    Run(0.4);
    EXPECT_EQ(Journal(), "1, 2, 3");
    EXPECT_TRUE(points[2]->gameObject()->activeSelf());
}

TEST_F(PathsAndMovers, ArrivalIsCloserThanATenth) {
    auto* master = Path({{0, 0, 0}, {5, 0, 0}});
    Wake(master);
    // The marker was made without this component. It is there after the master has woken.
    auto* follow = marker->GetComponent<FollowPath>();
    ASSERT_TRUE(follow);
    // The master would otherwise go on moving the marker between the steps below.
    master->SetEnabled(false);
    auto* spot = GameObject::Create("Spot")->transform();
    spot->SetPosition({0.1f, 0, 0});
    marker->transform()->SetPosition({0, 0, 0});
    Frames(1);
    // A distance of 0.1 is not yet an arrival, so the call answers false and takes a step towards
    // the spot. At 0.09 it answers true and leaves the marker where it is.
    EXPECT_FALSE(follow->MoveToPoint(spot));
    EXPECT_GT(marker->transform()->position().x, 0.0f);
    spot->SetPosition({marker->transform()->position().x + 0.09f, 0, 0});
    const float before = marker->transform()->position().x;
    EXPECT_TRUE(follow->MoveToPoint(spot));
    EXPECT_FLOAT_EQ(marker->transform()->position().x, before);
}

TEST_F(PathsAndMovers, RewindGoesThereAndBackThenStartsForwardAgain) {
    auto* master = Path(Square());
    master->repeatType = WaypointMaster::RepeatType::Rewind;
    Wake(master);
    Run(1.3);
    EXPECT_EQ(Journal(), "1, 2, 3, 4, 3");
    Run(0.7);
    EXPECT_TRUE(Journal().starts_with("1, 2, 3, 4, 3, reset, 1, 2")) << Journal();
    // The direction is forward again by the time the second run has reached point 2.
    EXPECT_EQ(master->inverse, 1);
}

TEST_F(PathsAndMovers, RewindOnASinglePointKeepsTheMarkerPut) {
    // With one point the end of the path is also its start, so turning round must not push the
    // index off the list: it stays 0 and the next point is the same one.
    auto* master = Path({{2, 1, 0}});
    master->repeatType = WaypointMaster::RepeatType::Rewind;
    Wake(master);
    Run(3.0);
    EXPECT_EQ(master->currentWaypointIndex, 0);
    EXPECT_LT((marker->transform()->position() - Vector3(2, 1, 0)).Magnitude(), 0.01f);
    EXPECT_EQ(master->GetNextWaypoint(), points[0]->transform());
}

TEST_F(PathsAndMovers, DisablingTheMasterStopsTheMarkerOnTheFirstPoint) {
    auto* master = Path(Square());
    Wake(master);
    Run(0.5);
    master->SetEnabled(false);
    // Checked without a frame in between, so the return to the first point is part of disabling
    // and does not wait for an update.
    EXPECT_LT((marker->transform()->position() - Vector3(0, 0, 0)).Magnitude(), 0.01f);
    EXPECT_FALSE(points[1]->gameObject()->activeSelf());
    Run(1.0);
    EXPECT_LT((marker->transform()->position() - Vector3(0, 0, 0)).Magnitude(), 0.01f);
}

TEST_F(PathsAndMovers, AFollowerSitsOnItsTarget) {
    auto* target = GameObject::Create("Target")->transform();
    auto* follower = GameObject::Create("Follower")->AddComponent<FollowTarget>();
    follower->Target = engine::Ref<engine::Transform>(target);
    target->SetPosition({3, -2, 0});
    Frames(1);
    EXPECT_EQ(follower->transform()->position(), Vector3(3, -2, 0));
}

// ---- small movers ----

TEST_F(PathsAndMovers, LookingAtATargetAboveIsZeroAndToTheRightMinusNinety) {
    auto* looker = GameObject::Create("Looker")->AddComponent<LookAtRotation>();
    auto* target = GameObject::Create("Target")->transform();
    // Switched on first, so the check below shows that looking at an object switches it off.
    looker->LookAtMouse = true;
    target->SetPosition({0, 4, 0});
    looker->LookAtObject2D(target);
    EXPECT_FALSE(looker->LookAtMouse) << "looking at an object stops following the pointer";
    EXPECT_NEAR(looker->transform()->up().y, 1.0f, 1e-5f);
    target->SetPosition({4, 0, 0});
    looker->LookAtObject2D(target);
    // The turn of minus ninety degrees is read back as 270, because the angle comes out in the
    // range from 0 to 360.
    EXPECT_NEAR(looker->transform()->eulerAngles().z, 270.0f, 1e-3f);
    EXPECT_NEAR(looker->transform()->up().x, 1.0f, 1e-5f);
    looker->ResetRotation();
    EXPECT_NEAR(looker->transform()->up().y, 1.0f, 1e-5f);
}

TEST_F(PathsAndMovers, APositionSequenceMovesByOffsetsFromItsStartAndRepeatsWithoutJumpingBack) {
    auto* mover = Asleep<TweenPositionSequence>("Mover");
    mover->transform()->SetPosition({5, 5, 0});
    mover->offsetFromStartLocation = true;
    mover->tweenOnStart = true;
    mover->repeat = true;
    // Both offsets count from the start at (5, 5), not from the step before: the stops are (6, 5)
    // and (6, 6). Added one to another they would have ended at (7, 6).
    mover->positionSequence = {{{1, 0, 0}, 1.0f, engine::Ease::Linear}, {{1, 1, 0}, 1.0f, engine::Ease::Linear}};
    Wake(mover);
    Frames(1);
    Seconds(1.0);
    EXPECT_NEAR(mover->transform()->position().x, 6.0f, 0.05f);
    EXPECT_NEAR(mover->transform()->position().y, 5.0f, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(mover->transform()->position().x, 6.0f, 0.05f);
    EXPECT_NEAR(mover->transform()->position().y, 6.0f, 0.05f);
    // The next run tweens from (6, 6) straight down to (6, 5): never back at the start.
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        EXPECT_GT(mover->transform()->position().x, 5.9f);
    }
    EXPECT_NEAR(mover->transform()->position().y, 5.0f, 0.05f);
}

TEST_F(PathsAndMovers, AdjustingCollidersMultipliesEachTimeAndSkipsAChildWithoutOne) {
    engine::Debug::ScopedCapture capture;
    auto* adjuster = GameObject::Create("Mosque")->AddComponent<AdjustBuildMosqueColliders>();
    auto* dome = GameObject::Create("Dome");
    dome->transform()->SetParent(adjuster->transform(), false);
    auto* box = dome->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 1});
    GameObject::Create("Flag")->transform()->SetParent(adjuster->transform(), false);
    adjuster->Adjust();
    adjuster->Adjust();
    // Two calls took the width from 2 to 4.5 and the height from 1 to 2.25, a factor of 1.5 each
    // time. Adjust works on the current size, so every further call enlarges it again.
    EXPECT_NEAR(box->size().x, 4.5f, 1e-5f);
    EXPECT_NEAR(box->size().y, 2.25f, 1e-5f);
    int warnings = 0;
    for (const auto& line : capture.Lines()) warnings += line.message.find("Flag") != std::string::npos ? 1 : 0;
    // One warning naming the flag for each of the two calls. The child without a collider does not
    // keep the dome from being adjusted.
    EXPECT_EQ(warnings, 2);
}

}  // namespace
