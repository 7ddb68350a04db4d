// The manager and Tweens's static calls: time scale and real time, delayed calls, when the app may sleep,
// the per-target lists, destroyed targets, and callbacks that kill or make tweens during the pass.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

using testing::TweenFixture;

// Due() gives the manager's wait in seconds: 0 means a tween needs frames now, a finite number is
// a delay still running, infinity means nothing will come due. Step() moves the clock 0.1 s at a
// time, and a duration of 1.05 s ends between the tenth and eleventh step, so rounding in the
// summed time can't shift the end.
class TweenManagerTest : public TweenFixture {
protected:
    static double Due() { return TweenManager::Instance().SecondsUntilDue(); }
    // The getter and setter hold value by reference, so the float must outlive the tween. From 0
    // the expected value is end * elapsed / duration: five steps of a 1.05 s tween to 1 give
    // 0.476.
    static std::shared_ptr<Tween> Linear(float& value, float end, float duration) {
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }
};

TEST_F(TweenManagerTest, RealTimeTweensIgnoreTimeScaleWhileScaledOnesFreeze) {
    float real = 0.0f;
    float scaled = 0.0f;
    Time::SetTimeScale(0.0f);
    Linear(real, 1.0f, 1.05f)->SetUpdate(true);
    Linear(scaled, 1.0f, 1.05f);
    Step(5);
    EXPECT_NEAR(real, 0.5f / 1.05f, 1e-4f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(Due(), 0.0);

    Step(6);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(std::isinf(Due()));  // the frozen one needs no frames

    Time::SetTimeScale(0.5f);
    EXPECT_EQ(Due(), 0.0);
    // Five steps at half speed are 0.25 s of tween time, counted from zero because the frozen
    // steps added nothing.
    Step(5);
    EXPECT_NEAR(scaled, 0.25f / 1.05f, 1e-4f);
}

TEST_F(TweenManagerTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    auto call = Tweens::DelayedCall(0.35f, [&] { ++calls; });
    EXPECT_NEAR(Due(), 0.35, 1e-6);
    // Three steps leave 0.05 s of the delay; the fourth, at 0.4 s, passes it.
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(Due(), 0.05, 1e-5);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call->IsActive());
    Step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::isinf(Due()));
}

TEST_F(TweenManagerTest, DelayedCallsRunInRealTimeUnlessToldAndCanBeCancelled) {
    int real = 0;
    int scaled = 0;
    int cancelled = 0;
    Time::SetTimeScale(0.0f);
    Tweens::DelayedCall(0.15f, [&] { ++real; });
    // The false puts this call on scaled time, so at scale 0 it can't come due and the manager
    // reports infinity instead of 0.15 s.
    Tweens::DelayedCall(
        0.15f, [&] { ++scaled; }, false);
    Tweens::DelayedCall(0.15f, [&] { ++cancelled; })->Kill();
    Step(3);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(std::isinf(Due()));
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(Due(), 0.15, 1e-6);
    Step(2);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenManagerTest, DueTimeAndRedrawFollowWhatTheTweensDo) {
    EXPECT_TRUE(std::isinf(Due()));
    float value = 0.0f;
    auto tween = Linear(value, 1.0f, 1.05f)->SetDelay(0.5f);
    EXPECT_NEAR(Due(), 0.5, 1e-6);

    Redraw::Clear();
    Step(2);
    EXPECT_FALSE(Redraw::Pending());  // waiting changes nothing on screen
    EXPECT_NEAR(Due(), 0.3, 1e-5);
    tween->Pause();
    EXPECT_TRUE(std::isinf(Due()));
    tween->Play();

    // Six steps have now run with the tween playing, 0.6 s against a delay of 0.5 s, so it is
    // moving and the next step has to ask for a redraw.
    Step(4);
    EXPECT_EQ(Due(), 0.0);
    Redraw::Clear();
    Step();
    EXPECT_TRUE(Redraw::Pending());

    tween->Pause();
    Redraw::Clear();
    Step();
    EXPECT_FALSE(Redraw::Pending());
    tween->Play();
    Step(20);
    EXPECT_TRUE(std::isinf(Due()));
    Redraw::Clear();
    Step();
    EXPECT_FALSE(Redraw::Pending());
}

TEST_F(TweenManagerTest, PlayingTweensListsOnlyThatTargetsRunningTweens) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    auto a1 = DOMoveX(a, 1.0f, 1.05f);
    auto a2 = DOScale(a, 2.0f, 1.05f);
    auto a3 = DOMoveY(a, 3.0f, 1.05f)->SetDelay(0.5f);
    auto b1 = DOMove(b, {1, 1, 1}, 1.05f);
    // Paused before its first step, a2 stays active but leaves the playing lists. The waiting a3
    // stays in them: 0.2 s have passed of its 0.5 s delay.
    a2->Pause();
    Step(2);

    EXPECT_EQ(Tweens::PlayingTweens(a), (std::vector<std::shared_ptr<Tween>>{a1, a3}));
    EXPECT_EQ(Tweens::PlayingTweens(b), (std::vector<std::shared_ptr<Tween>>{b1}));
    EXPECT_EQ(Tweens::TweensByTarget(a), (std::vector<std::shared_ptr<Tween>>{a1, a2, a3}));
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 3);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 4);
    EXPECT_TRUE(Tweens::PlayingTweens(nullptr).empty());

    // The result counts the target's active tweens, not changes of state: a2 was paused already
    // and is still one of the 3.
    EXPECT_EQ(Tweens::Pause(a), 3);
    EXPECT_TRUE(Tweens::PlayingTweens(a).empty());
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(a, true));

    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::PlayingTweens(), (std::vector<std::shared_ptr<Tween>>{b1}));
    b1->Complete();
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, CompleteActsPerTargetAndIdsNameGroups) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    int completedA = 0;
    DOMove(a, {1, 2, 3}, 1.05f)->OnComplete([&] { ++completedA; });
    auto moveB = DOMove(b, {1, 2, 3}, 1.05f)->SetId("intro");
    float value = 0.0f;
    auto other = Linear(value, 1.0f, 1.05f)->SetId("intro");
    Step(3);
    const Vector3 bThere = b->position();

    EXPECT_EQ(Tweens::Complete(a), 1);
    EXPECT_EQ(a->position(), Vector3(1, 2, 3));
    EXPECT_EQ(completedA, 1);
    EXPECT_EQ(b->position(), bThere);
    EXPECT_TRUE(moveB->IsPlaying());

    // The id joins a tween that has a Transform as target with one given no target, and the true
    // completes both before they are killed, so both values stand at their ends.
    EXPECT_EQ(Tweens::KillById("intro", true), 2);
    EXPECT_EQ(b->position(), Vector3(1, 2, 3));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, ADestroyedTargetKillsItsTweensSilently) {
    Transform* t = MakeObject("Doomed");
    int setterCalls = 0;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    // The four top-level tweens hold the target in different ways: directly, through SetTarget
    // alone, through the first part of a sequence, and while still waiting. The scale tween inside
    // the sequence isn't counted by itself, hence 4 below.
    auto move = DOMove(t, {5, 5, 5}, 1.05f)->OnComplete(count)->OnKill(count);
    auto custom =
        Tween::To([] { return 0.0f; }, [&](float) { ++setterCalls; }, 1.0f, 1.05f)->SetTarget(t)->OnKill(count);
    auto sequence = Tweens::Sequence()->Append(DOScale(t, 3.0f, 1.05f));
    sequence->OnComplete(count)->OnKill(count);
    auto waiting = DOMoveX(t, 1.0f, 1.0f)->SetDelay(5.0f)->OnStart(count);
    Step(2);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 4);

    Object::Destroy(t->gameObject());
    Step();  // the object goes at the end of this frame
    const int callsWhileAlive = setterCalls;
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
    Step(20);
    EXPECT_EQ(setterCalls, callsWhileAlive);
    // OnComplete, OnKill and OnStart must all stay silent. The test runs 2.3 s, so waiting, with
    // its 5 s delay, has to be dropped before it ever starts.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_FALSE(waiting->IsActive());
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenManagerTest, ATargetDestroyedDuringThePassIsNotTouchedAgain) {
    Transform* first = MakeObject("First");
    Transform* doomed = MakeObject("Doomed");
    int setterCalls = 0;
    // This tween was made first, so its update runs before the other tween's first turn in the
    // same pass. The target must therefore be checked at that turn, not once before the pass.
    // Nulling doomed keeps the later two updates from destroying the object again.
    DOMove(first, {1, 1, 1}, 1.05f)->OnUpdate([&] {
        if (doomed) Object::DestroyImmediate(doomed->gameObject());
        doomed = nullptr;
    });
    Tween::To([] { return 0.0f; }, [&](float) { ++setterCalls; }, 1.0f, 1.05f)->SetTarget(doomed);
    Step(3);
    EXPECT_EQ(setterCalls, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);
}

TEST_F(TweenManagerTest, APartWhoseTargetDiesStopsButItsSequenceGoesOn) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    // The sequence goes by a, the target of its first part, so losing b ends just the joined part.
    // Fourteen steps are 1.4 s, enough for the move of a to end.
    auto sequence = Tweens::Sequence()->Append(DOMoveX(a, 4.0f, 1.05f))->Join(DOMoveX(b, 4.0f, 1.05f));
    EXPECT_EQ(sequence->target(), a);  // taken from the first part
    Step(2);
    Object::Destroy(b->gameObject());
    Step(12);
    EXPECT_EQ(a->position().x, 4.0f);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenManagerTest, CallbacksMayKillOtherTweensOrThemselves) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int zCompleted = 0;
    std::shared_ptr<Tween> second;
    std::shared_ptr<Tween> third;
    // second is still empty here; the lambda holds the variable by reference, and no step runs
    // until the next line fills it. The kill comes before second's first turn, so y stays 0.
    Linear(x, 1.0f, 1.05f)->OnUpdate([&] { second->Kill(); });  // a tween later in the list
    second = Linear(y, 1.0f, 1.05f);
    third = Linear(z, 1.0f, 1.05f)->OnComplete([&] { ++zCompleted; });
    third->OnUpdate([&] {
        // z is 0.190 after two steps and 0.286 after three, so the kill falls in the third step
        // and z stays at 0.3 / 1.05.
        if (z > 0.25f) third->Kill();  // itself, mid-step
    });
    Step(11);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(second->IsActive());
    EXPECT_NEAR(z, 0.3f / 1.05f, 1e-4f);
    EXPECT_EQ(zCompleted, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, CallbacksMayCompleteThemselvesOrKillEverything) {
    float x = 0.0f;
    float y = 0.0f;
    int completed = 0;
    std::shared_ptr<Tween> first = Linear(x, 1.0f, 1.05f)->OnComplete([&] { ++completed; });
    // Complete() inside the tween's own update must finish it once: when the interrupted step
    // resumes, it may not complete the tween again.
    first->OnUpdate([&] { first->Complete(); });  // re-enters its own step
    Linear(y, 1.0f, 1.05f)->OnUpdate([] { Tweens::KillAll(); });
    Step();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(y, 0.1f / 1.05f, 1e-4f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    Step(3);
    EXPECT_NEAR(y, 0.1f / 1.05f, 1e-4f);
}

TEST_F(TweenManagerTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    Debug::ScopedCapture capture;
    float x = 0.0f;
    float y = 0.0f;
    // This ends in the third step. The value is set before OnComplete throws, and the tween is
    // still removed afterwards.
    Linear(x, 1.0f, 0.25f)->OnComplete([] { throw std::runtime_error("boom"); });
    Linear(y, 1.0f, 1.05f);
    Step(11);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(capture.CountContaining(LogType::Exception, "boom"), 1u);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenManagerTest, TweensMadeDuringThePassStartNextFrame) {
    float x = 0.0f;
    float y = 0.0f;
    std::shared_ptr<Tween> made;
    // The new tween joins the list while the pass is running. It must not be stepped in that pass,
    // or it would already show 0.1 s.
    Linear(x, 1.0f, 0.25f)->OnComplete([&] { made = Linear(y, 1.0f, 1.05f); });
    Step(3);  // x completes in this frame's pass
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Elapsed(), 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(Due(), 0.0);
    Step();
    EXPECT_NEAR(made->Elapsed(), 0.1f, 1e-5f);
}

TEST_F(TweenManagerTest, RuntimeResetDropsEveryTweenWithoutCallbacks) {
    float value = 0.0f;
    int killed = 0;
    Tweens::SetDefaultEase(Ease::InBounce);
    auto tween = Linear(value, 1.0f, 1.05f)->OnKill([&] { ++killed; });
    Step(2);
    Runtime::Get().Reset();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

}  // namespace
}  // namespace engine
