#include "media/audioListPrefab.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "backend/TitleDataManager.h"
#include "catalog/QueuedDownloadManager.h"

namespace {
constexpr std::uintptr_t kRowTag = 71;
}

bool audioListPrefab::FileExists() const {
    std::error_code ec;
    return !filePath.empty() && std::filesystem::is_regular_file(filePath, ec);
}

void audioListPrefab::Setup(const std::shared_ptr<QX::CatalogItem>& episode, std::string episodeUrl, std::string path) {
    itemId = episode ? episode->itemId : std::string();
    url = std::move(episodeUrl);
    filePath = std::move(path);
    if (FileExists()) {
        isCompleted = true;
        episodeProgress = 1.0f;
    }
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager || itemId.empty()) return;
    int chunks = 1;
    if (TitleDataManager* titleData = TitleDataManager::SharedManager(); titleData && titleData->DownloadChunkValues())
        chunks = titleData->DownloadChunkValues()->ParseVideoChunkSize().value_or(1);
    manager->Initialize(itemId, url, filePath, itemId + ".mp3", chunks);

    Unsubscribe();
    auto self = engine::Ref<audioListPrefab>(this);
    QueuedDownloadManager::ProgressCallback.AddBound(this, kRowTag, [self](std::string id, float percent, bool flag) {
        audioListPrefab* row = self.Get();
        if (!row || !flag || id != row->itemId) return;
        row->episodeProgress = std::clamp(percent / 100.0f, 0.0f, 1.0f);
        if (row->isWaiting) {
            row->isWaiting = false;
            CancelAudioMainButtonAnimation.Invoke();
        }
    });
    QueuedDownloadManager::OnCompleteCallBack.AddBound(this, kRowTag, [self](std::string id) {
        audioListPrefab* row = self.Get();
        if (!row || id != row->itemId) return;
        row->isCompleted = true;
        row->isWaiting = false;
        row->episodeProgress = 1.0f;
        AudioListSpriteUpdate.Invoke();
    });
    subscribed_ = true;
}

void audioListPrefab::DownloadButtonClick() {
    QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager) return;
    manager->ButtonClickForDonwloading(itemId, url, filePath);
    // Asked to run and put in the queue: the row shows its waiting animation.
    if (!isWaiting && manager->IFExistsInQueue(itemId)) {
        isWaiting = true;
        StartAudioMainButtonAnimation.Invoke();
    }
}

void audioListPrefab::Unsubscribe() {
    if (!subscribed_) return;
    QueuedDownloadManager::ProgressCallback.RemoveBound(this, kRowTag);
    QueuedDownloadManager::OnCompleteCallBack.RemoveBound(this, kRowTag);
    subscribed_ = false;
}

void audioListPrefab::OnDestroy() { Unsubscribe(); }
