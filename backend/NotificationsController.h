#pragma once
// NotificationsController: the story menu's push-notification choice and the story a notification asks to
// open.
//
// - isNotificationsEnabled / HasPromptedForNotifications are the preferences "notificationsEnabled" and
//   "hasPromptedForNotifications": integers, 1 or 0; a missing key reads as false. The story menu's switch
//   only stores its state here: starting the push service, delivery and the system prompt belong to
//   InAppNotificationsManager.
// - ShowPrompt() only records that the parent has been asked.
// - bookRecivedInNotification: the id of a story waiting to be opened (empty: none). It is set when a push
//   notification whose data carries kStoryIdDataKey is opened; the menu, when it shows its main screen,
//   hands it to ShowRecivedBookDetailScreeen and clears it. It lives only for the run.
// - The first instance becomes sharedInstance and keeps its object across scene loads; a later one
//   destroys its own object. sharedInstance reads absent once its object is destroyed.
// - Main thread only.
#include <string>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
struct PushNotification;
}

class NotificationsController : public engine::ScriptBehaviour {
public:
    static constexpr const char* kEnabledKey = "notificationsEnabled";
    static constexpr const char* kPromptedKey = "hasPromptedForNotifications";
    // The data entry of a push notification that names the story to open.
    static constexpr const char* kStoryIdDataKey = "storyId";

    static inline engine::Ref<NotificationsController> sharedInstance;

    std::string bookRecivedInNotification;

    NotificationsController();

    static bool isNotificationsEnabled();
    static void SetIsNotificationsEnabled(bool enabled);
    static bool HasPromptedForNotifications();
    static void SetHasPromptedForNotifications(bool prompted);

    void ShowPrompt();
    // Opens the synopsis of the story with exactly this id; an unknown id (or no story menu) only logs.
    void ShowRecivedBookDetailScreeen(const std::string& storyId);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnNotificationOpened(const engine::PushNotification& notification);
    bool subscribed_ = false;
};
