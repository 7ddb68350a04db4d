#pragma once
// audioListPrefab: one episode row of an audio book's episode list on the synopsis screen. For now the
// least the synopsis download control needs: the row registers its episode with the file download manager,
// follows its progress, and presses the manager's toggle for it; the row's own marks, its play button and
// its analytics come with the media players.
//
// What a caller must know:
// - Setup(episode, url, filePath) registers the episode (QueuedDownloadManager::Initialize; the chunk
//   count is DownloadChunkValues.videoChunkSize, as for videos) and subscribes to the manager's callbacks
//   for its id. The episode's file is "Audio/<episode item id>.mp3" (VideoDownloadAndSave::GetFilePath).
//   An existing file marks the row completed at once (episodeProgress 1).
// - episodeProgress is the row's download fraction 0..1 (1 once downloaded or completed); isCompleted says
//   the file is in place.
// - Static events: StartAudioMainButtonAnimation when a tap of the row put it in the manager's queue;
//   CancelAudioMainButtonAnimation at its first progress report while it waited; AudioListSpriteUpdate
//   after its download completed.
// - DownloadButtonClick() is the manager's toggle for the episode (ButtonClickForDonwloading).
// - Main thread only.
#include <memory>
#include <string>

#include "catalog/CatalogItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class audioListPrefab : public engine::ScriptBehaviour {
public:
    audioListPrefab() { OptOutOfFrameCalls(); }

    static inline engine::Event<> StartAudioMainButtonAnimation;
    static inline engine::Event<> CancelAudioMainButtonAnimation;
    static inline engine::Event<> AudioListSpriteUpdate;

    std::string itemId;
    std::string url;
    std::string filePath;
    float episodeProgress = 0.0f;
    bool isCompleted = false;
    bool isWaiting = false;

    void Setup(const std::shared_ptr<QX::CatalogItem>& episode, std::string episodeUrl, std::string path);
    void DownloadButtonClick();
    bool FileExists() const;

    static void ResetForTests() {
        StartAudioMainButtonAnimation.Clear();
        CancelAudioMainButtonAnimation.Clear();
        AudioListSpriteUpdate.Clear();
    }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool subscribed_ = false;
};

inline const engine::ResetRegistration registeraudioListPrefabReset{engine::ResetStage::AppManagers, "audioListPrefab",
                                                                    &audioListPrefab::ResetForTests};
