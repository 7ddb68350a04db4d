/*
 * Decides whether a news item is live or seen, and runs its picture download as a small state
 * machine. DownloadIcon queues the callback and starts the manager's download; FinishDownload or
 * AbandonDownload ends it. That state is shared by all copies of the item.
 */
#include "backend/InAppNotificationData.h"

#include <utility>

#include "backend/DatabaseManager.h"
#include "backend/DottedVersion.h"
#include "backend/InAppNotificationsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

void InAppNotificationData::Fields(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("title", title);
    v.Field("subTitle", subTitle);
    v.Field("imageURL", imageURL);
    v.Field("liveAndroidVersion", liveAndroidVersion);
    v.Field("liveDay", liveDay);
    v.Field("liveMonth", liveMonth);
    v.Field("liveYear", liveYear);
}

bool InAppNotificationData::IsLive() const {
    engine::Result<DottedVersion> live = DottedVersion::Parse(liveAndroidVersion);
    engine::Result<DottedVersion> installed = DottedVersion::Parse(engine::Application::Version());
    // Both results are tested before they are dereferenced. A live version "1.2.0" is not reached
    // by an installed "1.2", because a missing part ranks below 0.
    return live && installed && *installed >= *live;
}

bool InAppNotificationData::IsSeen() const { return DatabaseManager::IsNotificationSeen(id).value_or(false); }

bool InAppNotificationData::MarkSeen() const {
    engine::Status stored = DatabaseManager::SetNotificationSeen(id);
    if (!stored)
        engine::Debug::LogWarning("InAppNotificationsManager: could not store notification '" + id +
                                  "' as seen: " + stored.error());
    return static_cast<bool>(stored);
}

void InAppNotificationData::DownloadIcon(IconCallback callback) {
    // A picture destroyed since (scene clean-up, an asset purge) is fetched again rather than handed out dead.
    if (icon_->downloadStatus == DownloadStatus::kComplete && icon_->iconSprite.Get()) {
        if (callback) callback(icon_->iconSprite.Get());
        return;
    }
    // Queued before the status check, so a request made during a download joins it; an empty
    // callback still starts one.
    if (callback) icon_->CompletionCallback.push_back(std::move(callback));
    if (icon_->downloadStatus == DownloadStatus::kDownloading) return;
    // Set before the manager is called, so a request arriving meanwhile does not start a second
    // download.
    icon_->downloadStatus = DownloadStatus::kDownloading;
    InAppNotificationsManager* manager = InAppNotificationsManager::SharedManager();
    if (!manager) {
        // Calls the callback just queued with nullptr, inside this call.
        FinishDownload(nullptr);
        return;
    }
    manager->StartIconDownload(*this);
}

void InAppNotificationData::FinishDownload(engine::Sprite* icon) {
    icon_->iconSprite = engine::Ref<engine::Sprite>(icon);
    // Status and picture are settled before the callbacks run, so one that asks again after a
    // success gets the picture at once.
    icon_->downloadStatus = icon ? DownloadStatus::kComplete : DownloadStatus::kNotDownloading;
    // Taken out first: a callback may ask again (after a failure that starts a new download).
    std::vector<IconCallback> waiting = std::move(icon_->CompletionCallback);
    icon_->CompletionCallback.clear();
    for (IconCallback& callback : waiting) callback(icon);
}

void InAppNotificationData::AbandonDownload() {
    icon_->CompletionCallback.clear();
    icon_->downloadStatus = DownloadStatus::kNotDownloading;
}
