// The panel step sequencer: which calls report a step change, with which (old, new), to whom in what
// order; the app's hook on setting the target; and the cross-fade between the panels' cameras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tasks/RegisterTasksComponents.h"
#include "platform/tasks/StepPanel.h"
#include "platform/tasks/StepSequencer.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Calls a StepSequencer directly and compares the step changes that two subscribers hear, then
// watches panel alpha and cameras while the displayed step moves. The subscriber list and the
// target hook are static members of StepSequencer, so they are shared between tests and TearDown
// has to empty them. Tests that use panels create them before the sequencer and pass a step count
// of 0, which makes the sequencer take its count from the panels. MakeSequencer runs the first
// frame, so the sequencer has started when a test receives it.
class StepSequencerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTasksComponents();
        StartClock();
    }
    void TearDown() override {
        // The subscribers hold this fixture's address. Left in the static list, they would write
        // into a destroyed fixture at the next test's step change. The hook is dropped for the
        // same reason of lifetime.
        StepSequencer::stepChanged.Clear();
        StepSequencer::setTargetHook = nullptr;
        EngineFixture::TearDown();
    }

    // A sequencer of `count` steps with two subscribers that journal what they hear, started.
    StepSequencer* MakeSequencer(int count) {
        auto* sequencer = GameObject::Create("Sequencer")->AddComponent<StepSequencer>();
        sequencer->stepCount = count;
        // Subscribed before the first frame, so a change reported during start would be heard too.
        // The hook test compares the list without clearing it first, so starting must report
        // nothing.
        StepSequencer::stepChanged.Add([this](int o, int n) { heard.push_back("A " + Pair(o, n)); });
        StepSequencer::stepChanged.Add([this](int o, int n) { heard.push_back("B " + Pair(o, n)); });
        Frames(1);  // Start
        return sequencer;
    }
    // The camera and the sprite become children of the panel, which is where PanelCamera and the
    // sprite lookup are to find them. The sprite's alpha of 0.5 differs from 1 so that the panel's
    // fade and the sprite's own value can be told apart.
    StepPanel* MakePanel(const char* name, int first, int last) {
        auto* go = GameObject::Create(name);
        auto* panel = go->AddComponent<StepPanel>();
        panel->firstStep = first;
        panel->lastStep = last;
        auto* cameraObject = GameObject::Create(std::string(name) + "Camera");
        cameraObject->transform()->SetParent(go->transform());
        cameraObject->AddComponent<Camera>();
        auto* spriteObject = GameObject::Create(std::string(name) + "Sprite");
        spriteObject->transform()->SetParent(go->transform());
        spriteObject->AddComponent<SpriteRenderer>()->SetColor(Color(1, 1, 1, 0.5f));
        return panel;
    }
    static std::string Pair(int o, int n) { return "(" + std::to_string(o) + "," + std::to_string(n) + ")"; }

    std::vector<std::string> heard;
};

TEST_F(StepSequencerTest, ReportsEachChangeToEverySubscriberInOrder) {
    StepSequencer* s = MakeSequencer(4);
    ASSERT_TRUE(s->Initialised());
    ASSERT_EQ(StepSequencer::Current(), s);

    // The rows build on each other: each call starts from the target that the row before left
    // behind, so their order matters.
    struct Case {
        const char* call;
        std::function<void()> run;
        int target;
        std::vector<std::string> heard;
    };
    // With 4 steps the targets run from 0 to 3, so 9 becomes 3 and -5 becomes 0. Setting the
    // current step again is reported as (3,3), while stepping past either end reports nothing.
    // Moving the displayed step changes no target and reports nothing.
    const Case cases[] = {
        {"decrement at 0", [&] { s->DecrementTargetStep(); }, 0, {}},
        {"set 1", [&] { s->SetTargetStep(1); }, 1, {"A (0,1)", "B (0,1)"}},
        {"increment", [&] { s->IncrementTargetStep(); }, 2, {"A (1,2)", "B (1,2)"}},
        {"set past the end", [&] { s->SetTargetStep(9); }, 3, {"A (2,3)", "B (2,3)"}},
        {"increment at the last step", [&] { s->IncrementTargetStep(); }, 3, {}},
        {"set the same step", [&] { s->SetTargetStep(3); }, 3, {"A (3,3)", "B (3,3)"}},
        {"set below 0", [&] { s->SetTargetStep(-5); }, 0, {"A (3,0)", "B (3,0)"}},
        {"set displayed", [&] { s->SetDisplayedStep(2); }, 0, {}},
        {"decrement",
         [&] { s->SetTargetStep(2), s->DecrementTargetStep(); },
         1,
         {"A (0,2)", "B (0,2)", "A (2,1)", "B (2,1)"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.run();
        EXPECT_EQ(heard, c.heard) << c.call;
        EXPECT_EQ(s->targetStep(), c.target) << c.call;
        EXPECT_EQ(StepSequencer::TargetStep(), c.target) << c.call;
    }
}

TEST_F(StepSequencerTest, TheHookMayReplaceTheTargetAndTheReportedOldStep) {
    StepSequencer* s = MakeSequencer(20);
    // As a resume rule would: a saved step 6 is reported as coming from 4.
    StepSequencer::setTargetHook = [](StepSequencer::TargetRequest& request) {
        // The hook changes the request in place, before the step is taken over. Other targets pass
        // through untouched.
        if (request.target == 1) {
            request.target = 6;
            request.reportedOld = 4;
        }
    };
    s->SetTargetStep(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"A (4,6)", "B (4,6)"}));
    EXPECT_EQ(s->targetStep(), 6);

    heard.clear();
    // Leaves reportedOld alone, so the real old step 6 is reported, together with 99 cut to 19,
    // the last of 20 steps.
    StepSequencer::setTargetHook = [](StepSequencer::TargetRequest& request) { request.target = 99; };
    s->SetTargetStep(2);
    EXPECT_EQ(s->targetStep(), 19) << "the hook's target is clamped too";
    EXPECT_EQ(heard, (std::vector<std::string>{"A (6,19)", "B (6,19)"}));

    heard.clear();
    s->IncrementTargetStep();  // at the end: the hook is not asked, nothing changes
    // Gives 18 although the hook is still set. Had it been asked, its 99 would have been cut to 19
    // again, so stepping down goes past the hook as well.
    s->DecrementTargetStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"A (19,18)", "B (19,18)"}));
}

TEST_F(StepSequencerTest, CrossFadesFromTheLeftPanelToTheNextOverTheTransition) {
    StepPanel* first = MakePanel("First", 0, 1);
    StepPanel* second = MakePanel("Second", 2, 4);
    // The panels end at steps 1 and 4, so a count of 0 resolves to 4 + 1 = 5.
    StepSequencer* s = MakeSequencer(0);
    s->transitionSeconds = 0.5f;
    EXPECT_EQ(s->StepCount(), 5) << "one past the last panel's last step";
    EXPECT_FLOAT_EQ(first->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(second->alpha(), 0.0f);
    EXPECT_FALSE(second->PanelCamera()->enabled());

    s->SetTargetStep(2);
    // Half of the 0.5 s transition: both panels are near 0.5 and both cameras draw. The tolerances
    // allow for time advancing in whole frames.
    Seconds(0.25);
    EXPECT_TRUE(s->InTransition());
    EXPECT_NEAR(first->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(second->alpha(), 0.5f, 0.05f);
    EXPECT_TRUE(first->PanelCamera()->enabled());
    EXPECT_TRUE(second->PanelCamera()->enabled());
    auto* sprite = second->GetComponentInChildren<SpriteRenderer>();
    // The sprite shows 0.5 of its own times about 0.5 from the panel, so about 0.25.
    EXPECT_NEAR(sprite->color().a, 0.25f, 0.03f) << "the sprite's own alpha times the panel's";

    EXPECT_FALSE(Idle()) << "the move needs frames";
    // Makes 0.55 s in all, past the end of the transition. The left panel's camera goes off again.
    Seconds(0.3);
    EXPECT_FALSE(s->InTransition());
    EXPECT_FLOAT_EQ(s->displayedStep(), 2.0f);
    EXPECT_FLOAT_EQ(first->alpha(), 0.0f);
    EXPECT_FALSE(first->PanelCamera()->enabled());
    EXPECT_FLOAT_EQ(second->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f) << "the sprite's own colour is given back";

    // A move within one panel fades nothing.
    s->IncrementTargetStep();
    Frames(2);
    EXPECT_FLOAT_EQ(second->alpha(), 1.0f);
}

TEST_F(StepSequencerTest, SetDisplayedStepJumpsWithoutATransition) {
    StepPanel* first = MakePanel("First", 0, 1);
    StepPanel* second = MakePanel("Second", 2, 9);
    StepSequencer* s = MakeSequencer(0);
    s->SetTargetStep(7);
    // The target call has just begun a move towards 7; setting the displayed step to the same
    // value ends that move, with the panels at their final alpha at once.
    s->SetDisplayedStep(7);
    EXPECT_FALSE(s->InTransition());
    EXPECT_FLOAT_EQ(s->displayedStep(), 7.0f);
    EXPECT_FLOAT_EQ(first->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(second->alpha(), 1.0f);
    // One more frame shows that the sequencer does not drift from the step it was put on.
    Frames(1);
    EXPECT_FLOAT_EQ(s->displayedStep(), 7.0f);
    EXPECT_TRUE(Idle()) << "a resting sequencer needs no frames";
}

TEST_F(StepSequencerTest, WithoutASequencerTheStaticStepIsZero) {
    StepSequencer* s = MakeSequencer(3);
    // Moves the target away from 0 first, so the 0 expected after the destruction cannot be a
    // leftover.
    s->SetTargetStep(2);
    // Destroyed on the spot, so the static accessors are checked without a frame in between.
    Object::DestroyImmediate(s->gameObject());
    EXPECT_EQ(StepSequencer::Current(), nullptr);
    EXPECT_EQ(StepSequencer::TargetStep(), 0);
}

}  // namespace
}  // namespace engine
