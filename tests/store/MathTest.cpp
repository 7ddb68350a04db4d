/*
 * Unit tests in GoogleTest that pin down the numeric behaviour of the engine's maths types: scalar
 * helpers, vectors, quaternions, 4x4 matrices, colours and rectangles. Overload choice and
 * implicit conversions are checked by static_assert, so a mistake there stops the build before a
 * test runs. Many tests walk a local table of inputs and expected results and stream the input
 * into the failure message. Quaternion and matrix results mostly go through the tolerant helpers
 * at the top, while exact comparison is kept for values that must come out exact. The tests share
 * no state, so they can run in any order or alone.
 */
#include "platform/store/Math.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

namespace engine {
namespace {

// Angles are compared modulo 360: 359.9999 and 0 are the same angle.
void ExpectSameAngles(Vector3 expected, Vector3 actual, float tolerance = 1e-3f) {
    // Each axis is compared on its own, so two different Euler triples that describe the same
    // rotation still fail here. Callers must pass the triple they expect to be read back.
    EXPECT_NEAR(Mathf::DeltaAngle(expected.x, actual.x), 0.0f, tolerance) << fmt::format("{} vs {}", expected, actual);
    EXPECT_NEAR(Mathf::DeltaAngle(expected.y, actual.y), 0.0f, tolerance) << fmt::format("{} vs {}", expected, actual);
    EXPECT_NEAR(Mathf::DeltaAngle(expected.z, actual.z), 0.0f, tolerance) << fmt::format("{} vs {}", expected, actual);
}

// Complements ExpectSameAngles, which cannot tell 360 from 0. The upper bound is exclusive, so an
// angle of exactly 360 fails.
void ExpectInRange360(Vector3 angles) {
    for (float a : {angles.x, angles.y, angles.z}) {
        EXPECT_GE(a, 0.0f) << fmt::format("{}", angles);
        EXPECT_LT(a, 360.0f) << fmt::format("{}", angles);
    }
}

// Callers pass a looser tolerance where rounding error builds up, such as over hundreds of damping
// steps or through matrix products with translations.
void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-5f) {
    EXPECT_TRUE(Vector3::Approximately(expected, actual, tolerance))
        << fmt::format("expected {}, got {}", expected, actual);
}

// --- Mixed int/float calls pick the float overload, as in the engine's scripting language ------------------

static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
// All-int arguments must stay int, or integer callers would silently go through float and lose
// precision on large values.
static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 10)), int>);
static_assert(std::is_same_v<decltype(Mathf::Max(1, 2.5f)), float>);
static_assert(std::is_same_v<decltype(Mathf::Min(1, 2)), int>);
// Going from 2D to 3D loses nothing and may be implicit. The way back drops z, so it must be
// written out: is_convertible rejects it, while is_constructible accepts explicit constructors.
static_assert(std::is_convertible_v<Vector2, Vector3>);
static_assert(!std::is_convertible_v<Vector3, Vector2>);
static_assert(std::is_constructible_v<Vector2, Vector3>);
static_assert(!std::is_convertible_v<Color, Color32>);

// --- Mathf -------------------------------------------------------------------------------------------------

TEST(Mathf, RoundingHalvesGoToEven) {
    // 8388609 is 2^23 + 1, where neighbouring floats are 1 apart. Rounding by adding 0.5 and
    // flooring would turn it into 8388610, because the sum itself rounds to the even neighbour.
    const struct {
        float value;
        int expected;
    } cases[] = {
        {0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},           {-2.5f, -2},
        {-3.5f, -4}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.0f, 0},  {8388609.0f, 8388609},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        // Float comparison treats -0 and 0 as equal, so the -0.5 case passes whichever zero Round
        // returns.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

// Casting a float outside the int range, or a NaN, is undefined behaviour in C++. The conversions
// must therefore settle these inputs themselves: the nearest int limit for huge values and
// infinity, and 0 for NaN.
TEST(Mathf, FloatToIntConversionsSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, RepeatPingPongAndDeltaAngleHandleNegatives) {
    // Repeat wraps into [0, length) by flooring: -1 with length 3 gives -1 + 3 = 2, where fmod
    // would give -1. PingPong folds a period of twice the length: -1 becomes 5 in a period of 6,
    // and 3 - |5 - 3| = 1. At t = 3 Repeat is already back at 0 while PingPong is at its peak of
    // 3.
    const struct {
        float t, length, repeat, pingPong;
    } wraps[] = {
        {-1, 3, 2, 1}, {7, 3, 1, 1}, {-3, 3, 0, 3}, {3, 3, 0, 3},
        {4, 3, 1, 2},  {6, 3, 0, 0}, {-4, 3, 2, 2}, {-0.5f, 1, 0.5f, 0.5f},
    };
    for (const auto& c : wraps) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " " << c.length;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t << " " << c.length;
    }
    // Results lie in (-180, 180]: 0 to 190 is 190 - 360 = -170, and a half turn is +180 whether
    // the target is 180 or -180. Whole turns drop out, so 720 to -30 is just -30.
    const struct {
        float current, target, delta;
    } angles[] = {
        {0, 190, -170}, {350, 10, 20}, {10, 350, -20}, {-10, 10, 20},
        {0, -190, 170}, {0, 180, 180}, {0, -180, 180}, {720, -30, -30},
    };
    for (const auto& c : angles)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;

    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);  // the short way, not wrapped back to 0
    // The delta from 10 to 350 is -20, so halfway is 10 - 10 = 0, not the plain average of 180.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
}

TEST(Mathf, SmallHelpersFollowTheEngineConventions) {
    // Zero of either sign bit counts as positive, so Sign gives 1 here and not 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0);  // degenerate range, not a division by zero
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);  // no overshoot
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The eased fraction is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
    // -INT_MIN does not fit in an int and negating it overflows, so the result saturates one short
    // of the true magnitude.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
    // Relative tolerance, so it says nothing useful about values near zero.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The gap here is about 1e-4 and still passes, because the tolerance grows with the operands.
    // The next line fails on a gap a thousand times smaller, next to zero.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, PowersOfTwo) {
    // Zero and negatives give 0 and are not powers; the usual v & (v - 1) test alone would accept
    // 0. A value midway between two powers goes up: 3 becomes 4 and 6 becomes 8, while 5 goes down
    // to 4.
    const struct {
        int value, next, closest;
        bool isPower;
    } cases[] = {
        {-5, 0, 0, false}, {0, 0, 0, false}, {1, 1, 1, true},     {2, 2, 2, true},          {3, 4, 4, false},
        {5, 8, 4, false},  {6, 8, 8, false}, {17, 32, 16, false}, {1024, 1024, 1024, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
    // SmoothDamp updates velocity through the reference, so the same variable must be carried from
    // frame to frame. Resetting it would restart the motion from rest at each step.
    float position = 0, velocity = 0, previous = 0;
    for (int frame = 0; frame < 600; ++frame) {
        position = Mathf::SmoothDamp(position, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        // ASSERT stops at the first bad frame; EXPECT would repeat the failure for the frames that
        // follow.
        ASSERT_LE(position, 10.0f) << "frame " << frame;
        ASSERT_GE(position, previous) << "frame " << frame;
        previous = position;
    }
    // 600 frames at 1/60 s are ten seconds, many times the 0.3 s smoothing time, so both position
    // and velocity must have settled.
    EXPECT_NEAR(position, 10, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-2f);

    // maxSpeed caps the speed, however far away the target is.
    position = 0, velocity = 0;
    float step = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float next = Mathf::SmoothDamp(position, 1000, velocity, 0.1f, 5, 1.0f / 60);
        step = next - position;
        // The cap is 5 / 60, about 0.083 units per frame, with 1% slack for rounding. Two seconds
        // at that speed cover about 10 of the 1000 units, so the target stays far away for the
        // whole loop.
        ASSERT_LE(step, 5.0f / 60 * 1.01f) << "frame " << frame;
        position = next;
    }
    EXPECT_GT(step, 5.0f / 60 * 0.9f);  // and it does reach about that speed
    // No time passed: nothing moves.
    velocity = 3;
    // Working out a velocity by dividing by a zero time step would give infinity or NaN, so both
    // the position and the stored velocity must come back unchanged.
    EXPECT_EQ(Mathf::SmoothDamp(2, 10, velocity, 0.3f, Mathf::Infinity, 0), 2);
    EXPECT_EQ(velocity, 3);

    // The vector overload keeps its own velocity between frames in the same way. The target has
    // components of opposite sign, so a clamp that only works in the positive direction would
    // show.
    Vector3 current, currentVelocity;
    for (int frame = 0; frame < 600; ++frame)
        current = Vector3::SmoothDamp(current, Vector3(3, -4, 0), currentVelocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    ExpectNear(Vector3(3, -4, 0), current, 1e-3f);
}

// --- Vectors -----------------------------------------------------------------------------------------------

TEST(Vector, ConversionsBetweenTwoAndThreeDimensions) {
    const Vector3 lifted = Vector2(1, 2);
    EXPECT_EQ(lifted, Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(1, 2, 3).ToVector2(), Vector2(1, 2));
    EXPECT_EQ(Vector2(1, 2).ToVector3(5), Vector3(1, 2, 5));
    // Mixed arithmetic happens in 3D.
    EXPECT_EQ(Vector2(1, 1) + Vector3(0, 0, 4), Vector3(1, 1, 4));
    const Vector2 fromInt = Vector2Int(3, -4);
    EXPECT_EQ(fromInt, Vector2(3, -4));
    // Flooring goes towards minus infinity, so -0.5 becomes -1; a plain cast to int would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.5f)), Vector2Int(-1, 1));
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, 3.5f)), Vector2Int(2, 4));
    EXPECT_EQ(Vector3Int(Vector2Int(1, 2)), Vector3Int(1, 2, 0));
    // Integer division truncates towards zero as in C++, so -7 / 2 is -3, unlike FloorToInt, which
    // would take -3.5 to -4.
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    // Dividing an int by zero is undefined behaviour in C++, so the operator has to catch it and
    // return the zero vector.
    EXPECT_EQ(Vector2Int(7, -7) / 0, Vector2Int::Zero());
}

TEST(Vector, ExactEqualityVersusApproximately) {
    const Vector3 a(0.1f, 0.2f, 0.3f);
    // Floats near 0.1 are about 7.5e-9 apart, so adding 1e-7 really changes x. Exact comparison
    // must notice it and the default tolerance of Approximately must absorb it.
    const Vector3 b = a + Vector3(1e-7f, 0, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(Vector3::Approximately(a, b));
    EXPECT_FALSE(Vector3::Approximately(a, a + Vector3(1e-3f, 0, 0)));
}

TEST(Vector, LengthsAndDirections) {
    EXPECT_EQ(Vector3(3, 4, 0).Magnitude(), 5);
    EXPECT_EQ(Vector3(3, 4, 0).SqrMagnitude(), 25);
    ExpectNear(Vector3(0.6f, 0.8f, 0), Vector3(3, 4, 0).Normalized());
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());  // too short to have a direction
    Vector2 v(0, -7);
    v.Normalize();
    EXPECT_EQ(v, Vector2::Down());
    // The length is 5 and the limit 2, so the vector is scaled by 2 / 5 = 0.4. A vector already
    // within the limit, as on the next line, must come back unchanged.
    ExpectNear(Vector3(3, 4, 0) * 0.4f, Vector3::ClampMagnitude(Vector3(3, 4, 0), 2));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.3f, 0, 0), 2), Vector3(0.3f, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // Only 1 unit is left and the step allows 3, so the result is the target itself, exactly. Code
    // that waits for equality with the target depends on this.
    EXPECT_EQ(Vector3::MoveTowards(Vector3(9, 0, 0), Vector3(10, 0, 0), 3), Vector3(10, 0, 0));
    EXPECT_EQ(Vector2::Lerp(Vector2::Zero(), Vector2(10, 20), 2), Vector2(10, 20));
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2::Zero(), Vector2(10, 20), 2), Vector2(20, 40));
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5);
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0, -1)), Vector3(2, 0, -3));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1));
}

TEST(Vector, CrossAndAnglesFollowTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12);

    // In 2D, counter-clockwise is positive: right to up is +90 and up to right is -90. Opposite
    // directions give +180, and a zero vector has no direction, so both angles are 0 and not NaN.
    const struct {
        Vector2 from, to;
        float angle, signedAngle;
    } cases[] = {
        {Vector2::Right(), Vector2::Up(), 90, 90},     {Vector2::Up(), Vector2::Right(), 90, -90},
        {Vector2::Right(), Vector2::Left(), 180, 180}, {Vector2::Right(), Vector2(1, -1), 45, -45},
        {Vector2::Zero(), Vector2::Up(), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-4f) << fmt::format("{} -> {}", c.from, c.to);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f) << fmt::format("{} -> {}", c.from, c.to);
    }
    // The sign depends on the axis given: forward to right is +90 about up, matching what Euler(0,
    // 90, 0) does to forward, and flipping the axis flips the sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90, 1e-4f);
    // Reflection is v - 2 * dot(v, n) * n. Here the dot product is -1, so the result is (1, 1, 0)
    // + 2 * (0, -1, 0) = (1, -1, 0).
    ExpectNear(Vector3(1, -1, 0), Vector3::Reflect(Vector3(1, 1, 0), Vector3::Down()));
    // The target vector need not be unit length, because its squared length is divided out: 10 /
    // 25 * 5 = 2.
    ExpectNear(Vector3(2, 0, 0), Vector3::Project(Vector3(2, 3, 0), Vector3(5, 0, 0)));
    ExpectNear(Vector3(0, 3, 0), Vector3::ProjectOnPlane(Vector3(2, 3, 0), Vector3::Right()));
}

// --- Quaternion --------------------------------------------------------------------------------------------

TEST(Quaternion, EulerRoundTripsCanonicalAngles) {
    // These triples are already in the form EulerAngles returns: x lies in [0, 90] or [270, 360),
    // and z is 0 where x is 90 or 270. Triples outside that form come back as different numbers
    // and belong in the next test.
    const Vector3 cases[] = {
        {0, 0, 0},   {0, 0, 90},     {30, 45, 60},   {0, 180, 0},   {90, 0, 0},   {270, 0, 0},
        {0, 0, 270}, {10, 350, 355}, {300, 20, 200}, {45, 90, 180}, {89, 30, 45}, {0.001f, 0, 0},
    };
    for (const Vector3& euler : cases) {
        const Vector3 back = Quaternion::Euler(euler).EulerAngles();
        ExpectSameAngles(euler, back);
        ExpectInRange360(back);
    }
}

TEST(Quaternion, EulerAnglesReadsEquivalentTriplesCanonically) {
    // When x passes 90, the same rotation is read with x mirrored and half a turn added to y and
    // z: 120 becomes 60, 180, 180. At x = 90 only y - z matters, so 30 and 45 give -15, which is
    // 345. At x = -90 only the sum matters, giving 75.
    const struct {
        Vector3 input, expected;
    } cases[] = {
        {{180, 0, 0}, {0, 180, 180}},                                    // x is read from [-90, 90]
        {{120, 0, 0}, {60, 180, 180}},    {{0, 0, -90}, {0, 0, 270}},    // wrapped into [0, 360)
        {{-30, -45, 720}, {330, 315, 0}}, {{90, 30, 45}, {90, 345, 0}},  // looking straight down: z folds into y
        {{-90, 30, 45}, {270, 75, 0}},                                   // straight up
    };
    for (const auto& c : cases) {
        const Vector3 back = Quaternion::Euler(c.input).EulerAngles();
        ExpectSameAngles(c.expected, back);
        ExpectInRange360(back);
        // Checks the rotation as well as the numbers, so an expected triple in the table that
        // describes some other rotation is caught too.
        EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(c.input), Quaternion::Euler(back)))
            << fmt::format("{} read back as {}", c.input, back);
    }
}

TEST(Quaternion, RotatesVectorsTheWayTheAxesTurn) {
    const struct {
        Vector3 euler, input, expected;
    } cases[] = {
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},      // z first: right -> up, then y leaves up alone
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},  // x first: forward -> down, then y leaves it
        {{0, 0, 0}, Vector3(1, 2, 3), Vector3(1, 2, 3)},
    };
    for (const auto& c : cases) ExpectNear(c.expected, Quaternion::Euler(c.euler) * c.input, 1e-5f);

    EXPECT_TRUE(Quaternion::Approximately(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0)));
    // The axis is normalised first; its length of 5 must not change the angle.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Quaternion::Euler(0, 90, 0)));
}

TEST(Quaternion, CompositionAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    // Pitch turns forward to down, which lies on the yaw axis and so stays put. In the other order
    // yaw turns forward to right, which lies on the pitch axis. The two results differ, so swapped
    // operands cannot pass.
    ExpectNear(Vector3::Down(), (yaw * pitch) * Vector3::Forward());   // pitch, then yaw
    ExpectNear(Vector3::Right(), (pitch * yaw) * Vector3::Forward());  // yaw, then pitch

    // Euler(x, y, z) is the Y * X * Z product.
    const Quaternion composed = Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60);
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(30, 45, 60), composed));

    const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 5);
    const Vector3 v(1, -2, 3);
    ExpectNear(a * (b * v), (a * b) * v, 1e-5f);
    ExpectNear(v, Quaternion::Inverse(a) * (a * v), 1e-5f);
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Identity(), a * Quaternion::Inverse(a)));
}

TEST(Quaternion, AnglesAndInterpolation) {
    const Quaternion start = Quaternion::Identity();
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // A quaternion and its negation describe the same rotation, so angles and interpolation must
    // ignore the overall sign.
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);

    EXPECT_NEAR(Quaternion::Angle(start, quarter), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(quarter, negated), 0, 1e-3f);                           // same rotation
    // Half of 0.01 degrees is about 8.7e-5 radians, and its cosine differs from 1 by about 4e-9,
    // which a float rounds away. Taking acos of the dot product would return 0 and miss the
    // tolerance.
    EXPECT_NEAR(Quaternion::Angle(start, Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);  // small angles stay exact

    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(start, quarter, 0.5f)));
    // The short way round even when handed the other sign.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(start, negated, 0.5f)));
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(start, negated, 0.5f)));
    EXPECT_TRUE(Quaternion::Approximately(quarter, Quaternion::Slerp(start, quarter, 2)));  // clamped
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(0, 180, 0), Quaternion::SlerpUnclamped(start, quarter, 2)));

    const Quaternion step = Quaternion::RotateTowards(start, quarter, 30);
    EXPECT_NEAR(Quaternion::Angle(start, step), 30, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, quarter), 60, 1e-3f);
    // 200 degrees is more than the 60 that remain, so the step must stop at the target and not
    // swing past it.
    EXPECT_EQ(Quaternion::RotateTowards(step, quarter, 200), quarter);  // exact once within reach
}

TEST(Quaternion, LookAndFromToRotations) {
    const Vector3 directions[] = {Vector3::Right(),      Vector3::Back(), Vector3(1, 2, 3),
                                  Vector3(-4, 0.5f, -1), Vector3::Up(),   Vector3::Down()};
    for (const Vector3& direction : directions) {
        const Quaternion look = Quaternion::LookRotation(direction);
        ExpectNear(direction.Normalized(), look * Vector3::Forward(), 1e-5f);
        // Up and down are parallel to the up vector, so the cross product vanishes and no level
        // right direction exists. For those two only the forward direction is checked.
        if (Vector3::Cross(direction, Vector3::Up()) != Vector3::Zero()) {
            EXPECT_NEAR((look * Vector3::Right()).y, 0, 1e-5f) << fmt::format("{}", direction);  // stays level
        }

        const Vector3 from(0.3f, -1, 2);
        // The rotation keeps the length of from, about 2.26, so the rotated vector is normalised
        // before it is compared with the unit direction.
        ExpectNear(direction.Normalized(), (Quaternion::FromToRotation(from, direction) * from).Normalized(), 1e-5f);
    }
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation(Vector3::Right())));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Opposite vectors have a zero cross product, which gives no axis. Any perpendicular axis
    // would do, so only the rotated result is checked.
    ExpectNear(Vector3::Left(), Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right());

    float angle = 0;
    Vector3 axis;
    // The axis comes back as a unit vector, so (0, 0, -2) is read as (0, 0, -1) with the angle
    // still 70.
    Quaternion::AngleAxis(70, Vector3(0, 0, -2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70, 1e-4f);
    ExpectNear(Vector3::Back(), axis);
}

// --- Matrix4x4 ---------------------------------------------------------------------------------------------

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 t(1, 2, 3), s(2, 3, 4);
    const Quaternion r = Quaternion::Euler(30, 45, 60);
    const Matrix4x4 trs = Matrix4x4::TRS(t, r, s);
    EXPECT_EQ(trs.GetPosition(), t);
    EXPECT_EQ(trs.m[12], 1);  // column-major: translation in the last column
    // The call operator takes row, then column. Element (1, 3) is the y translation, stored at
    // index 3 * 4 + 1 = 13.
    EXPECT_EQ(trs(1, 3), 2);

    const Vector3 points[] = {Vector3::Zero(), Vector3::One(), Vector3(-1, 0.5f, 2)};
    for (const Vector3& p : points) {
        // Points are scaled, rotated and then moved; MultiplyVector below leaves out the move.
        // MultiplyPoint3x4 may stand in for MultiplyPoint because a TRS matrix has 0 0 0 1 as its
        // bottom row.
        ExpectNear(t + r * Vector3::Scale(s, p), trs.MultiplyPoint(p), 1e-4f);
        ExpectNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-5f);
        ExpectNear(r * Vector3::Scale(s, p), trs.MultiplyVector(p), 1e-4f);
    }
    // Same as the product of the three parts, in that order.
    const Matrix4x4 product = Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s);
    EXPECT_TRUE(Matrix4x4::Approximately(product, trs));

    // A child under a parent: the composed matrix applies the child's transform first.
    const Matrix4x4 parent = Matrix4x4::TRS(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    const Matrix4x4 child = Matrix4x4::TRS(Vector3(0, 0, 1), Quaternion::Euler(0, 0, 90), Vector3::One());
    const Vector3 p(1, 0, 0);
    ExpectNear(parent.MultiplyPoint(child.MultiplyPoint(p)), (parent * child).MultiplyPoint(p), 1e-4f);
    // The child turns (1, 0, 0) into (0, 1, 0) and moves it to (0, 1, 1). The parent doubles that
    // to (0, 2, 2), turns it to (2, 2, 0) and adds 10 to x, giving (12, 2, 0).
    ExpectNear(Vector3(12, 2, 0), (parent * child).MultiplyPoint(p), 1e-4f);
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(10, 200, -30), Vector3(0.5f, 2, 3));
    const Matrix4x4 inverse = Matrix4x4::Inverse(trs);
    EXPECT_TRUE(Matrix4x4::Approximately(Matrix4x4::Identity(), inverse * trs, 1e-5f));
    EXPECT_TRUE(Matrix4x4::Approximately(Matrix4x4::Identity(), trs * inverse, 1e-5f));
    const Vector3 p(4, 5, -6);
    ExpectNear(p, inverse.MultiplyPoint(trs.MultiplyPoint(p)), 1e-4f);

    // A projective matrix (bottom row not 0 0 0 1) with no zero entries: exercises every cofactor.
    Matrix4x4 general;
    // The values fill the matrix column by column, so the bottom row is every fourth entry: 1, 2,
    // 0.25, 6.
    const float values[16] = {2, 1, 3, 1, 0.5f, 4, 1, 2, 1, 2, 5, 0.25f, 3, 0.5f, 1, 6};
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    EXPECT_TRUE(Matrix4x4::Approximately(Matrix4x4::Identity(), general * general.Inverse(), 1e-5f));
    EXPECT_TRUE(Matrix4x4::Approximately(Matrix4x4::Identity(), general.Inverse() * general, 1e-5f));
    // The round trip only works if MultiplyPoint divides by w. For this point w is 4 + 10 - 1.5 +
    // 6 = 18.5, and the second division, by 1 / 18.5, restores the original.
    ExpectNear(p, general.Inverse().MultiplyPoint(general.MultiplyPoint(p)), 1e-4f);
    EXPECT_NEAR(general.Transpose().Determinant(), general.Determinant(), 1e-3f);

    const Matrix4x4 flat = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(30, 40, 50), Vector3(1, 0, 1));
    // The zero y scale flattens space onto a plane, so the determinant is 0 and nothing can undo
    // it. The zero matrix is the signal for this; callers get no infinities or NaN.
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());  // singular
    EXPECT_EQ(Matrix4x4().Inverse(), Matrix4x4::Identity());
}

TEST(Matrix4x4, RowsColumnsAndTranspose) {
    // Starts from Zero so that the rows left unset hold 0. Column 1 then reads as the second entry
    // of row 0 followed by zeros.
    Matrix4x4 m = Matrix4x4::Zero();
    m.SetRow(0, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.GetColumn(1), Vector4(2, 0, 0, 0));
    EXPECT_EQ(m.Transpose().GetColumn(0), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.Transpose().Transpose(), m);
    // The fourth component decides whether translation applies: with w = 1 the origin moves to (1,
    // 2, 3), while MultiplyVector on the next line leaves a direction as it was.
    EXPECT_EQ(Matrix4x4::Translate(Vector3(1, 2, 3)) * Vector4(0, 0, 0, 1), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Matrix4x4::Translate(Vector3(1, 2, 3)).MultiplyVector(Vector3(1, 1, 1)), Vector3(1, 1, 1));
}

// --- Colour ------------------------------------------------------------------------------------------------

TEST(ColorUtility, ParsesHtmlStrings) {
    // Short forms double each digit, so "a" becomes AA. Alpha is 255 unless the text supplies it,
    // and names ignore case.
    const struct {
        const char* text;
        Color32 expected;
    } valid[] = {
        {"#FF0000", {255, 0, 0, 255}},
        {"#00ff0080", {0, 255, 0, 128}},
        {"#abc", {0xAA, 0xBB, 0xCC, 255}},
        {"#abcd", {0xAA, 0xBB, 0xCC, 0xDD}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"red", {255, 0, 0, 255}},
        {"RED", {255, 0, 0, 255}},
        {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},
        {"yellow", {255, 255, 0, 255}},
        {"green", {0, 128, 0, 255}},
        {"orange", {255, 165, 0, 255}},
        {"darkblue", {0, 0, 160, 255}},
    };
    for (const auto& c : valid) {
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_EQ(Color32(color), c.expected) << c.text;
    }

    // After the hash only 3, 4, 6 or 8 hex digits are accepted, and spaces are not trimmed.
    // "#-12345" and "#+FFFFF" have the right length, but strtol-style parsing would take their
    // sign as part of the number, so each character must be checked as a hex digit.
    const char* invalid[] = {"",        "#",       "#12",       "#12345",    "#1234567", "#123456789",
                             "#GG0000", "FF0000",  "notacolor", " #FF0000",  "#FF0000 ", "red ",
                             "#-12345", "#+FFFFF", "##FFFFFF",  "rgb(1,2,3)"};
    for (const char* text : invalid) {
        Color color = Color::Magenta();
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color)) << '"' << text << '"';
        EXPECT_EQ(color, Color::Magenta()) << '"' << text << '"';  // untouched on failure
    }
}

TEST(ColorUtility, FormatsAndRoundTripsThroughColor32) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::Red()), "FF0000");
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(1, 0.5f, 0)), "FF8000");   // 127.5 rounds to even 128
    // Channels are clamped to [0, 1] before scaling: 2 becomes FF, -1 becomes 00, and 0.2 * 255 =
    // 51 is hex 33.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color(2, -1, 0.2f)), "FF0033");  // clamped
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(Color(0, 0, 1, 0.5f)), "0000FF80");

    // Goes through all 256 byte values, since a rounding slip in the conversion to float and back
    // may hit only a few of them. Red, green and alpha run through different values: v = 200 gives
    // 200, 55 and 100.
    for (int v = 0; v < 256; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        const Color32 c(byte, static_cast<std::uint8_t>(255 - v), byte, static_cast<std::uint8_t>(v / 2));
        ASSERT_EQ(Color32(Color(c)), c) << v;
        Color parsed;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(c), parsed));
        ASSERT_EQ(Color32(parsed), c) << v;
    }
}

TEST(Color, ConstantsAndArithmetic) {
    // The name "yellow" in ParsesHtmlStrings gives 255, 255, 0, so the constant and the parsed
    // name are not interchangeable.
    EXPECT_EQ(Color32(Color::Yellow()), Color32(255, 235, 4, 255));  // the engine's yellow, not #FFFF00
    EXPECT_EQ(Color::Clear().a, 0);
    EXPECT_EQ(Color::Black().a, 1);
    EXPECT_EQ(Color::Red() * Color::Gray(), Color(0.5f, 0, 0, 1));
    // Scaling by a number also scales alpha, so white becomes half transparent. Multiplying by
    // Gray above keeps alpha at 1 because Gray's own alpha is 1.
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    EXPECT_TRUE(Color::Approximately(Color::Lerp(Color::Red(), Color::Blue(), 0.25f), Color(0.75f, 0, 0.25f, 1)));
    EXPECT_EQ(fmt::format("{}", Color::Red()), "RGBA(1, 0, 0, 1)");
    EXPECT_EQ(fmt::format("{}", Vector2(1, 0.5f)), "(1, 0.5)");
    // The format spec applies to each component in turn, not to the finished text.
    EXPECT_EQ(fmt::format("{:.2f}", Vector3(1, 2, -3)), "(1.00, 2.00, -3.00)");
}

// --- Rect --------------------------------------------------------------------------------------------------

TEST(Rect, EdgesContainmentAndOverlap) {
    const Rect r(0, 0, 10, 5);
    EXPECT_EQ(r.XMax(), 10);
    EXPECT_EQ(r.YMax(), 5);
    EXPECT_EQ(r.Center(), Vector2(5, 2.5f));
    // MinMaxRect takes two corners, while the constructor takes a corner and a size: 4 - 1 = 3
    // wide and 6 - 2 = 4 high.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));

    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border between two adjacent rectangles lies in just one of them.
    const struct {
        Vector2 point;
        bool inside;
    } points[] = {
        {{0, 0}, true}, {{9.99f, 4.99f}, true}, {{10, 2}, false}, {{5, 5}, false}, {{-0.01f, 2}, false},
    };
    for (const auto& c : points) EXPECT_EQ(r.Contains(c.point), c.inside) << fmt::format("{}", c.point);
    EXPECT_FALSE(Rect(0, 0, -10, 5).Contains(Vector2(-5, 2)));  // negative width is empty

    const struct {
        Rect other;
        bool overlaps;
    } others[] = {
        {{5, 2, 10, 10}, true},
        {{10, 0, 5, 5}, false} /* shares an edge */,
        {{2, 1, 1, 1}, true},
        {{0, 6, 1, 1}, false},
    };
    for (const auto& c : others) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
        // Overlap must not depend on which rectangle is asked, including when one lies wholly
        // inside the other.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }

    Rect moved = r;
    // Moving the left edge to 4 keeps XMax at 10, so the width shrinks to 6. SetCenter then works
    // from that new size: x = 0 - 6 / 2 = -3.
    moved.SetXMin(4);
    EXPECT_EQ(moved, Rect(4, 0, 6, 5));  // the far edge stays
    moved.SetCenter(Vector2(0, 0));
    EXPECT_EQ(moved, Rect(-3, -2.5f, 6, 5));  // the size stays
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(2.5f, 5)), Vector2(0.25f, 1));
    // Normalised input is clamped to [0, 1], so the 2 counts as 1 and y stops at the edge, 5.
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(0.5f, 2)), Vector2(5, 5));
}

}  // namespace
}  // namespace engine
