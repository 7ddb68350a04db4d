#pragma once
// InAppNotificationsManager: the holder of the home screen's news items, and the app's push-notification
// client (start-up, delivery on/off, the permission prompt).
//
// What a caller must know:
// - A component of the loading scene. The first one awake is the shared instance (SharedManager()) and keeps
//   its object across scene loads; a later copy destroys its own object.
// - At its first frame: when the platform reports any network (InternetChecker::InternetReachability() not
//   0) it starts the push service with PushAppIdentifier() and registers a handler for opened
//   notifications that does nothing. Then it listens to TitleDataManager's data event.
// - notificationsData is filled once per run, at the first data event (ParseData): the items of
//   InAppNotificationsJson() that are live for the installed version and not seen, in title-data order.
//   Later data events change nothing. An empty text gives no items. Text that is not a notifications
//   collection logs one warning and gives no items; an item whose live version does not parse logs one
//   warning and is left out. OnUpdateData is not raised here: views read the list when they appear.
// - MarkSeen(): stores every listed item as seen in one database transaction, empties the list and raises
//   OnUpdateData. A seen item never comes back, in this run or a later one.
// - Icons: DownloadIcons() starts the picture download of every item with an imageURL; each item runs at
//   most one download at a time, as a routine of the shared instance (so it stops with that instance).
// - SetSubscription / PromptForPermission are static: they work without an instance. The prompt's answer is
//   not used here; the settings screen and the permission popup store the choice themselves.
// - Destroying the shared instance stops listening to the data event, drops every OnUpdateData listener and
//   clears the shared instance.
// - Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "backend/InAppNotificationData.h"
#include "framework/NetworkBehaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/store/Result.h"

namespace engine {
class Routine;
}
class TitleDataManager;

class InAppNotificationsManager : public NetworkBehaviour {
public:
    using InAppNotificationData = ::InAppNotificationData;
    using InAppNotificationsCollection = ::InAppNotificationsCollection;

    // The size the picture texture is made with before the image gives it its own.
    static constexpr int kIconTextureWidth = 472;
    static constexpr int kIconTextureHeight = 210;

    InAppNotificationsManager() { OptOutOfFrameCalls(); }

    static inline engine::Ref<InAppNotificationsManager> sharedInstance;
    static InAppNotificationsManager* SharedManager() { return sharedInstance.Get(); }

    // The live, unseen items, in title-data order.
    std::vector<InAppNotificationData> notificationsData;
    // Raised when MarkSeen() has emptied the list.
    engine::Event<> OnUpdateData;

    std::vector<InAppNotificationData>& GetNotifications() { return notificationsData; }

    // The handler of the remote configuration's data event; acts on the first event only.
    void ParseData();
    void DownloadIcons();
    void MarkSeen();

    // Starts the picture download of one item (what InAppNotificationData::DownloadIcon calls).
    void StartIconDownload(InAppNotificationData item);

    // Push delivery on or off.
    static void SetSubscription(bool enable);
    // Shows the system's notification-permission prompt.
    static void PromptForPermission();

    // The app identifier the push service starts with: the deployment's setting, else
    // Application::Identifier().
    static std::string PushAppIdentifier();
    static void SetPushAppIdentifier(std::string identifier) { pushAppIdentifier_ = std::move(identifier); }

    // The reading of ParseData without the state: the live, unseen items of a "notifications_data" text,
    // or an error naming what was wrong with the text. Items with an unreadable live version are left out
    // and named in `skipped`.
    static engine::Result<std::vector<InAppNotificationData>> ReadLiveUnseen(
        const std::string& json, std::vector<std::string>* skipped = nullptr);

    // The settings back to their built-in values (tests).
    static void ResetForTests() {
        pushAppIdentifier_.clear();
        sharedInstance = {};
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DownloadIconRoutine(InAppNotificationData item);
    void StopListening();

    static inline std::string pushAppIdentifier_;

    // The remote-configuration manager whose data event this one listens to, while it does.
    engine::Ref<TitleDataManager> titleData_;
};

inline const engine::ResetRegistration registerInAppNotificationsManagerReset{
    engine::ResetStage::AppManagers, "InAppNotificationsManager", &InAppNotificationsManager::ResetForTests};
