#pragma once
// InAppNotificationData: one news item of the home screen, as the title-data key "notifications_data"
// carries it: {"notifications": [{"id", "title", "subTitle", "imageURL", "liveAndroidVersion", "liveDay",
// "liveMonth", "liveYear"}, ...]} (InAppNotificationsCollection). Member names are the wire format and
// match exactly.
//
// What a caller must know:
// - Copies of an item share its picture state (status, picture, waiting callbacks), so a card holding a
//   copy and the manager's list see the same download. A default-made item has its own fresh state.
// - IsLive(): the installed app version (Application::Version()) is at least liveAndroidVersion, both
//   read as dotted versions (two to four numbers). A liveAndroidVersion that does not parse, an empty one
//   included, is not live; IsLive then logs nothing: the caller decides whether to say so.
// - IsSeen(): the local database holds the item as seen; an unreadable database reads as not seen.
// - DownloadIcon(callback): callback gets the picture, or nullptr when none came (no network, an error,
//   an empty or undecodable body, no notifications manager). Several requests while one download runs
//   share it; a picture already loaded is handed over at once, inside the call. After a failed download
//   the next request tries again.
// - Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"

class InAppNotificationData {
public:
    enum class DownloadStatus { kNotDownloading = 0, kDownloading = 1, kComplete = 2 };
    using IconCallback = std::function<void(engine::Sprite* icon)>;

    InAppNotificationData() = default;
    // A text-only item, as hand-made lists and tests build them (no live version: see IsLive).
    InAppNotificationData(std::string id, std::string title, std::string subTitle = {})
        : id(std::move(id)), title(std::move(title)), subTitle(std::move(subTitle)) {}

    std::string id;
    std::string title;
    std::string subTitle;
    std::string imageURL;
    std::string liveAndroidVersion;
    int liveDay = 0;
    int liveMonth = 0;
    int liveYear = 0;

    void Fields(engine::FieldVisitor& v);

    bool IsLive() const;
    bool IsSeen() const;

    void DownloadIcon(IconCallback callback);
    // Stores this item as seen in the local database; false (logged) when the database refused.
    bool MarkSeen() const;

    DownloadStatus downloadStatus() const { return icon_->downloadStatus; }
    // The picture once loaded; absent before, and after it has been destroyed.
    engine::Sprite* iconSprite() const { return icon_->iconSprite.Get(); }
    // The requests waiting for the running download.
    std::size_t WaitingCallbackCount() const { return icon_->CompletionCallback.size(); }

    // Ends the running download with its result: keeps the picture, calls every waiting callback once and
    // forgets them (what the manager's download routine calls).
    void FinishDownload(engine::Sprite* icon);
    // The download was stopped before it ended (its manager went): the waiting callbacks are dropped
    // uncalled, since their cards go with the scene, and the next request downloads again.
    void AbandonDownload();

private:
    struct IconState {
        std::vector<IconCallback> CompletionCallback;
        DownloadStatus downloadStatus = DownloadStatus::kNotDownloading;
        engine::Ref<engine::Sprite> iconSprite;
    };
    std::shared_ptr<IconState> icon_ = std::make_shared<IconState>();
};

// The whole of "notifications_data".
struct InAppNotificationsCollection {
    std::vector<InAppNotificationData> notifications;
    void Fields(engine::FieldVisitor& v) { v.Field("notifications", notifications); }
};
