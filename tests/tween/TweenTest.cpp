// One tween's timeline: where it ends and when, how eases shape it, loops, Kill/Complete, delays,
// From/relative, and the controls (Pause, Goto, Restart).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace {

using testing::TweenFixture;

class TweenTest : public TweenFixture {};

// Kept by hand: an ease added to the enum is tested for its exact end only once it is listed here.
constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,       Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
};

// Awkward values, so that start + (end - start) * 1 would not round back to the end in float.
const Vector3 kStart{0.1f, 0.2f, 0.3f};
const Vector3 kEnd{0.7f, -1.3f, 0.123f};

TEST_F(TweenTest, MoveEndsExactlyAtItsTargetAfterItsDurationAndNotBefore) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(Easing::Name(ease));
        Transform* t = MakeObject("Mover", kStart);
        int completed = 0;
        auto tween = DOMove(t, kEnd, 1.05f)->SetEase(ease)->OnComplete([&] { ++completed; });

        // After ten steps the tween is 1.0 / 1.05 = 95% through. The inequality below needs an
        // ease that isn't exactly on the end there, including those that overshoot and come back.
        Step(10);  // 1.0 s
        EXPECT_TRUE(tween->IsActive());
        EXPECT_FALSE(tween->IsComplete());
        EXPECT_EQ(completed, 0);
        EXPECT_NE(t->position(), kEnd);

        Step();  // 1.1 s: past the end; the last step lands on the end value itself
        EXPECT_EQ(t->position(), kEnd);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween->IsActive());  // autoKill

        Step(3);
        EXPECT_EQ(t->position(), kEnd);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, EasesShapeTheMidpoint) {
    struct Row {
        Ease ease;
        float midpoint;
    };
    // These are the curves' values at half time. Rows can be checked by hand: InExpo is 2^(10 *
    // 0.5 - 10) = 0.03125, and an In and its Out add up to 1, as 0.25 + 0.75 do for Quad. Back and
    // Elastic leave the range 0 to 1, so InBack takes the value to -0.877 on its way to 10.
    const Row rows[] = {
        {Ease::Linear, 0.5f},          {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},   {Ease::InSine, 0.2928932f},
        {Ease::OutSine, 0.7071068f},   {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
        {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f}, {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f}, {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Easing::Name(row.ease));
        float value = 0.0f;
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)->SetEase(row.ease);
        Step(5);
        EXPECT_NEAR(value, 10.0f * row.midpoint, 1e-3f);
        Tweens::KillAll();  // `value` goes out of scope
    }
    // A custom curve is used as it is.
    float value = 0.0f;
    // The function gets the fraction of the duration that has passed, so at half time it returns
    // 0.7071 and the value is 7.071.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)->SetEase([](float t) {
        return std::sqrt(t);
    });
    Step(5);
    EXPECT_NEAR(value, 7.071068f, 1e-3f);
}

TEST_F(TweenTest, EveryTypeAndAnIntTweenRound) {
    int count = 0;
    Vector2 v2{1, 1};
    Color color = Color::White();
    auto a = Tween::To([&] { return count; }, [&](int v) { count = v; }, 7, 1.05f)->SetEase(Ease::Linear);
    auto b = Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(3, -1), 1.05f)->SetEase(Ease::Linear);
    auto c = Tween::To([&] { return color; }, [&](Color v) { color = v; }, Color::Clear(), 1.05f);
    Step(5);
    EXPECT_EQ(count, 3);  // 7 * 0.5 / 1.05 = 3.33
    // The eleventh step must give the int its whole target and not leave it at 6 through a
    // fraction just below 7.
    Step(6);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(v2, Vector2(3, -1));
    EXPECT_EQ(color, Color::Clear());
}

TEST_F(TweenTest, KillStopsItWhereItIs) {
    Transform* t = MakeObject("Mover", kStart);
    int completed = 0;
    int killed = 0;
    auto tween = DOMove(t, kEnd, 1.05f)->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
    Step(5);
    const Vector3 there = t->position();
    EXPECT_NE(there, kStart);

    tween->Kill();
    Step(10);
    EXPECT_EQ(t->position(), there);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    tween->Kill();  // a dead handle ignores controls
    tween->Play();
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsOnComplete) {
    Transform* t = MakeObject("Mover", kStart);
    std::vector<std::string> calls;
    auto tween = DOMove(t, kEnd, 1.05f)
                     ->SetLoops(3, LoopType::Yoyo)
                     ->OnComplete([&] { calls.push_back("complete"); })
                     ->OnKill([&] { calls.push_back("kill"); });
    // Three Yoyo loops run start to end, end to start, start to end. Kill(true) at 0.2 s, still in
    // the first loop, skips the rest, and OnComplete runs before OnKill.
    Step(2);
    tween->Kill(true);
    EXPECT_EQ(t->position(), kEnd);  // an odd Yoyo count ends at the end
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, KillWithCompleteBeforeTheDelayStillEndsAtTheEnd) {
    Transform* t = MakeObject("Mover", kStart);
    auto tween = DOMove(t, kEnd, 1.05f)->SetDelay(2.0f);
    // At 0.3 s the 2 s delay is still running and the position is untouched, so Kill(true) meets a
    // tween that hasn't started its move.
    Step(3);
    EXPECT_EQ(t->position(), kStart);
    tween->Kill(true);
    EXPECT_EQ(t->position(), kEnd);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Row {
        const char* what;
        int loops;
        LoopType type;
        float end;        // value after all loops (tween 0 -> 1)
        float midSecond;  // value halfway through the second loop
    };
    // With linear ease and 1 s loops, Incremental runs 0 to 1, 1 to 2, 2 to 3, which gives 1.5 at
    // 1.5 s and 3 at the end. An even Yoyo count ends at the start.
    const Row rows[] = {
        {"restart twice ends at the end", 2, LoopType::Restart, 1.0f, 0.5f},
        {"yoyo twice returns to the start", 2, LoopType::Yoyo, 0.0f, 0.5f},
        {"yoyo three times ends at the end", 3, LoopType::Yoyo, 1.0f, 0.5f},
        {"incremental three times adds the change each loop", 3, LoopType::Incremental, 3.0f, 1.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        float value = 0.0f;
        int steps = 0;
        int completed = 0;
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            ->SetEase(Ease::Linear)
            ->SetLoops(row.loops, row.type)
            ->OnStepComplete([&] { ++steps; })
            ->OnComplete([&] { ++completed; });
        Step(15);  // 1.5 s: halfway through loop 2
        EXPECT_NEAR(value, row.midSecond, 1e-4f);
        EXPECT_EQ(steps, 1);
        // Runs well past the end, for two loops to 3.5 s, so an extra loop or a second completion
        // would show in the counts. The last loop counts as a step too.
        Step(row.loops * 10);
        EXPECT_EQ(value, row.end);
        EXPECT_EQ(steps, row.loops);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, YoyoGoesBackThroughTheSameEase) {
    float value = 0.0f;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        ->SetEase(Ease::InQuad)
        ->SetLoops(2, LoopType::Yoyo);
    // The way back runs the curve in reverse: 0.3 s in, it stands at 0.7, and 0.7 * 0.7 = 0.49.
    // Starting the ease afresh for the way back would give 1 - 0.3 * 0.3 = 0.91.
    Step(13);  // 0.3 s into the way back: the mirror of 0.7 s forward
    EXPECT_NEAR(value, 0.49f, 1e-3f);
}

TEST_F(TweenTest, EndlessLoopsKeepGoingUntilKilled) {
    float value = 0.0f;
    int steps = 0;
    auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
                     ->SetEase(Ease::Linear)
                     ->SetLoops(-1, LoopType::Yoyo)
                     ->OnStepComplete([&] { ++steps; });
    // Ten seconds hold 40 loops of 0.25 s, though a loop can end inside a step. The time past a
    // loop's end has to carry into the next loop; dropping it would make each loop take three
    // steps and give 33.
    Step(100);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(steps, 40);
    EXPECT_TRUE(std::isinf(tween->Duration()));
    // Complete on endless loops ends the current loop.
    tween->Complete();
    // The value may be at either end, depending on the direction of the loop that was cut short.
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(value == 0.0f || value == 1.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Transform* t = MakeObject("Mover", kStart);
    int started = 0;
    auto tween = DOMoveX(t, 5.0f, 1.05f)->SetDelay(0.55f)->SetEase(Ease::Linear)->OnStart([&] { ++started; });
    Step(3);
    t->SetPosition({2.0f, 0.0f, 0.0f});  // moved by someone else while the tween waits
    Step(2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(t->position().x, 2.0f);
    EXPECT_TRUE(tween->IsPlaying());  // waiting counts as playing
    // The sixth step crosses the delay at 0.55 s and spends the other 0.05 s on the move, which
    // starts from the 2 set during the wait: 2 + 3 * 0.05 / 1.05 = 2.143. Elapsed() leaves the
    // delay out.
    Step(1);                          // 0.6 s: 0.05 s in
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(t->position().x, 2.0f + 3.0f * 0.05f / 1.05f, 1e-4f);
    EXPECT_NEAR(tween->Elapsed(), 0.05f, 1e-4f);
    Step(11);
    EXPECT_EQ(t->position().x, 5.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, FromAndRelativeTurnTheEndpointsAround) {
    struct Row {
        const char* what;
        std::function<void(const std::shared_ptr<Tween>&)> setUp;
        float atOnce;  // right after setting up, before any step
        float end;
    };
    // The plain tween goes from x = 2 to 5. Relative adds the 5 to the current 2; From swaps the
    // ends, so it writes 5 at once and returns to 2; From(true) does both, 7 back to 2. The
    // forward forms write nothing until the first step.
    const Row rows[] = {
        {"plain", [](const auto&) {}, 2.0f, 5.0f},
        {"relative", [](const auto& t) { t->SetRelative(); }, 2.0f, 7.0f},
        {"from jumps to the value now and comes back", [](const auto& t) { t->From(); }, 5.0f, 2.0f},
        {"relative from starts at current + value", [](const auto& t) { t->From(true); }, 7.0f, 2.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Transform* t = MakeObject("Mover", {2.0f, 0.0f, 0.0f});
        auto tween = DOMoveX(t, 5.0f, 1.05f);
        row.setUp(tween);
        EXPECT_EQ(t->position().x, row.atOnce);
        Step(11);
        EXPECT_EQ(t->position().x, row.end);
    }
}

TEST_F(TweenTest, PausePlayGotoAndRestart) {
    float value = 0.0f;
    // Without SetAutoKill(false) reaching the end would kill the tween, and the Restart and Rewind
    // below would be ignored.
    auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.05f)
                     ->SetEase(Ease::Linear)
                     ->SetAutoKill(false);
    Step(3);
    tween->Pause();
    const float paused = value;
    Step(5);
    EXPECT_EQ(value, paused);
    EXPECT_FALSE(tween->IsPlaying());
    tween->Play();
    Step(2);
    EXPECT_NEAR(tween->Elapsed(), 0.5f, 1e-4f);

    // 10 * 0.21 / 1.05 = 2; the value is written at once, without a step.
    tween->Goto(0.21f);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
    EXPECT_FALSE(tween->IsPlaying());  // Goto pauses unless asked to play

    tween->Goto(5.0f, true);  // past the end: completes, stays alive without autoKill
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsActive());

    tween->Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween->IsPlaying());
    Step(11);
    EXPECT_EQ(value, 10.0f);

    // Rewind goes to the start like Restart but doesn't play, so the steps after it leave the
    // value at 0.
    tween->Rewind();
    EXPECT_EQ(value, 0.0f);
    Step(3);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, BadSettingsLogAndFallBack) {
    Debug::ScopedCapture capture;
    float value = 0.0f;
    // Three bad settings, one warning for each: the negative duration becomes 0, the NaN delay
    // becomes 0, and -7 loops become the endless -1.
    auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, -3.0f)
                     ->SetDelay(std::nanf(""))
                     ->SetLoops(-7);
    EXPECT_EQ(tween->Duration(false), 0.0f);
    EXPECT_EQ(tween->Delay(), 0.0f);
    EXPECT_EQ(tween->Loops(), -1);
    EXPECT_EQ(capture.Count(LogType::Warning), 3u);
    Step();
    EXPECT_EQ(value, 1.0f);  // a zero-length tween completes in its first step, even with endless loops
    EXPECT_FALSE(tween->IsActive());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using testing::TweenFixture;

class TweenTimeScaleTest : public TweenFixture {};

TEST_F(TweenTimeScaleTest, ATweensOwnTimeScaleSpeedsItUpSlowsItAndHoldsIt) {
    struct Case {
        float scale;
        float afterOneSecond;  // linear 0 -> 10 over 2.05 s
    };
    // The expected values are for 1 s of steps, but the extra first step makes it 1.1 s. At scale
    // 1 that is 5.37 against 4.88, inside the 0.6 tolerance; at scale 2 the tween has reached its
    // end, 10 against 9.76. A negative scale holds the tween as 0 does.
    const Case cases[] = {{1.0f, 10.0f * 1.0f / 2.05f},
                          {2.0f, 10.0f * 2.0f / 2.05f},
                          {0.5f, 10.0f * 0.5f / 2.05f},
                          {0.0f, 0.0f},
                          {-3.0f, 0.0f}};
    for (const Case& c : cases) {
        float value = 0.0f;
        auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 2.05f)
                         ->SetEase(Ease::Linear)
                         ->SetTimeScale(c.scale);
        Step();  // the first step reads the start value
        Step(10);
        EXPECT_NEAR(value, c.afterOneSecond, 0.6f) << "scale " << c.scale;
        tween->Kill();
    }
}

TEST_F(TweenTimeScaleTest, ChangingTheScaleWhilePlayingChangesTheSpeedFromThen) {
    float value = 0.0f;
    auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 8.05f)->SetEase(Ease::Linear);
    Step(10);
    const float before = value;
    ASSERT_GT(before, 0.0f);
    // The new scale applies from here on and doesn't rescale the time already played. By the end 1
    // + 3 = 4 s of the 8.05 s are used, so the end can't cut the measured difference short.
    tween->SetTimeScale(3.0f);
    Step(10);  // one second at three times the speed: three seconds of the tween's time
    EXPECT_NEAR(value - before, 10.0f * 3.0f / 8.05f, 0.01f);
    EXPECT_EQ(tween->timeScale(), 3.0f);
}

TEST_F(TweenTimeScaleTest, TheRecyclableFlagIsAcceptedAndChangesNothing) {
    float value = 0.0f;
    // The handle must still answer after the tween has ended, flag or not.
    auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.55f)->SetRecyclable(true);
    Step(8);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween->IsActive()) << "killed at its end as any tween";
    tween->Play();  // a killed tween ignores controls
    EXPECT_FALSE(tween->IsPlaying());
}

}  // namespace
}  // namespace engine
