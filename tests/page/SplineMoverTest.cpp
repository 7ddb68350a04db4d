// The spline mover: a smooth run through a waypoint path's points with an event at every point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/SplineMover.h"
#include "page/WaypointMaster.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/page/PuzzleFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Runs a mover over a small path and records the index of each point it reports, then compares
// that list and the final position with what the path's settings call for. Mover builds the path
// and a mover subscribed to the record; the test sets a speed and calls StartMove, after which
// running frames moves it. The speed is set before the start, and point indices count from 0. One
// frame may report several points, so the record can grow by more than one at a time.
class SplineMoverTest : public pagetest::PuzzleFixture {
protected:
    // A path (its master asleep: the mover only reads its points) and an awake mover on it.
    SplineMover* Mover(const std::vector<Vector3>& places, WaypointMaster::RepeatType type, bool close, bool repeat) {
        auto* master = Asleep<WaypointMaster>("Path");
        for (std::size_t i = 0; i < places.size(); ++i) {
            // Object names count from 1, while reported indices count from 0: index 3 is "Point
            // 4".
            auto* point = GameObject::Create("Point " + std::to_string(i + 1));
            point->transform()->SetParent(master->transform(), false);
            // Set after parenting, since the places are meant as world positions.
            point->transform()->SetPosition(places[i]);
            master->Waypoints.emplace_back(point->transform());
        }
        master->repeatType = type;
        master->Close = close;
        master->Repeat = repeat;
        auto* mover = GameObject::Create("Croc")->AddComponent<SplineMover>();
        mover->pathContainer = engine::Ref<WaypointMaster>(master);
        mover->WaypointReached.Add([this](int point) { reached.push_back(point); });
        return mover;
    }
    // Runs frame by frame until `count` points have been reached (or the guard of frames runs out).
    void RunUntilReached(std::size_t count, int guardFrames = 60 * 60) {
        // The limit of frames ends the loop for a mover that stops early or never reports enough
        // points; the comparison in the test then fails instead of hanging.
        for (int f = 0; f < guardFrames && reached.size() < count; ++f) Frames(1);
    }

    static std::vector<Vector3> Square() { return {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}; }
    std::vector<int> reached;
};

TEST_F(SplineMoverTest, TravelOrderFollowsThePathsRepeatSettings) {
    struct Case {
        const char* name;
        WaypointMaster::RepeatType type;
        bool close;
        bool repeat;
        std::vector<int> expected;
    };
    // The starting point is not reported. A closed loop travels from 3 back to 0 and reports it;
    // an open loop jumps to the start without reporting 0, so 1 follows 3. Rewind reports each
    // turning point once: 3 is followed by 2, and 0 by 1.
    const std::vector<Case> cases = {
        {"closed loop comes round to the first point", WaypointMaster::RepeatType::Loop, true, true, {1, 2, 3, 0, 1}},
        {"open loop jumps back and runs again", WaypointMaster::RepeatType::Loop, false, true, {1, 2, 3, 1, 2}},
        {"rewind goes back and forth", WaypointMaster::RepeatType::Rewind, false, true, {1, 2, 3, 2, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reached.clear();
        SplineMover* mover = Mover(Square(), c.type, c.close, c.repeat);
        mover->speed = 8.0f;
        mover->StartMove();
        RunUntilReached(c.expected.size());
        // Only the expected length is compared, because the last frame may have reported further
        // points. The std::min keeps the range valid if there are fewer.
        EXPECT_EQ(std::vector<int>(reached.begin(), reached.begin() + std::min(reached.size(), c.expected.size())),
                  c.expected);
        engine::Object::DestroyImmediate(mover->gameObject());
    }
}

TEST_F(SplineMoverTest, AnOpenPassWithoutRepeatStopsOnTheLastPointAndRaisesItsSceneCall) {
    SplineMover* mover = Mover(Square(), WaypointMaster::RepeatType::Loop, false, false);
    mover->speed = 6.0f;
    int lastPointCalls = 0;
    SplinePointEvent atEnd;
    atEnd.point = 3;
    mover->events.push_back(atEnd);
    // The listener goes onto the element inside the list, which is a copy of atEnd and the one the
    // mover sees.
    mover->events.back().onReached.AddListener([&] { ++lastPointCalls; });
    mover->StartMove();
    // Five seconds at speed 6 are 30 units, several times the length of the three sides, so any
    // extra lap or event would show.
    Seconds(5.0);
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_NEAR((mover->transform()->position() - Vector3(0, 2, 0)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(lastPointCalls, 1);
}

TEST_F(SplineMoverTest, TheCurvePassesThroughEveryPointAndMovesAtItsSpeed) {
    // On a straight path the curve is the line itself, so the distance covered is speed x time.
    SplineMover* mover = Mover({{0, 0, 5}, {4, 0, 0}, {8, 0, 0}}, WaypointMaster::RepeatType::Loop, false, false);
    mover->transform()->SetPosition({0, 0, 3});
    mover->speed = 2.0f;
    mover->StartMove();
    Seconds(1.0);
    const Vector3 at = mover->transform()->position();
    EXPECT_NEAR(at.x, 2.0f, 0.1f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 3.0f) << "the mover keeps its own depth";
    // At 0 the curve is exactly on the second argument and at 1 on the third; the outer two only
    // shape the bend between them.
    EXPECT_EQ(SplineMover::CatmullRom({0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {4, 4, 0}, 0.0f), Vector3(1, 1, 0));
    EXPECT_EQ(SplineMover::CatmullRom({0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {4, 4, 0}, 1.0f), Vector3(3, 0, 0));
}

TEST_F(SplineMoverTest, ACallThatStopsTheMoverHoldsItOnThatPoint) {
    // A tutorial hand: its path's end stops it and the hand fades out from there.
    SplineMover* mover = Mover(Square(), WaypointMaster::RepeatType::Loop, true, true);
    mover->speed = 50.0f;  // several points in one frame
    // Stops the mover from inside its own event. Whatever distance that frame had left must be
    // dropped, or point 3 would be reported and the position would lie beyond (2, 2).
    mover->WaypointReached.Add([mover](int point) {
        if (point == 2) mover->Stop();
    });
    mover->StartMove();
    Seconds(1.0);
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    EXPECT_NEAR((mover->transform()->position() - Vector3(2, 2, 0)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(SplineMoverTest, PauseHoldsAndResumeGoesOnWhileAShortPathLogsAndStaysPut) {
    SplineMover* mover = Mover(Square(), WaypointMaster::RepeatType::Loop, true, true);
    mover->speed = 1.0f;
    mover->StartMove();
    Seconds(0.5);
    mover->Pause();
    // Compared exactly below, as a paused mover must not drift at all.
    const Vector3 held = mover->transform()->position();
    Seconds(1.0);
    EXPECT_EQ(mover->transform()->position(), held);
    mover->Resume();
    Seconds(0.5);
    EXPECT_NE(mover->transform()->position(), held);

    // Opened after the first mover's part of the test, so it counts only what the one-point path
    // causes.
    engine::Debug::ScopedCapture capture;
    SplineMover* lonely = Mover({{1, 1, 0}}, WaypointMaster::RepeatType::Loop, false, true);
    lonely->StartMove();
    Frames(3);
    EXPECT_FALSE(lonely->IsMoving());
    // Three frames have run by now, yet there is one warning: it belongs to the attempt to start
    // and is not repeated per frame.
    EXPECT_EQ(capture.CountContaining(engine::LogType::Warning, "fewer than two points"), 1u);
}

}  // namespace
