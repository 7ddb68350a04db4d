// The alert dialog without a screen: answers come from the queue (or the default) in a later frame,
// never inside Show, and every dialog shown is recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/services/AlertDialog.h"

namespace engine {
namespace {

using Answer = std::pair<std::string, int>;

// Each test starts from reset engine state, with dialogs forced headless and time on a virtual
// clock. Callbacks made by Record() append to answers_, so a test reads both what was answered and
// in which order, and it moves time only by stepping frames.
class AlertDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetActiveClock(&clock_);
        engine::ResetRegistry::RunAll();
        // Set after RunAll, so that no reset can undo the forced mode.
        AlertDialog::SetHeadless(true);
        Runtime::Get().StepFrames(1);
    }
    void TearDown() override {
        engine::ResetRegistry::RunAll();
        // The clock is a member of the fixture, so it is detached here, before it is destroyed.
        // The resets above still run with it active.
        SetActiveClock(nullptr);
    }

    AlertDialog::Callback Record() {
        // The callback holds this and must not run once the fixture is gone.
        return [this](const std::string& tag, int index) { answers_.emplace_back(tag, index); };
    }
    void ShowLeave(std::string tag = "leave") {
        AlertDialog::Show("Leave?", "Your page is saved.", {"Stay", "Leave"}, std::move(tag), Record());
    }

    VirtualClock clock_;
    std::vector<Answer> answers_;
};

TEST_F(AlertDialogTest, QueuedAnswerArrivesInTheNextFrameWithItsTag) {
    AlertDialog::QueueAnswer(0);
    ShowLeave();
    EXPECT_TRUE(answers_.empty()) << "answered inside Show";
    EXPECT_EQ(AlertDialog::PendingCount(), 1u);
    // A waiting dialog asks for a frame, because only a frame delivers its answer.
    EXPECT_TRUE(Runtime::Get().NeedsFrameNow());

    Runtime::Get().StepFrames(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{"leave", 0}}));
    EXPECT_EQ(AlertDialog::PendingCount(), 0u);
    EXPECT_EQ(AlertDialog::QueuedAnswerCount(), 0u);

    auto shown = AlertDialog::LastShown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Leave?");
    EXPECT_EQ(shown->message, "Your page is saved.");
    EXPECT_EQ(shown->buttons, (std::vector<std::string>{"Stay", "Leave"}));
    EXPECT_EQ(shown->tag, "leave");
    EXPECT_FALSE(shown->IsList());
}

TEST_F(AlertDialogTest, AnswersAreTakenInOrderAndMayBeQueuedAfterShow) {
    ShowLeave("first");
    AlertDialog::ShowList("Pick a voice", {"Mama", "Baba", "Teta"}, "voice", Record());
    // Both dialogs are already waiting when the answers are queued, so matching happens at
    // delivery: the older dialog "first" takes 1 and "voice" takes 2.
    AlertDialog::QueueAnswer(1);
    AlertDialog::QueueAnswer(2);
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{"first", 1}, {"voice", 2}}));
    EXPECT_EQ(AlertDialog::Shown().size(), 2u);
    EXPECT_TRUE(AlertDialog::Shown()[1].IsList());
}

TEST_F(AlertDialogTest, WithoutAnAnswerTheLastButtonOrCancelIsChosen) {
    AlertDialog::Show("Download?", "", {"Yes", "Later", "Never"}, "dl", Record());
    AlertDialog::ShowList("Pick", {"a", "b"}, "pick", Record());
    AlertDialog::ShowList("Nothing", {}, "empty", Record());
    Runtime::Get().StepFrames(1);
    // Three buttons default to the last index, 2. A list defaults to kCancelled, whether it has
    // two entries or none.
    EXPECT_EQ(answers_,
              (std::vector<Answer>{{"dl", 2}, {"pick", AlertDialog::kCancelled}, {"empty", AlertDialog::kCancelled}}));
}

TEST_F(AlertDialogTest, AnAnswerThatDoesNotFitGivesTheDefault) {
    // Every queued answer is used up by one dialog even if it does not fit. "a" has buttons 0 and
    // 1, so 5 becomes 1 with a warning; "b" accepts kCancelled silently; "c" turns it into 1 with
    // a second warning.
    AlertDialog::QueueAnswer(5);
    AlertDialog::QueueAnswer(AlertDialog::kCancelled);  // a list may be dismissed ...
    AlertDialog::QueueAnswer(AlertDialog::kCancelled);  // ... a button dialog has no such answer
    ShowLeave("a");
    AlertDialog::ShowList("Pick", {"x", "y"}, "b", Record());
    ShowLeave("c");
    // Capture starts after the dialogs are shown, so the two warnings counted below must come from
    // delivery in the frame.
    Debug::ScopedCapture log;
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{"a", 1}, {"b", AlertDialog::kCancelled}, {"c", 1}}));
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << log.Text();
}

TEST_F(AlertDialogTest, ButtonsAreClampedToWhatAPhoneShows) {
    Debug::ScopedCapture log;
    AlertDialog::Show("None", "", {}, "n", Record());
    AlertDialog::Show("Many", "", {"1", "2", "3", "4"}, "m", Record());
    // Clamping happens inside Show, before any frame: no buttons become a single "OK", and four
    // are cut to the first three, with one warning each.
    EXPECT_EQ(AlertDialog::Shown()[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(AlertDialog::Shown()[1].buttons, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << log.Text();
    Runtime::Get().StepFrames(1);
    // The defaults follow the clamped lists: index 0 for the lone "OK", and 2 rather than 3 for
    // the dialog that was given four buttons.
    EXPECT_EQ(answers_, (std::vector<Answer>{{"n", 0}, {"m", 2}}));
}

// Shows a dialog from its Update once, as scene code would.
class Asker : public Behaviour {
public:
    std::vector<Answer>* answers = nullptr;
    // Doubles as the guard in Update: a negative value means that the dialog has not been shown
    // yet.
    int shownInFrame = -1;
    int answeredInFrame = -1;

protected:
    void Update() override {
        if (shownInFrame >= 0) return;
        shownInFrame = Runtime::Get().FrameCount();
        // The callback uses this and answers, so the component must still exist, and answers must
        // be set, when the dialog is answered.
        AlertDialog::Show("Quit?", "", {"No", "Yes"}, "quit", [this](const std::string& tag, int index) {
            answeredInFrame = Runtime::Get().FrameCount();
            answers->emplace_back(tag, index);
        });
    }
};

TEST_F(AlertDialogTest, ADialogShownDuringAFrameIsAnsweredInTheNext) {
    auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();
    asker->answers = &answers_;
    // The answer is ready before the dialog exists, so the empty answers_ after the first step can
    // only be due to the wait for the next frame.
    AlertDialog::QueueAnswer(1);
    Runtime::Get().StepFrames(1);
    ASSERT_GE(asker->shownInFrame, 0);
    EXPECT_TRUE(answers_.empty());
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{"quit", 1}}));
    EXPECT_EQ(asker->answeredInFrame, asker->shownInFrame + 1);
}

TEST_F(AlertDialogTest, ADialogShownFromACallbackWaitsForTheFollowingFrame) {
    AlertDialog::QueueAnswer(1);
    AlertDialog::QueueAnswer(0);
    AlertDialog::Show("Sure?", "", {"No", "Yes"}, "outer", [this](const std::string& tag, int index) {
        answers_.emplace_back(tag, index);
        // The answer 0 is already queued at this point, so delivery that kept going until nothing
        // was pending would answer the inner dialog in the same frame.
        AlertDialog::Show("Really?", "", {"No", "Yes"}, "inner", Record());
        EXPECT_EQ(answers_.size(), 1u) << "the inner dialog was answered inside the outer callback";
    });
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{"outer", 1}}));
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{"outer", 1}, {"inner", 0}}));
}

TEST_F(AlertDialogTest, ResetDropsUnansweredDialogsAndIdleCostsNothing) {
    ShowLeave();
    Runtime::Get().Reset();
    EXPECT_EQ(AlertDialog::PendingCount(), 0u);
    // Without the reset, the first of these frames would deliver the default answer, 1, to
    // "leave".
    Runtime::Get().StepFrames(2);
    EXPECT_TRUE(answers_.empty());
    EXPECT_FALSE(Runtime::Get().NeedsFrameNow());
}

// A plain TEST, since the fixture's SetUp would force headless mode. ResetForTests drops a forced
// value, and the last call also keeps the false set here from reaching later tests.
TEST(AlertDialogHeadless, FollowsTheVideoDriverUnlessForced) {
    AlertDialog::ResetForTests();
    EXPECT_TRUE(AlertDialog::IsHeadless()) << "tests run without a window";
    AlertDialog::SetHeadless(false);
    EXPECT_FALSE(AlertDialog::IsHeadless());
    AlertDialog::ResetForTests();
    EXPECT_TRUE(AlertDialog::IsHeadless());
}

}  // namespace
}  // namespace engine
