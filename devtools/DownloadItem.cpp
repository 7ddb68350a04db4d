/*
 * Keeps one row's widgets in step with the shared download manager. Init registers the download
 * and subscribes; manager events and button presses then both end in SetStatus, which reads the
 * state afresh instead of keeping a copy. The availability text takes a separate path: it looks at
 * the disk and ignores the manager.
 */
#include "devtools/DownloadItem.h"

#include <system_error>

#include <fmt/format.h>

#include "catalog/DownloadItemId.h"
#include "catalog/QXDownloadManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
// Together with the row's address this tag identifies its subscriptions, so adding and removing
// must use the same value.
constexpr std::uintptr_t kRowTag = 52;
using Status = QXDownloadManager::DownloadStatus;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}
}  // namespace

// Joins the id unchecked, so both callers in this file test the name before they ask for a path.
std::filesystem::path DownloadItem::FilePath(const std::string& itemId) {
    return engine::Application::PersistentDataPath() / (itemId + ".mp4");
}

void DownloadItem::Init(const std::string& itemId, const std::string& url) {
    id = itemId;
    downloadURL = url;
    SetText(titleText, id);
    SetText(progressText, "");
    // Init may run again on the same row. Dropping the old subscriptions first stops handlers from
    // piling up, and leaves none behind when the new id is refused.
    Unsubscribe();
    registered_ = DownloadItemId::CheckSafe(id, "DownloadItem");
    if (!registered_) return;
    QXDownloadManager* manager = QXDownloadManager::SharedManager();
    // The downloader writes to the location it is given (it takes no separate file name), so the row hands
    // it the whole path of <id>.mp4 in the data folder.
    manager->Init(id, url, FilePath(id).string(), id + ".mp4", 1);
    // The handlers hold a Ref and test it on each call, so an event does nothing once the row can
    // no longer be reached.
    auto self = engine::Ref<DownloadItem>(this);
    auto refresh = [self](const std::string& eventId) {
        DownloadItem* row = self.Get();
        // The manager's events carry the id of whichever download changed, so a row must ignore
        // the others.
        if (row && eventId == row->id) row->SetStatus();
    };
    manager->OnUpdatedProgress.AddBound(this, kRowTag,
                                        [refresh](std::string eventId, float, bool) { refresh(eventId); });
    manager->OnDownloadComplete.AddBound(this, kRowTag, [refresh](std::string eventId) { refresh(eventId); });
    manager->OnInitialStateUpdated.AddBound(this, kRowTag, [refresh](std::string eventId) { refresh(eventId); });
    // A failed download would otherwise keep showing "Pause" and its last progress.
    manager->OnDownloadFailed.AddBound(this, kRowTag, [refresh](std::string eventId) { refresh(eventId); });
    SetStatus();
}

void DownloadItem::Start() {
    if (engine::Button* main = interactButton.Get())
        pressToken_ = main->onClick.AddListener([self = engine::Ref<DownloadItem>(this)] {
            if (DownloadItem* row = self.Get()) row->OnButtonPressed();
        });
    if (engine::Button* check = CheckAvailability.Get())
        checkToken_ = check->onClick.AddListener([self = engine::Ref<DownloadItem>(this)] {
            if (DownloadItem* row = self.Get()) row->CheckForAvailability();
        });
    CheckForAvailability();
}

void DownloadItem::CheckForAvailability() {
    // The title text wins over id, so a row that has a title but never went through Init can still
    // be checked.
    const std::string name = titleText ? titleText->text() : id;
    bool available = false;
    if (DownloadItemId::IsSafeFileName(name)) {
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing. A folder
        // of that name also counts as not available.
        available = std::filesystem::is_regular_file(FilePath(name), ec);
    }
    SetText(AvailabilityButtonText, available ? "Available" : "Nope");
}

void DownloadItem::OnButtonPressed() {
    QXDownloadManager* manager = QXDownloadManager::sharedInstance.Get();
    if (!registered_ || !manager) return;
    // Idle, cancelled and failed downloads all start from here, which makes the button a retry as
    // well. A finished download falls to the default and is left alone.
    switch (manager->GetStatus(id)) {
        case Status::kIdle:
        case Status::kCancelled:
        case Status::kError: manager->StartDownload(id); break;
        case Status::kDownloading: manager->Pause(id); break;
        case Status::kDownloadingPaused: manager->Resume(id); break;
        default: break;
    }
    SetStatus();
}

void DownloadItem::SetStatus() {
    QXDownloadManager* manager = QXDownloadManager::sharedInstance.Get();
    if (!manager) return;
    const Status status = manager->GetStatus(id);
    if (status == Status::kNotInitialized) return;
    const float progress = manager->GetProgress(id);
    // These defaults serve the idle, cancelled and error states, which keep a clickable "Download"
    // button.
    std::string label = "Download";
    std::string line;
    bool clickable = true;
    switch (status) {
        case Status::kIdle: line = fmt::format("Downloaded: {}%", progress); break;
        case Status::kDownloading:
            label = "Pause";
            line = fmt::format("Progress: {}%", progress);
            break;
        case Status::kDownloadingPaused:
            label = "Resume";
            line = fmt::format("Progress: {}%", progress);
            break;
        case Status::kComplete:
            label = "Downloaded";
            clickable = false;
            line = "File downloaded";
            break;
        case Status::kCancelled: line = "Cancelled"; break;
        case Status::kError: line = "Last downloading failed"; break;
        case Status::kNotInitialized: return;
    }
    SetText(buttonText, label);
    SetText(progressText, line);
    if (engine::Button* main = interactButton.Get()) main->SetInteractable(clickable);
}

void DownloadItem::Unsubscribe() {
    // Reads sharedInstance, so a manager that is already gone simply skips the removal.
    if (QXDownloadManager* manager = QXDownloadManager::sharedInstance.Get()) {
        manager->OnUpdatedProgress.RemoveBound(this, kRowTag);
        manager->OnDownloadComplete.RemoveBound(this, kRowTag);
        manager->OnInitialStateUpdated.RemoveBound(this, kRowTag);
        manager->OnDownloadFailed.RemoveBound(this, kRowTag);
    }
}

void DownloadItem::OnDestroy() {
    // A zero token means Start never bound that button.
    if (engine::Button* main = interactButton.Get(); main && pressToken_) main->onClick.RemoveListener(pressToken_);
    if (engine::Button* check = CheckAvailability.Get(); check && checkToken_)
        check->onClick.RemoveListener(checkToken_);
    pressToken_ = checkToken_ = 0;
    Unsubscribe();
}

void DownloadItem::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("titleText", titleText);
    visitor.Field("progressText", progressText);
    visitor.Field("buttonText", buttonText);
    visitor.Field("AvailabilityButtonText", AvailabilityButtonText);
    visitor.Field("interactButton", interactButton);
    visitor.Field("CheckAvailability", CheckAvailability);
    // id and downloadURL come from Init, never from the scene: "id" is the document's own key of a component.
}
