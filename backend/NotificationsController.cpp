/*
 * Stores two yes/no choices as preferences and carries a story id from an opened push notification
 * to the synopsis screen. Awake binds the handler for the instance that is kept; the handler only
 * writes bookRecivedInNotification, and showing the story is a separate call that is given the id.
 * The preference functions are static and work without an instance.
 */
#include "backend/NotificationsController.h"

#include <cstdint>

#include "catalog/StoryManager.h"
#include "menu/ScreenManager.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/services/PushService.h"

namespace {
constexpr std::uintptr_t kOpenedTag = 1;
}  // namespace

NotificationsController::NotificationsController() { OptOutOfFrameCalls(); }

void NotificationsController::Awake() {
    if (!engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object)) return;
    engine::PushService::OnNotificationOpened.AddBound(
        this, kOpenedTag, [this](const engine::PushNotification& notification) { OnNotificationOpened(notification); });
    // Stays false in a duplicate, which returned above without binding, so its OnDestroy has
    // nothing to remove.
    subscribed_ = true;
}

void NotificationsController::OnDestroy() {
    if (subscribed_) engine::PushService::OnNotificationOpened.RemoveAllBound(this);
    subscribed_ = false;
}

bool NotificationsController::isNotificationsEnabled() { return engine::Preferences::GetInt(kEnabledKey, 0) != 0; }

void NotificationsController::SetIsNotificationsEnabled(bool enabled) {
    engine::Preferences::SetInt(kEnabledKey, enabled ? 1 : 0);
}

bool NotificationsController::HasPromptedForNotifications() {
    return engine::Preferences::GetInt(kPromptedKey, 0) != 0;
}

void NotificationsController::SetHasPromptedForNotifications(bool prompted) {
    engine::Preferences::SetInt(kPromptedKey, prompted ? 1 : 0);
}

void NotificationsController::ShowPrompt() { SetHasPromptedForNotifications(true); }

void NotificationsController::ShowRecivedBookDetailScreeen(const std::string& storyId) {
    StoryManager* stories = StoryManager::Instance();
    // Without a StoryManager the story is null too, so the one test below covers both a missing
    // manager and an unknown id.
    auto story = stories ? stories->GetStoryWithStoryID(storyId) : nullptr;
    ScreenManager* screens = ScreenManager::Instance();
    if (!story || !screens) {
        engine::Debug::Log("NotificationsController: no story to show for the notification's id " + storyId);
        return;
    }
    screens->ShowSynopsisScreen(story);
}

void NotificationsController::OnNotificationOpened(const engine::PushNotification& notification) {
    auto found = notification.additionalData.find(kStoryIdDataKey);
    // A notification with no story id, or an empty one, leaves an id that is already waiting
    // untouched. A later notification with an id replaces it.
    if (found == notification.additionalData.end() || found->second.empty()) return;
    bookRecivedInNotification = found->second;
}
