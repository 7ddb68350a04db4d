// Sequences: the order parts run in (Append, Join, Insert, intervals, callbacks), chained start values,
// loops, owning their parts, and refusing changes once they run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/engine/Debug.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace engine {
namespace {

using testing::TweenFixture;

// Parts and callbacks write to the fixture's journal as "what@frame", for example "b end@4", so
// comparing one vector checks both the order of events and the frame each fell on.
class SequenceTest : public TweenFixture {
protected:
    // A tween of `value` that notes its start and end in the journal.
    std::shared_ptr<Tween> Part(const std::string& name, float& value, float end, float duration) {
        // The getter and setter hold `value` by reference, so the caller's float must outlive
        // every frame in which the tween can run. The callbacks copy `name` instead, because they
        // fire frames later, when the string passed in may be gone.
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            ->SetEase(Ease::Linear)
            ->OnStart([this, name] { Note(name + " start"); })
            ->OnComplete([this, name] { Note(name + " end"); });
    }
    Tween::Callback Mark(const std::string& name) {
        return [this, name] { Note(name); };
    }
    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// Every start and end lies off the 0.1 s grid, so each event shows up on the first frame past its
// time: a ends at 0.45 and is noted at t = 0.5, which is frame 6.
TEST_F(SequenceTest, RunsPartsInOrderWithJoinAndInsert) {
    float a = 0, b = 0, c = 0, d = 0;
    // Frame n runs at time (n - 1) * 0.1 s; the sequence's first step is frame 2 (t = 0.1).
    auto sequence = Tweens::Sequence()
                        ->Append(Part("a", a, 1.0f, 0.45f))        // 0 .. 0.45
                        ->Join(Part("b", b, 1.0f, 0.25f))          // 0 .. 0.25
                        ->Append(Part("c", c, 1.0f, 0.5f))         // 0.45 .. 0.95
                        ->Insert(0.55f, Part("d", d, 1.0f, 0.2f))  // 0.55 .. 0.75
                        ->InsertCallback(0.65f, Mark("callback"))
                        ->AppendCallback(Mark("last"));
    sequence->OnComplete(Mark("sequence end"));
    // The length is the latest end of any part. Here that is c at 0.95; d ends at 0.75 and the
    // callbacks take no time, so neither adds to it.
    EXPECT_NEAR(sequence->Duration(), 0.95f, 1e-6f);

    Step(3);  // t = 0.3
    EXPECT_NEAR(a, 0.3f / 0.45f, 1e-4f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    Step(7);  // t = 1.0
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 1.0f);
    // Events that fall in one frame keep their timeline order: a's end comes before c's start in
    // frame 6, and in frame 11 c ends, then the appended callback runs, then the sequence's own
    // completion.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a start@2", "b start@2", "b end@4", "a end@6", "c start@6", "d start@7",
                                        "callback@8", "d end@9", "c end@11", "last@11", "sequence end@11"}));
    EXPECT_FALSE(sequence->IsActive());
}

// If the second move had read its start when it was built, x would run from 1 again and stand near
// 1.86 at 0.5 s. Reading it on arrival keeps x at 3.
TEST_F(SequenceTest, EachPartReadsItsStartWhenReached) {
    Transform* t = MakeObject("Walker", {1, 1, 0});
    auto sequence = Tweens::Sequence()
                        ->Append(DOMoveX(t, 3.0f, 0.35f))
                        ->Append(DOMove(t, {3.0f, 4.0f, 0.0f}, 0.35f)->SetEase(Ease::Linear))
                        ->AppendInterval(0.2f)
                        ->Append(DOMoveX(t, 0.5f, 0.35f)->SetRelative());
    EXPECT_NEAR(sequence->Duration(), 1.25f, 1e-6f);
    Step(5);  // 0.5 s: 0.15 s into the second move, which starts where the first ended
    EXPECT_NEAR(t->position().x, 3.0f, 1e-6f);
    EXPECT_NEAR(t->position().y, 1.0f + 3.0f * 0.15f / 0.35f, 1e-4f);
    Step(9);
    // The relative move adds 0.5 to the x it finds at 0.9 s, so it ends at 3 + 0.5 = 3.5; measured
    // from the x at build time it would end at 1.5.
    EXPECT_EQ(t->position(), Vector3(3.5f, 4.0f, 0.0f));
}

// Each prepend pushes back what is already there, so the calls read in reverse: a starts at 0,
// moves to 0.25 after the interval, then to 0.42 after b.
TEST_F(SequenceTest, IntervalsAndPrependShiftTheTimeline) {
    float a = 0, b = 0;
    auto sequence = Tweens::Sequence()
                        ->Append(Part("a", a, 1.0f, 0.33f))
                        ->PrependInterval(0.25f)
                        ->Prepend(Part("b", b, 1.0f, 0.17f))
                        ->AppendInterval(0.1f)
                        ->PrependCallback(Mark("first"));
    EXPECT_NEAR(sequence->Duration(), 0.85f, 1e-6f);  // b 0..0.17, gap, a 0.42..0.75, gap
    Step(3);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(a, 0.0f);
    Step(5);
    EXPECT_EQ(a, 1.0f);
    // At t = 0.8 a has been over since 0.75, but the trailing interval keeps the sequence alive
    // until 0.85, so it takes one more frame to end.
    EXPECT_TRUE(sequence->IsActive());
    Step();
    EXPECT_FALSE(sequence->IsActive());
    // The callback and b both sit at time 0; the callback was prepended last, so it comes first.
    EXPECT_EQ(journal, (std::vector<std::string>{"first@2", "b start@2", "b end@3", "a start@6", "a end@9"}));
}

// A restart must undo both moves before the next loop, or the x move would begin at 2 and y would
// still be raised from the loop before.
TEST_F(SequenceTest, RestartLoopsPutThePartsBackAndRunCallbacksAgain) {
    Transform* t = MakeObject("Looper", {0, 0, 0});
    int atStart = 0;
    int steps = 0;
    auto sequence = Tweens::Sequence()
                        ->AppendCallback([&] { ++atStart; })
                        ->Append(DOMoveX(t, 2.0f, 0.45f)->SetEase(Ease::Linear))
                        ->Append(DOMoveY(t, 2.0f, 0.4f)->SetEase(Ease::Linear));  // one loop: 0.85 s
    sequence->SetLoops(3)->OnStepComplete([&] { ++steps; });
    Step(12);  // 1.2 s: 0.35 s into the second loop
    // The callback sits at time 0 of the timeline, so it has already run for the second loop,
    // while only one loop has been completed.
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(t->position().x, 2.0f * 0.35f / 0.45f, 1e-4f);
    EXPECT_EQ(t->position().y, 0.0f);
    Step(20);
    EXPECT_EQ(atStart, 3);
    // The step callback also fires for the last loop, so three loops give three calls.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t->position(), Vector3(2, 2, 0));
}

// With two loops of 0.85 s the way back covers 0.85 to 1.7 s, and time T on it maps to 1.7 - T on
// the timeline. The callback at 0.3 is therefore passed again at 1.4 s, after the first batch of
// steps.
TEST_F(SequenceTest, YoyoLoopsPlayBackToTheStart) {
    Transform* t = MakeObject("Looper", {1, 1, 0});
    std::vector<float> xAtCallback;
    auto sequence = Tweens::Sequence()
                        ->Append(DOMoveX(t, 3.0f, 0.45f))
                        ->InsertCallback(0.3f, [&] { xAtCallback.push_back(t->position().x); })
                        ->Append(DOScale(t, 2.0f, 0.4f));  // one loop: 0.85 s
    sequence->SetLoops(2, LoopType::Yoyo);
    Step(13);  // 1.3 s: back at 0.4 s of the timeline, the scale undone, the move going backwards
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_GT(t->position().x, 1.0f);
    EXPECT_LT(t->position().x, 3.0f);
    Step(10);
    EXPECT_EQ(t->position(), Vector3(1, 1, 0));
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(xAtCallback.size(), 2u);  // once each way
}

// At 0.7 s the first part is finished and the nested sequence is 0.25 s into its own 0.45 s, so
// the kill meets one part that is done and one that is halfway.
TEST_F(SequenceTest, OwnsItsPartsAndKillsThemWithIt) {
    float a = 0, b = 0;
    int partKilled = 0;
    auto inner = Tweens::Sequence()->Append(Part("b", b, 1.0f, 0.45f));
    auto part = Part("a", a, 1.0f, 0.45f)->OnKill([&] { ++partKilled; });
    auto sequence = Tweens::Sequence()->Append(part)->Append(inner);
    EXPECT_TRUE(part->IsNested());
    EXPECT_EQ(Tweens::TotalActiveTweens(), 1);  // only the outer sequence is the manager's
    Step(7);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.25f / 0.45f, 1e-4f);

    sequence->Kill();
    EXPECT_FALSE(part->IsActive());
    EXPECT_FALSE(inner->IsActive());
    EXPECT_EQ(partKilled, 1);
    Step(5);
    // b keeps the value it had at the kill: the tween inside the nested sequence no longer writes,
    // although the steps would have carried it to its end.
    EXPECT_NEAR(b, 0.25f / 0.45f, 1e-4f);
}

// The kill comes at 0.2 s, with a under way and both the callback and b not yet reached, so
// completing has to run through parts that never started.
TEST_F(SequenceTest, KillWithCompleteRunsEveryPartToItsEnd) {
    float a = 0, b = 0;
    int callbacks = 0;
    auto sequence = Tweens::Sequence()
                        ->Append(Part("a", a, 1.0f, 0.45f))
                        ->AppendCallback([&] { ++callbacks; })
                        ->Append(Part("b", b, 2.0f, 0.45f));
    Step(2);
    sequence->Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sequence->IsActive());
}

// Refused calls leave the objects as they were and log a warning, so the test checks state and the
// warning count together. The capture is set up first so that it sees all of them.
TEST_F(SequenceTest, RefusesChangesOnceRunningAndControlOfItsParts) {
    Debug::ScopedCapture capture;
    float a = 0, b = 0;
    auto part = Part("a", a, 1.0f, 0.45f);
    auto sequence = Tweens::Sequence()->Append(part);
    auto other = Part("b", b, 1.0f, 0.45f)->SetLoops(-1);
    Tweens::Sequence()->Append(other);  // endless loops become one
    EXPECT_EQ(other->Loops(), 1);
    auto again = Tweens::Sequence()->Append(part);  // already in a sequence
    EXPECT_EQ(again->PartCount(), 0u);
    part->Pause();
    part->Kill();
    EXPECT_TRUE(part->IsActive());
    Step(2);
    const std::size_t warnings = capture.Count(LogType::Warning);
    // One warning for each of four calls: the endless part, the part that already has a sequence,
    // and the Pause and Kill on a nested part.
    EXPECT_EQ(warnings, 4u);

    float c = 0;
    auto late = Part("c", c, 1.0f, 0.45f);
    sequence->Append(late);                // the sequence has started
    Tweens::Sequence()->Append(sequence);  // a running tween
    EXPECT_FALSE(late->IsNested());
    EXPECT_EQ(capture.Count(LogType::Warning), warnings + 2);
    Step(5);
    EXPECT_EQ(a, 1.0f);
    // Refused at 0.2 s, the tween runs on its own for 0.5 s more, enough for its 0.45 s.
    EXPECT_EQ(c, 1.0f);  // still a tween of its own
}

}  // namespace
}  // namespace engine
