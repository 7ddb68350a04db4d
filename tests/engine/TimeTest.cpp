// Frame times driven by a virtual clock: deltas, the cap after a long sleep, time scale, fixed steps.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Drives Time frame by frame from a VirtualClock, so deltas, caps and fixed steps can be checked
// against exact numbers without sleeping. A frame is made by advancing the clock, calling
// BeginFrame, and then running the steps FixedStepsDue reports, each between BeginFixedStep and
// EndFixedStep. The first frame after a reset has no delta, which is why many tests open with
// Frame(0.0). Time and the active clock are process-wide, so the fixture resets both around each
// test. The ClockTest cases at the end check the virtual and real clocks themselves.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the resets, so that anything they start counting counts from the
        // virtual clock and not from the real one.
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
    }
    void TearDown() override {
        // The clock is a member of the fixture and dies with it, so the global pointer must be
        // cleared first. Null brings the real clock back.
        SetActiveClock(nullptr);
        engine::ResetRegistry::RunAll();
    }

    // Advances the clock, starts a frame and runs its fixed steps; returns how many ran.
    int Frame(double seconds) {
        clock_.Advance(seconds);
        Time::BeginFrame();
        int steps = 0;
        // The number due is read once, because it drops to 0 as the steps run. Asking again in the
        // condition while i rises could end the loop early.
        for (int i = 0, n = Time::FixedStepsDue(); i < n; ++i) {
            Time::BeginFixedStep();
            ++steps;
            Time::EndFixedStep();
        }
        return steps;
    }

    VirtualClock clock_;
};

TEST_F(TimeTest, FirstFrameHasZeroDeltaThenTheClockDrivesIt) {
    clock_.Advance(2.0);  // whatever happened before the first frame does not count
    Time::BeginFrame();
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);

    for (int i = 0; i < 30; ++i) Frame(1.0 / 60.0);
    EXPECT_EQ(Time::frameCount(), 31);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::time(), 0.5, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 1e-9);
    // Realtime includes the 2 s before the first frame, 2.0 + 30/60 = 2.5, while time() and
    // unscaledTime() start at that frame and reach only 0.5.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.5, 1e-9);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0 / 60.0, 1e-6);
}

TEST_F(TimeTest, ALongSleepIsCappedAtMaximumDeltaTimeButRealtimeIsNot) {
    Frame(0.0);
    // The 5 s gap enters the frame as 0.3333 s, for the unscaled delta too; only realtime shows
    // the full gap.
    Frame(5.0);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.3333f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.3333, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.3333, 1e-6);
    EXPECT_NEAR(Time::time(), 0.3333, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-9);

    Time::SetMaximumDeltaTime(0.1);
    Frame(1.0);
    EXPECT_NEAR(Time::deltaTime(), 0.1, 1e-6);
}

TEST_F(TimeTest, IdleTimePassesWholeWithoutAFrameAndTheNextDeltaCountsFromItsEnd) {
    Frame(0.0);
    Time::SetTimeScale(0.5f);
    Frame(0.04);  // 0.02 s scaled: one fixed step, nothing owed
    // The clock moves by the idle stretch plus one normal frame, but only 29.9 s are passed as
    // idle. The remaining 1/60 s is what the next frame must see as its delta.
    clock_.Advance(29.9 + 1.0 / 60.0);
    Time::PassIdleTime(29.9);
    EXPECT_EQ(Time::frameCount(), 2) << "idle time runs no frame";
    EXPECT_NEAR(Time::unscaledTime(), 29.94, 1e-9);
    // Idle time is scaled but not capped: 29.9 × 0.5 = 14.95 s on top of the 0.02 s from the frame
    // before.
    EXPECT_NEAR(Time::time(), 0.02 + 14.95, 1e-9);

    // The idle stretch holds 14.95 / 0.02 = 747.5 steps. Fixed time skips the 747 whole ones and
    // keeps 0.01 s; this frame adds 0.0083 s scaled, which makes 0.0183 s, still short of a step.
    EXPECT_EQ(Frame(0.0), 0) << "the fixed steps of the idle stretch are not owed to the next frame";
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6) << "not capped, and not the whole stretch";
    EXPECT_NEAR(Time::unscaledTime(), 29.94 + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(Time::time(), 0.02 + 14.95 + 0.5 / 60.0, 1e-9);
    EXPECT_NEAR(Time::fixedTime(), 0.02 + 747 * 0.02, 1e-9) << "fixed time moved on in whole steps";

    // Nothing before the first frame, nor for a negative or NaN stretch.
    Time::Reset();
    // No frame has begun since Reset, so this stretch must leave unscaledTime at 0, as must the
    // two bad values after it.
    Time::PassIdleTime(10.0);
    Time::BeginFrame();
    Time::PassIdleTime(-1.0);
    Time::PassIdleTime(std::nan(""));
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.0);
}

TEST_F(TimeTest, TimeScaleZeroFreezesScaledTimeButNotUnscaledTime) {
    Frame(0.0);
    Frame(0.1);
    const double frozenAt = Time::time();
    Time::SetTimeScale(0.0f);
    int steps = 0;
    for (int i = 0; i < 10; ++i) steps += Frame(0.1);
    EXPECT_EQ(steps, 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::time(), frozenAt);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1, 1e-6);
    // 0.1 s before the freeze plus ten frames of 0.1 s during it.
    EXPECT_NEAR(Time::unscaledTime(), 1.1, 1e-9);

    Time::SetTimeScale(0.5f);
    Frame(0.1);
    EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
    // Scaled time goes on from where it froze; the second that passed at scale 0 is not caught up.
    EXPECT_NEAR(Time::time(), frozenAt + 0.05, 1e-9);
}

TEST_F(TimeTest, NegativeTimeScaleIsClampedToZeroWithOneWarning) {
    Debug::ScopedCapture log;
    Time::SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("timeScale")) << log.Text();
}

TEST_F(TimeTest, FiftyHertzOverATenthOfASecondGivesFiveStepsWhereverTheFrameStarts) {
    // (7.7 + 0.1) - 7.7 is a hair under 0.1 in binary; it must still count as five steps.
    for (const double start : {0.7, 7.7, 1000.1}) {
        // Reset makes the next frame a first frame without a delta, so Frame(start) only moves the
        // clock. The 0.1 s after it is then the only time that owes steps: 0.1 / 0.02 = 5.
        Time::Reset();
        Frame(start);
        EXPECT_EQ(Frame(0.1), 5) << "frame starting at " << start;
    }
}

TEST_F(TimeTest, InsideAFixedStepDeltaTimeIsFixedDeltaTime) {
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Frame(0.0);
    clock_.Advance(0.1);
    // The frame is stepped by hand instead of through Frame(), so that the values can be checked
    // inside each step.
    Time::BeginFrame();
    const int due = Time::FixedStepsDue();
    ASSERT_EQ(due, 5);
    EXPECT_EQ(Time::FixedStepsDue(), 5) << "asking twice must not change the answer";
    for (int i = 0; i < due; ++i) {
        Time::BeginFixedStep();
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        // Inside a step, time() is the step's own time, 0 to 0.08 here, and not the frame's. After
        // the last EndFixedStep, time and delta are the frame's again, 0.1 each.
        EXPECT_NEAR(Time::time(), 0.02 * i, 1e-9);
        Time::EndFixedStep();
    }
    EXPECT_FALSE(Time::inFixedTimeStep());
    EXPECT_EQ(Time::FixedStepsDue(), 0);
    EXPECT_NEAR(Time::deltaTime(), 0.1, 1e-6);
    EXPECT_NEAR(Time::time(), 0.1, 1e-9);
    EXPECT_NEAR(Time::fixedTime(), 0.1, 1e-9);
}

TEST_F(TimeTest, FixedStepsCarryTheRemainderAcrossFrames) {
    Frame(0.0);
    int steps = 0;
    // Each frame brings 0.0167 s, less than one 0.02 s step, so some frames run no step and the
    // remainder has to carry over.
    for (int i = 0; i < 600; ++i) steps += Frame(1.0 / 60.0);
    EXPECT_EQ(steps, 500);  // 10 s at 50 Hz, none lost or doubled by rounding
    EXPECT_NEAR(Time::fixedTime(), 10.0, 1e-6);
}

// The scale applies after the cap, so a scale above 1 can ask for more fixed time than the cap
// allows, and the steps need a limit of their own: 0.3333 / 0.02 = 16.67, so 16. If the rest
// stayed owed, about 1 s of steps would spill into the next frames.
TEST_F(TimeTest, ALongFrameRunsAtMostMaximumDeltaTimeOfFixedStepsAndOwesNothingAfter) {
    Frame(0.0);
    Time::SetTimeScale(4.0f);
    // Capped unscaled 0.3333 s, scaled 1.33 s: only 0.3333 s worth (16 steps) may run.
    EXPECT_EQ(Frame(1.0), 16);
    // The dropped excess is not paid back: 0.01 s × 4 is two steps.
    EXPECT_EQ(Frame(0.01), 2);
}

TEST_F(TimeTest, ResetRestoresDefaultsAndStartsCountingAgain) {
    Time::SetTimeScale(3.0f);
    Time::SetFixedDeltaTime(0.01);
    Frame(0.0);
    Frame(0.2);
    Time::Reset();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    // The clock itself is not rewound; Reset takes the current moment as the new start.
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.0);
    Frame(1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f) << "the first frame after Reset has no delta";
}

TEST_F(TimeTest, BadFixedAndMaximumDeltaTimesAreClampedWithWarnings) {
    Debug::ScopedCapture log;
    Time::SetFixedDeltaTime(0.0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.0001f);
    Time::SetFixedDeltaTime(0.05);
    // Lower than the fixed step of 0.05, so it is raised to that: a frame capped below one step
    // could never run a step by itself.
    Time::SetMaximumDeltaTime(0.01);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.05f);
    // One warning for the zero step and one for the low maximum; the valid 0.05 in between logs
    // nothing.
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << log.Text();
}

TEST(ClockTest, AdvanceMovesBothClocksAndSetUtcJumpsOnlyTheWallClock) {
    VirtualClock clock;
    EXPECT_EQ(clock.UtcUnixMicros(), 1'767'258'000LL * 1'000'000);  // 2026-01-01 09:00 UTC
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 0.0);

    for (int i = 0; i < 3600 * 60; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_NEAR(clock.MonotonicSeconds(), 3600.0, 1e-6);
    // One step is 16666.67 µs. Rounding each step to 16667 µs would put the wall clock 0.072 s
    // ahead after 216,000 steps, so fractions have to be kept between calls.
    EXPECT_EQ(clock.UtcUnixMicros(), (1'767'258'000LL + 3600) * 1'000'000) << "many small steps must not drift";

    clock.SetUtc(2026, 3, 1, 12, 0, 0);
    EXPECT_EQ(clock.UtcUnixMicros(), 1'772'366'400LL * 1'000'000);
    // Setting the date must not show up as elapsed time, otherwise a wall clock change would look
    // like a huge frame.
    EXPECT_NEAR(clock.MonotonicSeconds(), 3600.0, 1e-6);

    clock.Advance(1.001);  // 1000999.999... µs in binary: rounds, never truncates
    EXPECT_EQ(clock.UtcUnixMicros(), 1'772'366'400LL * 1'000'000 + 1'001'000);

    Debug::ScopedCapture log;
    clock.Advance(-1.0);
    // The negative advance is refused with a warning, so the total stays at 3600 + 1.001 s.
    EXPECT_NEAR(clock.MonotonicSeconds(), 3601.001, 1e-6);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST(ClockTest, ActiveClockFallsBackToTheRealClock) {
    VirtualClock clock;
    SetActiveClock(&clock);
    EXPECT_EQ(&ActiveClock(), &clock);
    SetActiveClock(nullptr);
    // The cast gives null for any other clock type, so this checks the kind of clock and not just
    // that one exists.
    EXPECT_NE(dynamic_cast<RealClock*>(&ActiveClock()), nullptr);
}

TEST(ClockTest, RealClockUsesTheSystemZoneWithDaylightSaving) {
    const char* previous = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer getenv returned. The optional keeps an
    // unset TZ apart from an empty one, which matters when it is restored.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);  // a rule, so no zone database is needed
    // Makes the C library read the changed TZ; it is called again after the old value is back, so
    // later tests see the original zone.
    tzset();
    const RealClock clock;
    // Offsets are minutes to add to UTC: five hours behind in January is -300, and daylight
    // saving, which this rule runs from March to November, makes it -240 in July.
    EXPECT_EQ(clock.LocalUtcOffsetMinutes(DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToUnixTimeMicroseconds()),
              -300);
    EXPECT_EQ(clock.LocalUtcOffsetMinutes(DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToUnixTimeMicroseconds()),
              -240);
    saved ? setenv("TZ", saved->c_str(), 1) : unsetenv("TZ");
    tzset();

    const double first = clock.MonotonicSeconds();
    // Two reads in a row may be equal, so the check only rules out going backwards.
    EXPECT_GE(clock.MonotonicSeconds(), first);
    EXPECT_GT(clock.UtcUnixMicros(), DateTime(2024, 1, 1, DateTimeKind::Utc).ToUnixTimeMicroseconds());
}

}  // namespace
}  // namespace engine
