// The alert-dialog bridge: the shared instance (adopted from a scene, created, duplicates removing
// themselves), the three dialog forms answered with the Android button constants or the entry's
// position, answers raised on the main thread in arrival order, and the "<tag>_<index>" message path.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/QXAlertView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/services/AlertDialog.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace engine;
using Answer = std::pair<int, int>;

class AlertBridgeTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        AlertDialog::SetHeadless(true);
    }

    // Subscribes to the shared instance and records every answer with the thread it ran on.
    QXAlertView* Listen() {
        QXAlertView* view = QXAlertView::sharedInstance();
        view->AlertViewReturned.Add([this](int tag, int index) {
            answers_.emplace_back(tag, index);
            onMainThread_ = onMainThread_ && MainThreadDispatcher::IsMainThread();
        });
        return view;
    }
    // Steps until n answers came, then a few frames more so that a second answer would show.
    void WaitForAnswers(std::size_t n) {
        ASSERT_TRUE(StepUntil([&] { return answers_.size() >= n; }));
        Frames(3);
    }

    std::vector<Answer> answers_;
    bool onMainThread_ = true;
};

TEST_F(AlertBridgeTest, ButtonDialogsAnswerWithTheAndroidButtonConstants) {
    struct Case {
        const char* name;
        bool threeButtons;
        int pressed;  // position of the button pressed; -1: closed without a choice
        int expected;
    };
    const Case cases[] = {
        {"two buttons, positive", false, 0, QXAlertView::kPositiveButton},
        {"two buttons, negative", false, 1, QXAlertView::kNegativeButton},
        {"two buttons, closed", false, -1, QXAlertView::kNegativeButton},
        {"three buttons, neutral", true, 1, QXAlertView::kNeutralButton},
        {"three buttons, negative", true, 2, QXAlertView::kNegativeButton},
    };
    QXAlertView* view = Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers_.clear();
        if (c.pressed >= 0) AlertDialog::QueueAnswer(c.pressed);
        if (c.threeButtons)
            view->ShowAlertViewCSAndroid("Title", "Message", "No", "Yes", "Later", 11122);
        else
            view->ShowAlertViewCSAndroid("Title", "Message", "No", "Yes", 11122);
        EXPECT_TRUE(answers_.empty()) << "never inside the show call";
        WaitForAnswers(1);
        EXPECT_EQ(answers_, (std::vector<Answer>{{11122, c.expected}}));
        ASSERT_TRUE(AlertDialog::LastShown().has_value());
        EXPECT_EQ(AlertDialog::LastShown()->tag, "11122");
        EXPECT_EQ(AlertDialog::LastShown()->message, "Message");
    }
    EXPECT_TRUE(onMainThread_);
}

TEST_F(AlertBridgeTest, ListDialogsAnswerWithThePositionOfTheEntry) {
    QXAlertView* view = Listen();
    AlertDialog::QueueAnswer(0);
    view->ShowAlertViewCSAndroid("Your story is saved.", std::vector<std::string>{"Ok"}, 21212);
    WaitForAnswers(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{21212, 0}}));
    EXPECT_EQ(AlertDialog::LastShown()->title, "Your story is saved.");

    answers_.clear();
    AlertDialog::QueueAnswer(3);
    view->ShowAlertViewCSAndroid("Pick", std::vector<std::string>{"a", "b", "c", "d", "e"}, -1);
    WaitForAnswers(1);
    EXPECT_EQ(answers_, (std::vector<Answer>{{-1, 3}}));

    // A long list closed without a choice answers nothing (-1 would read as a positive button).
    answers_.clear();
    view->ShowAlertViewCSAndroid("Pick", std::vector<std::string>{"a", "b", "c", "d", "e"}, 5);
    ASSERT_TRUE(StepUntil([] { return AlertDialog::PendingCount() == 0; }));
    Frames(3);
    EXPECT_TRUE(answers_.empty());
}

TEST_F(AlertBridgeTest, AnswersFromAnyThreadAreRaisedOnTheMainThreadInArrivalOrder) {
    Listen();
    std::thread plugin([] {
        const QXAlertView::QXAlertViewAndroidCallback proxy;
        proxy.onButtonPressed(1, -1);
        proxy.onButtonPressed(2, -2);
    });
    plugin.join();
    EXPECT_TRUE(answers_.empty());
    WaitForAnswers(2);
    EXPECT_EQ(answers_, (std::vector<Answer>{{1, -1}, {2, -2}}));
    EXPECT_TRUE(onMainThread_);
}

TEST_F(AlertBridgeTest, TheMessagePathSplitsTagAndIndex) {
    QXAlertView* view = Listen();
    Debug::ScopedCapture log;
    view->AlertViewTapped("12_1");
    view->AlertViewTapped("-1_0");
    // Malformed answers from the native side: each logged once, none raised, nothing thrown.
    const char* malformed[] = {"12-1", "x_1", "", "12_", "_1", "12_1_3", "12_1x", "99999999999_1"};
    for (const char* text : malformed) view->AlertViewTapped(text);
    EXPECT_EQ(answers_, (std::vector<Answer>{{12, 1}, {-1, 0}}));
    EXPECT_EQ(log.Count(LogType::Warning), std::size(malformed)) << log.Text();
}

TEST_F(AlertBridgeTest, TheSharedInstanceIsAdoptedFromASceneOrCreatedOnce) {
    GameObject* placed = GameObject::Create("Alerts (placed)");
    QXAlertView* inScene = placed->AddComponent<QXAlertView>();
    QXAlertView::ResetForTests();  // as if the instance were looked up for the first time
    EXPECT_EQ(QXAlertView::sharedInstance(), inScene);
    EXPECT_EQ(placed->name(), "QXAlertView");

    Runtime::Get().Reset();
    QXAlertView::ResetForTests();
    QXAlertView* created = QXAlertView::sharedInstance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "QXAlertView");
    EXPECT_EQ(QXAlertView::sharedInstance(), created);
    EXPECT_EQ(Runtime::Get().FindObjectsOfType<QXAlertView>().size(), 1u);
    EXPECT_LT(created->gameObject()->scene().buildIndex(), 0) << "kept across scene loads";
}

TEST_F(AlertBridgeTest, ALaterCopyRemovesItsOwnObject) {
    QXAlertView* first = QXAlertView::sharedInstance();
    GameObject* later = GameObject::Create("Alerts in a later scene");
    later->AddComponent<QXAlertView>();
    const Ref<GameObject> laterRef(later);
    Frames(1);
    EXPECT_EQ(laterRef.Get(), nullptr);
    EXPECT_EQ(QXAlertView::sharedInstance(), first);
}

}  // namespace
