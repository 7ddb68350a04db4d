// Step navigation and the events manager: what a step button stops before it steps, which buttons show,
// and which tasks survive a step or the end of the content scene.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/tasks/Tasks.h"
#include "platform/tween/Tweens.h"
#include "story/EventsManager.h"
#include "story/SceneButtonDisabler.h"
#include "tests/story/StoryFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Each test starts with one forward and one backward button and an events manager, then adds the
// sequencer, masters or tasks it needs. Most tests call ChangeStep directly, so no pointer input
// is involved, and then check the target step, the journal, the tasks or whether the buttons are
// active.
class Navigation : public storytest::StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // Added before the backward button. EnableBothShowsEveryCollectedButton expects
        // GetStepNavButton to return this one, even with a second forward button present.
        forward_ = AddButton(StepNavButton::Direction::Forward, "Forward");
        backward_ = AddButton(StepNavButton::Direction::Backward, "Backward");
        events_ = engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>();
    }

    StepNavButton* forward_ = nullptr;
    StepNavButton* backward_ = nullptr;
    EventsManager* events_ = nullptr;
};

TEST_F(Navigation, ForwardAtTheLastStepMovesNothingButStopsPendingEventsAndShowsBothButtons) {
    // Six steps give the targets 0 to 5, so a forward step from 5 has nowhere to go.
    engine::StepSequencer* sequencer = AddSequencer(6);
    Journal journal;
    AddMaster("A", 1, 5, journal);
    sequencer->SetTargetStep(5);
    // Drops what reaching step 5 wrote, so an empty journal below means the forward call told the
    // master nothing.
    journal.clear();
    // Both buttons start hidden, so the active checks at the end show that ChangeStep brought them
    // back even though the target stayed the same.
    SceneNavButtonMaster::Instance()->DisableBoth();
    // The test runs no frame after this, so the one second cannot elapse and a task that is no
    // longer running was ended by ChangeStep.
    const engine::TaskHandle pending = engine::Tasks::Delay(
        1.0f, [] {}, "DelayedTriggerEvent");
    forward_->ChangeStep(StepNavButton::Direction::Forward);
    EXPECT_EQ(sequencer->targetStep(), 5);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(engine::Tasks::IsRunning(pending));
    EXPECT_TRUE(forward_->gameObject()->activeSelf());
    EXPECT_TRUE(backward_->gameObject()->activeSelf());
}

TEST_F(Navigation, BackwardAtStepOneReachesTheBlankStartAndLeavesTheFirstScene) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    Journal journal;
    AddMaster("A", 1, 5, journal);
    sequencer->SetTargetStep(1);
    journal.clear();
    // The target goes from 1 to 0, which lies outside the range 1 to 5 given to A, so A reports
    // the change and then its exit.
    backward_->ChangeStep(StepNavButton::Direction::Backward);
    EXPECT_EQ(sequencer->targetStep(), 0);
    EXPECT_EQ(journal, (Journal{"A change 1", "A exit"}));
}

TEST_F(Navigation, AStepEndsTheOldStepsDelayedEventsUnlessUninterruptible) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    sequencer->SetTargetStep(1);
    Journal fired;
    // Tagged as the scene's delayed events are; the uninterruptible kind runs untagged.
    for (const char* tag : {"DelayedTrigger", "DelayedTriggerEvent", "DelayedCallbackAnimLocal",
                            "DelayedCallbackAudioLocal", "DelayedCallbackNarration"})
        engine::Tasks::Delay(
            0.5f, [&fired, tag] { fired.push_back(tag); }, tag);
    // Marked by its layer instead of one of the five tags above, so a stop that went by those tags
    // alone would let it fire.
    engine::Tasks::Delay(
        0.5f, [&fired] { fired.push_back("layer 1"); }, "", EventsManager::kEventChannelLayer);
    engine::Tasks::Delay(0.5f, [&fired] { fired.push_back("uninterruptible"); });
    // A step leaves the audio channel's tag alone, so this task is expected to fire.
    engine::Tasks::Delay(
        0.5f, [&fired] { fired.push_back("channel"); }, StoryMain::kAudioChannelTag);
    forward_->ChangeStep(StepNavButton::Direction::Forward);
    // One second is past every 0.5 second delay, so a task missing from the list was ended by the
    // step. The two survivors fire in the order they were created.
    Seconds(1.0);
    EXPECT_EQ(fired, (Journal{"uninterruptible", "channel"}));
    // A second stop in a row finds nothing to kill.
    events_->Stop();
    events_->Stop();
}

TEST_F(Navigation, BackwardCompletesRunningTweensUnlessSkipped) {
    AddSequencer(6)->SetTargetStep(2);
    for (bool skip : {false, true}) {
        events_->skipAutoCompleteTween = skip;
        float value = 0.0f;
        // The tween needs five seconds to reach 10 and gets one frame, so a value of 10 after the
        // step comes from completing it early.
        engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 5.0f);
        Frames(1);
        backward_->ChangeStep(StepNavButton::Direction::Backward);
        if (skip)
            EXPECT_LT(value, 10.0f);
        else
            EXPECT_FLOAT_EQ(value, 10.0f);
        // The lambdas refer to this pass's value, so a tween that is still running has to go
        // before that variable does.
        engine::Tweens::KillAll();
        // Returns from step 1 to step 2, so the second pass starts where the first one did.
        forward_->ChangeStep(StepNavButton::Direction::Forward);
    }
}

// Mend: a failing step of a stop is logged and the remaining steps still run, so no old task survives.
TEST_F(Navigation, AnErrorInsideAStopIsLoggedAndTheRemainingStepsStillRun) {
    AddSequencer(6)->SetTargetStep(2);
    float value = 0.0f;
    engine::Tweens::To([&value] { return value; },
                       [&value](float v) {
                           // Throws only once the end value arrives. The single frame below stays
                           // under 10, so the error comes up when the backward step completes the
                           // tween.
                           if (v >= 10.0f) throw std::runtime_error("the tween's end failed");
                           value = v;
                       },
                       10.0f, 5.0f);
    Frames(1);
    bool fired = false;
    engine::Tasks::Delay(
        0.5f, [&fired] { fired = true; }, "DelayedTriggerEvent");
    // Opened before the step so that an error logged during it lands in the captured lines.
    engine::Debug::ScopedCapture capture;
    backward_->ChangeStep(StepNavButton::Direction::Backward);
    // Longer than the 0.5 second delay, so a delayed event that outlived the failed tween would
    // have set the flag by now.
    Seconds(1.0);
    EXPECT_FALSE(fired);
    // The failure does not hold back the step itself: the target still moves from 2 to 1.
    EXPECT_EQ(engine::StepSequencer::TargetStep(), 1);
    bool logged = false;
    // A result of 0 means the message begins with the prefix; a mention further along does not
    // count.
    for (const auto& line : capture.Lines()) logged = logged || line.message.find("EventsManager: ") == 0;
    EXPECT_TRUE(logged);
}

TEST_F(Navigation, EnableBothShowsEveryCollectedButton) {
    // Joins after SetUp made the other two, so the master has to handle a later button and two of
    // the same direction.
    StepNavButton* second = AddButton(StepNavButton::Direction::Forward, "Forward2");
    SceneNavButtonMaster* master = SceneNavButtonMaster::Instance();
    master->DisableBoth();
    for (StepNavButton* button : {forward_, second, backward_}) EXPECT_FALSE(button->gameObject()->activeSelf());
    master->EnableBoth();
    for (StepNavButton* button : {forward_, second, backward_}) EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(master->GetStepNavButton(), forward_);
}

TEST_F(Navigation, AOneTimeDisableHidesTheButtonsOnlyOnTheFirstEntry) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    Journal journal;
    StoryStepMaster* master = AddMaster("A", 1, 3, journal);
    auto* disablerObject = engine::GameObject::Create("Disabler");
    disablerObject->transform()->SetParent(master->transform(), false);
    // Kept inactive while its list is filled, so the disabler already has both entries when it is
    // activated.
    disablerObject->SetActive(false);
    auto* disabler = disablerObject->AddComponent<SceneButtonDisabler>();
    // Entries follow the subscenes: index 0 is for the first and index 1 for the second, which
    // step 2 enters because A begins at step 1.
    disabler->subscenesButtonData = {SubsceneButtonData(false), SubsceneButtonData(true)};
    disabler->subscenesButtonData[1].type = ButtonType::Both;
    disablerObject->SetActive(true);
    sequencer->SetTargetStep(1);
    forward_->ChangeStep(StepNavButton::Direction::Forward);  // enters subscene 2 the first time
    EXPECT_FALSE(forward_->gameObject()->activeSelf());
    EXPECT_FALSE(backward_->gameObject()->activeSelf());
    // Works on a hidden button because ChangeStep is called directly. Going back to step 1 makes
    // the next forward step a second entry into subscene 2.
    backward_->ChangeStep(StepNavButton::Direction::Backward);
    forward_->ChangeStep(StepNavButton::Direction::Forward);  // again: the buttons stay shown
    EXPECT_EQ(sequencer->targetStep(), 2);
    EXPECT_TRUE(forward_->gameObject()->activeSelf());
    EXPECT_TRUE(backward_->gameObject()->activeSelf());
}

TEST_F(Navigation, StoryBaseStepsAsTheFirstButtonWould) {
    engine::StepSequencer* sequencer = AddSequencer(6);
    sequencer->SetTargetStep(2);
    // The target goes 2, 3, 2, just as direct ChangeStep calls on the two buttons would move it.
    StoryBase::Instance()->Forward();
    EXPECT_EQ(sequencer->targetStep(), 3);
    StoryBase::Instance()->Backward();
    EXPECT_EQ(sequencer->targetStep(), 2);
}

// Mend: the events manager of a content scene ends only the content scene's tasks when it goes; the
// menu's and the app-wide managers' tasks run on.
TEST_F(Navigation, DestroyingTheContentScenesEventsManagerLeavesAMenuTaskRunning) {
    // Each of the four delays lasts five seconds and only one frame runs, so a task that has
    // stopped by the checks was ended early, not finished.
    const engine::TaskHandle menu = engine::Tasks::Delay(
        5.0f, [] {}, "MenuRefresh");
    const engine::TaskHandle appWide = engine::Tasks::Delay(5.0f, [] {});
    // This task is recognised by its channel tag and the next one by its layer; both marks must
    // lead to an end.
    const engine::TaskHandle scene = engine::Tasks::Delay(
        5.0f, [] {}, StoryMain::kAnimationChannelTag);
    const engine::TaskHandle channel = engine::Tasks::Delay(
        5.0f, [] {}, "", EventsManager::kEventChannelLayer);
    // events_ must not be used from here on. The frame that follows lets the destruction take
    // effect before the tasks are checked.
    engine::Object::Destroy(events_->gameObject());
    Frames(1);
    EXPECT_TRUE(engine::Tasks::IsRunning(menu));
    EXPECT_TRUE(engine::Tasks::IsRunning(appWide));
    EXPECT_FALSE(engine::Tasks::IsRunning(scene));
    EXPECT_FALSE(engine::Tasks::IsRunning(channel));
}

}  // namespace
