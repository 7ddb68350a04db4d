// The story menu's push settings: the notification switch and the asked-once record in the preferences,
// the pending story a tapped notification names, the shared controller, and the opened-book count.
#include <gtest/gtest.h>

#include <string>

#include "backend/NotificationManager.h"
#include "backend/NotificationsController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/services/PushService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

class PushNotificationsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        Application::SetPersistentDataPath(temp_.path());
        Preferences::ReloadForTests();
        StartClock();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Preferences::ReloadForTests();
    }

    // The app quits and starts again: saved preferences stay, objects go.
    static void Restart() {
        Preferences::Save();
        Runtime::Get().Reset();
        Preferences::ReloadForTests();
    }

    // The settings screen's switch as the menu drives it.
    static void TurnSwitch(NotificationsController& controller, bool on) {
        if (on && !NotificationsController::HasPromptedForNotifications()) {
            controller.ShowPrompt();
            ++prompts;
        }
        NotificationsController::SetIsNotificationsEnabled(on);
    }

    static inline int prompts = 0;
    testsupport::TempFolder temp_{"push-notifications"};
};

TEST_F(PushNotificationsTest, TheSwitchRecordsThePromptOnceAndSurvivesARestart) {
    prompts = 0;
    auto* controller = GameObject::Create("Notifications")->AddComponent<NotificationsController>();
    EXPECT_FALSE(NotificationsController::isNotificationsEnabled());
    EXPECT_FALSE(NotificationsController::HasPromptedForNotifications());

    TurnSwitch(*controller, true);
    TurnSwitch(*controller, false);
    TurnSwitch(*controller, true);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(Preferences::GetInt(NotificationsController::kEnabledKey, -1), 1);
    EXPECT_EQ(Preferences::GetInt(NotificationsController::kPromptedKey, -1), 1);

    // The prompt screen's "no" clears both; stored as 0, not deleted.
    NotificationsController::SetHasPromptedForNotifications(false);
    NotificationsController::SetIsNotificationsEnabled(false);
    Restart();
    EXPECT_FALSE(NotificationsController::isNotificationsEnabled());
    EXPECT_FALSE(NotificationsController::HasPromptedForNotifications());
    EXPECT_EQ(Preferences::GetInt(NotificationsController::kEnabledKey, -1), 0);

    // Any non-zero stored value reads as on.
    Preferences::SetInt(NotificationsController::kEnabledKey, 5);
    EXPECT_TRUE(NotificationsController::isNotificationsEnabled());
}

TEST_F(PushNotificationsTest, TheFirstControllerIsSharedAndKeptALaterOneRemovesItself) {
    auto* first = GameObject::Create("Notifications")->AddComponent<NotificationsController>();
    EXPECT_EQ(NotificationsController::sharedInstance.Get(), first);
    EXPECT_TRUE(first->gameObject()->scene().IsPersistent());

    auto* second = GameObject::Create("Notifications (2)")->AddComponent<NotificationsController>();
    Ref<GameObject> secondObject(second->gameObject());
    Frames(1);
    EXPECT_FALSE(secondObject) << "the later copy destroys its object";
    EXPECT_EQ(NotificationsController::sharedInstance.Get(), first);

    // A tapped notification naming a story leaves it pending (only the shared controller listens).
    PushService::OpenNotificationForTests({"New story", "Moon Lantern", {{"storyId", "moon_lantern"}}});
    EXPECT_EQ(first->bookRecivedInNotification, "moon_lantern");
    PushService::OpenNotificationForTests({"Hello", "no story", {}});
    EXPECT_EQ(first->bookRecivedInNotification, "moon_lantern");

    Object::Destroy(first->gameObject());
    Frames(1);
    EXPECT_FALSE(NotificationsController::sharedInstance);
    PushService::OpenNotificationForTests({"After", "gone", {{"storyId", "x"}}});  // nobody listens: no crash
}

TEST_F(PushNotificationsTest, AnUnknownStoryIdOnlyLogs) {
    auto* controller = GameObject::Create("Notifications")->AddComponent<NotificationsController>();
    Debug::ScopedCapture log;
    controller->ShowRecivedBookDetailScreeen("no-such-story");
    EXPECT_TRUE(log.Contains("no-such-story"));
}

TEST_F(PushNotificationsTest, OpenedBooksAreCountedOnFromTheStoredCountWithTheDefaultTarget) {
    Preferences::SetInt(NotificationManager::kCountKey, 4);
    Restart();
    auto* manager = GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    Frames(1);
    Debug::ScopedCapture log;
    for (int i = 0; i < 3; ++i) manager->IncrementBookOpenedCount();
    EXPECT_EQ(manager->bookOpenedCount, 7);
    EXPECT_TRUE(log.Contains("(startStory)book count now is : 7"));
    EXPECT_EQ(Preferences::GetInt(NotificationManager::kCountKey), 7);
    EXPECT_EQ(Preferences::GetInt(NotificationManager::kTargetKey, -1), 2);

    // A stored target is kept; an increment before the first frame still counts from the stored value.
    Preferences::SetInt(NotificationManager::kTargetKey, 5);
    Restart();
    manager = GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    manager->IncrementBookOpenedCount();
    EXPECT_EQ(manager->bookOpenedCount, 8);
    EXPECT_EQ(manager->bookOpenedCountTarget, 5);
}

}  // namespace
