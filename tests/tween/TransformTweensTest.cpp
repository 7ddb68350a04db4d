// The Transform shortcuts: punches and shakes come back to where they began, shakes repeat under a seed,
// paths, rotations, local moves, jumps, and a missing transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenPath.h"

namespace engine {
namespace {

using testing::TweenFixture;

class TransformTweensTest : public TweenFixture {};

// Holds all three local channels and compares them exactly, so a tween that disturbs a channel it
// should not touch, or ends a rounding error away, is noticed.
struct Pose {
    Vector3 position;
    Vector3 scale;
    Quaternion rotation;
    bool operator==(const Pose&) const = default;
};
Pose PoseOf(const Transform& t) { return {t.localPosition(), t.localScale(), t.localRotation()}; }

// Values away from zero and identity, so a tween that ended at a default pose instead of its own
// start would fail the comparison.
void Place(Transform* t) {
    t->SetLocalPosition({0.3f, -1.7f, 0.2f});
    t->SetLocalScale({1.1f, 0.9f, 1.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, 33.0f});
}

// Ten steps reach 1.0 s of the 1.05 s, so each tween is still active; the eleventh ends it. Each
// row gets a new object, so no pose carries over from one row to the next.
TEST_F(TransformTweensTest, PunchesAndShakesReturnExactlyToTheStart) {
    struct Row {
        const char* what;
        std::function<std::shared_ptr<Tween>(Transform*)> make;
    };
    const Row rows[] = {
        {"punch position",
         [](Transform* t) {
             return DOPunchPosition(t, {0.5f, 0.25f, 0}, 1.05f);
         }},
        {"punch scale",
         [](Transform* t) {
             return DOPunchScale(t, {0.3f, 0.3f, 0}, 1.05f, 4, 0.5f);
         }},
        {"punch rotation",
         [](Transform* t) {
             return DOPunchRotation(t, {0, 0, 25}, 1.05f, 6);
         }},
        {"shake position", [](Transform* t) { return DOShakePosition(t, 1.05f, 0.4f); }},
        {"shake scale", [](Transform* t) { return DOShakeScale(t, 1.05f, 0.2f, 12, 45.0f, false); }},
        {"shake rotation", [](Transform* t) { return DOShakeRotation(t, 1.05f, 20.0f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Transform* t = MakeObject("Punched");
        Place(t);
        const Pose before = PoseOf(*t);
        auto tween = row.make(t);
        bool moved = false;
        // Without this flag a tween that did nothing at all would pass, since its pose at the end
        // would also equal the one before.
        tween->OnUpdate([&] { moved |= !(PoseOf(*t) == before); });
        Step(10);
        EXPECT_TRUE(moved);
        EXPECT_TRUE(tween->IsActive());
        Step();
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(PoseOf(*t), before);
    }
}

// With 10 as the second argument the wave is positive at 0.05 and negative at 0.15. The third
// argument scales the negative swing: 0 removes it, 0.5 halves it. At progress 0 and 1 the wave is
// exactly 0.
TEST_F(TransformTweensTest, PunchSwingsOutFirstAndElasticityLimitsTheSwingBack) {
    EXPECT_GT(detail::PunchWave(0.05f, 10, 1.0f), 0.0f);
    EXPECT_LT(detail::PunchWave(0.15f, 10, 1.0f), 0.0f);
    EXPECT_EQ(detail::PunchWave(0.15f, 10, 0.0f), 0.0f);
    EXPECT_NEAR(detail::PunchWave(0.15f, 10, 0.5f), detail::PunchWave(0.15f, 10, 1.0f) * 0.5f, 1e-6f);
    EXPECT_EQ(detail::PunchWave(0.0f, 10, 1.0f), 0.0f);
    EXPECT_EQ(detail::PunchWave(1.0f, 10, 1.0f), 0.0f);
}

TEST_F(TransformTweensTest, AShakeRepeatsUnderTheSameSeedAndStaysWithinItsStrength) {
    auto record = [&](int seed) {
        // The seed is set before the shake is created, so whatever it draws, then or while
        // running, comes from the same series on each run.
        Random::InitState(seed);
        Transform* t = MakeObject("Shaken");
        DOShakePosition(t, 1.05f, Vector3(0.5f, 0.25f, 0.0f), 10, 90.0f);
        std::vector<Vector3> path;
        for (int i = 0; i < 11; ++i) {
            Step();
            path.push_back(t->localPosition());
            // The object starts at the origin, so its local position is the shake's offset and can
            // be held against the strength directly, axis by axis. A strength of 0 on z must give
            // exactly 0.
            EXPECT_LE(std::fabs(t->localPosition().x), 0.5f + 1e-5f);
            EXPECT_LE(std::fabs(t->localPosition().y), 0.25f + 1e-5f);
            EXPECT_EQ(t->localPosition().z, 0.0f);
        }
        return path;
    };
    const auto first = record(42);
    // The paths are compared exactly, sample by sample; the second run uses a new object, so only
    // the seed links the two.
    EXPECT_EQ(record(42), first);
    EXPECT_NE(record(43), first);
}

// The start position is the first point of the path although it is not in the list. At 0.2 s the
// walker has covered 0.6 of 3 units; at 0.5 s it has covered 1.5, the whole first leg and 0.5 of
// the second.
TEST_F(TransformTweensTest, PathsVisitTheirWaypointsAtConstantSpeed) {
    Transform* t = MakeObject("Walker", {0, 0, 0});
    // Length 3: 1 to the right, then 2 up.
    DOPath(t, {{1, 0, 0}, {1, 2, 0}}, 1.0f)->SetEase(Ease::Linear);
    Step(2);
    EXPECT_TRUE(Vector3::Approximately(t->position(), {0.6f, 0, 0}, 1e-4f));
    Step(3);
    EXPECT_TRUE(Vector3::Approximately(t->position(), {1, 0.5f, 0}, 1e-4f));
    Step(6);
    EXPECT_EQ(t->position(), Vector3(1, 2, 0));

    // Closed and relative: a round trip from wherever it starts.
    Transform* u = MakeObject("Rounder", {5, 5, 0});
    // The offsets apply to the start (5, 5), giving corners (6, 5), (6, 6) and (5, 6), and closing
    // adds the fourth side back. After 0.5 s the distance is 4 * 0.5 / 1.05 = 1.905, so one side
    // plus 0.905.
    DOPath(u, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1.05f, PathType::Linear, PathClosure::Closed)
        ->SetRelative()
        ->SetEase(Ease::Linear);
    Step(5);  // 0.5 / 1.05 of the 4 units: 0.9 up the second side
    EXPECT_TRUE(Vector3::Approximately(u->position(), {6, 5.905f, 0}, 1e-3f));
    Step(6);
    EXPECT_EQ(u->position(), Vector3(5, 5, 0));
}

TEST_F(TransformTweensTest, ACatmullRomPathPassesThroughItsPoints) {
    const TweenPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, PathType::CatmullRom, PathClosure::Open);
    EXPECT_EQ(path.PointAt(0.0f), Vector3(0, 0, 0));
    EXPECT_EQ(path.PointAt(1.0f), Vector3(3, 1, 0));
    // Walking the curve in small steps comes within a sample of every inner point, never far off.
    float nearest1 = 10.0f;
    float nearest2 = 10.0f;
    Vector3 previous = path.PointAt(0.0f);
    float largestStep = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
        const Vector3 p = path.PointAt(i / 1000.0f);
        nearest1 = std::min(nearest1, Vector3::Distance(p, {1, 1, 0}));
        nearest2 = std::min(nearest2, Vector3::Distance(p, {2, 0, 0}));
        largestStep = std::max(largestStep, Vector3::Distance(p, previous));
        previous = p;
    }
    EXPECT_LT(nearest1, 0.01f);
    EXPECT_LT(nearest2, 0.01f);
    // Compares the longest sampled step with the average one, Length / 1000. A curve walked by its
    // raw parameter could bunch its samples up in one place and spread them out in another.
    EXPECT_LT(largestStep, path.Length() / 1000.0f * 1.5f);  // even speed
    // A curve through all four points can't be shorter than the three straight lines between them,
    // each sqrt(2) long.
    EXPECT_GT(path.Length(), std::sqrt(2.0f) * 3.0f - 1e-4f);
}

// From 10 to 350 the short way is -20 degrees, so halfway is 0; the long way would be at 180
// there.
TEST_F(TransformTweensTest, RotationsTakeTheShortWayUnlessToldToGoBeyond) {
    Transform* a = MakeObject("Short");
    a->SetEulerAngles({0, 0, 10});
    DORotate(a, {0, 0, 350}, 1.0f)->SetEase(Ease::Linear);
    Step(5);
    // Turned back through 0, not forwards through 180.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, a->eulerAngles().z), 0.0f, 1e-2f);
    Step(6);
    EXPECT_TRUE(Quaternion::Approximately(a->rotation(), Quaternion::Euler(0, 0, 350)));

    Transform* b = MakeObject("Spinner");
    std::vector<float> angles;
    DOLocalRotate(b, {0, 0, 720}, 1.05f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        Step();
        angles.push_back(b->localEulerAngles().z);
    }
    // Forwards all the way: 68.6 degrees a step, reading back wrapped once at 360 (by 1.0 s: 685.7).
    int wraps = 0;
    // A drop between two readings means the angle passed 360, so 360 is added back before the step
    // is checked. The sixth reading is the one that wraps: 411.4 reads as 51.4.
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const float turned = angles[i] - angles[i - 1];
        if (turned < 0.0f) ++wraps;
        EXPECT_NEAR(turned < 0.0f ? turned + 360.0f : turned, 720.0f * 0.1f / 1.05f, 1e-2f);
    }
    EXPECT_EQ(wraps, 1);
    Step();
    EXPECT_TRUE(Quaternion::Approximately(b->localRotation(), Quaternion::Identity()));
}

// The tweens run together on different channels, and the local targets must be met even though the
// parent is offset by 10 and is being stretched in y at the same time.
TEST_F(TransformTweensTest, LocalMovesScalesAndJumps) {
    Transform* parent = MakeObject("Parent", {10, 0, 0});
    Transform* child = MakeObject("Child");
    child->SetParent(parent, false);
    DOLocalMove(child, {1, 2, 0}, 1.05f);
    DOScale(child, 2.0f, 1.05f);
    DOScaleY(parent, 3.0f, 1.05f);
    Step(11);
    EXPECT_EQ(child->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(child->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(parent->localScale(), Vector3(1, 3, 1));

    Transform* frog = MakeObject("Frog", {0, 0, 0});
    DOJump(frog, {4, 0, 0}, 1.5f, 2, 1.0f);
    Step(2);  // on the way up the first hop
    // Two hops in 1 s last 0.5 s each, so 0.2 s is 0.4 of the first. The height is 4 * 1.5 * 0.4 *
    // 0.6 = 1.44, and x moves evenly: 4 * 0.2 = 0.8.
    EXPECT_TRUE(Vector3::Approximately(frog->position(), {0.8f, 1.44f, 0}, 1e-4f));
    Step(9);
    EXPECT_EQ(frog->position(), Vector3(4, 0, 0));
}

// The call still returns a tween object, so a chain of setters on it needs no null check, and the
// whole chain logs a single warning.
TEST_F(TransformTweensTest, AMissingTransformGivesADeadTweenAndOneWarning) {
    Debug::ScopedCapture capture;
    auto tween = DOMove(nullptr, {1, 1, 1}, 1.0f)->SetEase(Ease::OutBack)->OnComplete([] { FAIL(); });
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    // Runs past the 1 s the tween would have lasted; if its completion callback fired, FAIL would
    // report it here.
    Step(12);
}

}  // namespace
}  // namespace engine
