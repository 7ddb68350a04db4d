#include "media/AudioList.h"

#include "catalog/QueuedDownloadManager.h"

bool AudioList::AllEpisodesCompleted() const {
    for (const auto& row : AudioListPrefabs)
        if (const audioListPrefab* alive = row.Get(); alive && alive->isCompleted) return true;
    return false;
}

bool AudioList::AllEpisodesQueued() const {
    const QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager) return false;
    for (const auto& row : AudioListPrefabs)
        if (const audioListPrefab* alive = row.Get();
            alive && !alive->isCompleted && manager->IFExistsInQueue(alive->itemId))
            return true;
    return false;
}

bool AudioList::AnyAudioEpisodeActive() const {
    const QueuedDownloadManager* manager = QueuedDownloadManager::sharedInstance.Get();
    if (!manager) return false;
    for (const auto& row : AudioListPrefabs) {
        const audioListPrefab* alive = row.Get();
        if (!alive) continue;
        const bool running = manager->DownloadCoroutineManagerStatus
                                 ? manager->IsPlaying(alive->itemId)
                                 : manager->GetStatus(alive->itemId) == QXDownloadManager::DownloadStatus::kDownloading;
        if (running) return true;
    }
    return false;
}

void AudioList::DownloadAllAudioEpisodes() {
    for (const auto& row : AudioListPrefabs)
        if (audioListPrefab* alive = row.Get(); alive && !alive->FileExists()) alive->DownloadButtonClick();
}

void AudioList::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("AudioListPrefabs", AudioListPrefabs);
}
