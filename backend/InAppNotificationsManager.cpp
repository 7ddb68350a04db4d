/*
 * Picks the notifications to show from the title data, fetches their pictures and handles the
 * calls to the push service. Start binds ParseData to the data event; ParseData unbinds itself,
 * fills notificationsData through ReadLiveUnseen and hands each item with an imageURL to
 * DownloadIcon. Each download runs as a routine on this object and reports back through the item.
 * MarkSeen stores and empties the list, then tells the listeners. The list, the bound handler and
 * the listeners belong to the shared instance, so Start and OnDestroy do nothing in any other
 * copy.
 */
#include "backend/InAppNotificationsManager.h"

#include <cstdint>
#include <utility>

#include "backend/DatabaseManager.h"
#include "backend/DottedVersion.h"
#include "backend/TitleDataManager.h"
#include "framework/InternetChecker.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/PushService.h"
#include "platform/store/JsonRecord.h"

namespace {

// The tag of this manager's handlers on the data event and the push service's open event.
constexpr std::uintptr_t kHandlerTag = 0x1A9B0111;

// Leaves an item ready to download again when its routine is stopped before it ends (the manager goes).
struct DownloadGuard {
    InAppNotificationData item;
    // Set by the routine just before it finishes the download itself. While it is false,
    // destroying the routine's frame at a suspension point runs the destructor below and abandons
    // the download.
    bool ended = false;
    ~DownloadGuard() {
        if (!ended) item.AbandonDownload();
    }
};

}  // namespace

void InAppNotificationsManager::Awake() {
    engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object);
}

void InAppNotificationsManager::Start() {
    // A copy on its way out neither starts the push service nor listens.
    if (sharedInstance.Get() != this) return;
    // Without a network the push service is not started in this run of Start, but listening to the
    // title data still goes ahead below.
    if (InternetChecker::InternetReachability() != 0) {
        // Opening a notification only brings the app to the front; nothing inside the app follows its link.
        engine::PushService::OnNotificationOpened.AddBound(this, kHandlerTag, [](const engine::PushNotification&) {});
        // The handler is bound before this call, so it is already in place for whatever the
        // service reports while starting.
        engine::PushService::Initialize(PushAppIdentifier());
    }
    TitleDataManager* titleData = TitleDataManager::SharedManager();
    if (!titleData) {
        engine::Debug::LogWarning("InAppNotificationsManager: no TitleDataManager, so no notifications this run");
        return;
    }
    // Kept so that StopListening can unbind from the very object that was bound to here.
    titleData_ = engine::Ref<TitleDataManager>(titleData);
    // The lambda holds a Ref instead of a bare this, so an event that arrives after the object is
    // gone finds null and does nothing.
    titleData->OnDataFetched.AddBound(this, kHandlerTag, [self = engine::Ref<InAppNotificationsManager>(this)] {
        if (InAppNotificationsManager* alive = self.Get()) alive->ParseData();
    });
}

void InAppNotificationsManager::OnDestroy() {
    // A duplicate must stop here: going on would reset the reference that SharedManager() hands
    // out for the instance still in use.
    if (sharedInstance.Get() != this) return;
    StopListening();
    engine::PushService::OnNotificationOpened.RemoveAllBound(this);
    OnUpdateData.Clear();
    sharedInstance.Reset();
}

// Can be called repeatedly: after the first call titleData_ is null and there is nothing left to
// unbind. OnDestroy relies on this when ParseData has already stopped the listening.
void InAppNotificationsManager::StopListening() {
    if (TitleDataManager* titleData = titleData_.Get()) titleData->OnDataFetched.RemoveAllBound(this);
    titleData_ = nullptr;
}

void InAppNotificationsManager::ParseData() {
    // The list is made once per run: later refreshes neither bring seen items back nor add new ones.
    TitleDataManager* titleData = titleData_.Get();
    // The pointer is read before this call because StopListening clears titleData_. Unbinding
    // comes ahead of the checks below, so even an empty or unreadable text uses up the one event.
    StopListening();
    // Covers a direct call to ParseData when nothing was bound, for example when Start found no
    // TitleDataManager.
    if (!titleData) titleData = TitleDataManager::SharedManager();
    if (!titleData || titleData->InAppNotificationsJson().empty()) return;

    std::vector<std::string> skipped;
    engine::Result<std::vector<InAppNotificationData>> items =
        ReadLiveUnseen(titleData->InAppNotificationsJson(), &skipped);
    // When the text as a whole is unreadable this loop has nothing to log, because ReadLiveUnseen
    // returns its error before it looks at an item.
    for (const std::string& id : skipped)
        engine::Debug::LogWarning("InAppNotificationsManager: notification '" + id +
                                  "' has no readable liveAndroidVersion and is not shown");
    if (!items) {
        engine::Debug::LogWarning("InAppNotificationsManager: notifications_data is unreadable, none shown: " +
                                  items.error());
        return;
    }
    notificationsData = std::move(*items);
    DownloadIcons();
}

// Filters in two passes, first by version and then by the seen mark, and keeps the order of the
// text. With five items, of which one has an unreadable version, one is not live and one live item
// is seen, skipped gets one id, live holds three items and two are returned.
engine::Result<std::vector<InAppNotificationData>> InAppNotificationsManager::ReadLiveUnseen(
    const std::string& json, std::vector<std::string>* skipped) {
    InAppNotificationsCollection collection;
    if (engine::Status read = engine::JsonRecord::FromJson(json, collection); !read) return engine::Error(read.error());
    std::vector<InAppNotificationData> live;
    for (InAppNotificationData& item : collection.notifications) {
        // Tested apart from IsLive so that a malformed version is reported in skipped, while an
        // item that is merely not live is dropped silently.
        if (!DottedVersion::Parse(item.liveAndroidVersion)) {
            if (skipped) skipped->push_back(item.id);
            continue;
        }
        // Moves the item out of the collection, which is not read again after this loop.
        if (item.IsLive()) live.push_back(std::move(item));
    }
    std::vector<InAppNotificationData> unseen;
    for (InAppNotificationData& item : live)
        if (!item.IsSeen()) unseen.push_back(std::move(item));
    return unseen;
}

void InAppNotificationsManager::DownloadIcons() {
    for (InAppNotificationData& item : notificationsData)
        if (!item.imageURL.empty()) item.DownloadIcon(nullptr);
}

// Takes the item by value and moves it into the routine, which may still be running after MarkSeen
// has emptied the list the item came from.
void InAppNotificationsManager::StartIconDownload(InAppNotificationData item) {
    StartCoroutine(DownloadIconRoutine(std::move(item)));
}

// Ends in FinishDownload on every path that runs to the end. No network, a failed request, an
// empty body and undecodable bytes all pass a null icon, so the item learns of a failure as well
// as of a success.
engine::Routine InAppNotificationsManager::DownloadIconRoutine(InAppNotificationData item) {
    DownloadGuard guard{item};
    engine::Sprite* icon = nullptr;
    if (IsInternetAvailable()) {
        auto request = engine::WebRequest::Get(item.imageURL);
        // The routine is suspended here until the request ends. If it is destroyed meanwhile, the
        // guard abandons the download.
        co_await request->SendWebRequest(this);
        const engine::DownloadHandler* body = request->downloadHandler();
        if (request->result() == engine::WebRequest::Result::Success && body && !body->data().empty()) {
            engine::Texture* texture = engine::Texture::Create(kIconTextureWidth, kIconTextureHeight);
            // The image brings its own size; bytes that do not decode leave no picture (and no texture).
            if (texture->LoadImage(body->data())) {
                icon = engine::Sprite::Create(
                    texture,
                    engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                    {0.5f, 0.5f});
            } else {
                engine::Object::Destroy(texture);
            }
        }
    }
    // Set before FinishDownload, so that the guard does not also abandon a download that has
    // reached its end.
    guard.ended = true;
    item.FinishDownload(icon);
}

// A transaction that cannot begin is only logged: the items are then marked without one. The list
// is emptied and the event raised even when storing failed, so the views stop showing the items
// either way.
void InAppNotificationsManager::MarkSeen() {
    const engine::Status begun = DatabaseManager::BeginTransaction();
    if (!begun)
        engine::Debug::LogWarning("InAppNotificationsManager: storing the seen notifications without a transaction: " +
                                  begun.error());
    for (const InAppNotificationData& item : notificationsData) item.MarkSeen();
    // Only a transaction that was really begun here may be ended here.
    if (begun) {
        if (engine::Status ended = DatabaseManager::EndTransaction(); !ended)
            engine::Debug::LogWarning("InAppNotificationsManager: could not commit the seen notifications: " +
                                      ended.error());
    }
    notificationsData.clear();
    // Raised after the clear, so a listener that reads notificationsData finds it empty.
    OnUpdateData.Invoke();
}

void InAppNotificationsManager::SetSubscription(bool enable) { engine::PushService::SetSubscription(enable); }

void InAppNotificationsManager::PromptForPermission() {
    // The settings screen and the permission popup keep the user's choice; the system's answer changes nothing here.
    engine::PushService::PromptForPermission([](bool) {});
}

std::string InAppNotificationsManager::PushAppIdentifier() {
    return pushAppIdentifier_.empty() ? engine::Application::Identifier() : pushAppIdentifier_;
}
