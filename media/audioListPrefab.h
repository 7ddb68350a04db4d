#pragma once
// audioListPrefab: one episode row of an audio book's episode list on the synopsis screen: the episode's
// name, whether it is the episode now selected, and a download control with a progress ring. A tap on the
// row plays that episode in the audio-book player, from the local file when it exists, by streaming
// otherwise.
//
// What a caller must know:
// - AssignEpisode(episode, index) gives the row its episode; the row then computes its id, URL (by the
//   music setting) and file "Audio/<episode item id>.mp3" (VideoDownloadAndSave::GetFilePath). An id
//   that is not a safe file name (DownloadItemId) is refused with one log line: no path, nothing registered.
// - At its first frame (audio books only) a row whose episode is not in the child's downloaded list
//   registers it (Setup: QueuedDownloadManager::Initialize, chunk count DownloadChunkValues.videoChunkSize)
//   and follows the manager's callbacks and connectivity for its own id; a downloaded one shows the tick.
//   Setup may also be called directly (the synopsis download control's tests do); an existing file marks
//   the row completed at once.
// - Progress reports with the flag false, or for another id, change nothing. The first report of a waiting
//   row stops its animation and raises CancelAudioMainButtonAnimation once.
// - Completion: "book_download" analytics, then the tick, completed, AudioListSpriteUpdate.
// - Connectivity: lost pauses the row's download (StopDownloading); back resumes it when it was running or
//   waiting when the connection dropped (an episode nobody asked for is not started by a reconnect).
// - playAudioEpisodes (the row tap): local file, or a reachable URL (a one-byte probe); an unreachable URL
//   shows noInternetPopUp and plays nothing. With a playback running (the player's isPlaying) the service
//   switches episode (QXBackgroundAudio::ResumeAudioEpisode); otherwise the player starts anew.
// - Static events: CheckCurrentAudioEpisode (the player took the current episode: rows re-mark);
//   StartAudioMainButtonAnimation (a row started waiting); CancelAudioMainButtonAnimation (its first
//   progress); AudioListSpriteUpdate (a row's download completed).
// - Main thread only.
#include <memory>
#include <string>

#include "catalog/CatalogItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Button;
class Coroutine;
class GameObject;
class Image;
class Routine;
class Sprite;
}  // namespace engine

class audioListPrefab : public engine::ScriptBehaviour {
public:
    audioListPrefab();

    static inline engine::Event<> CheckCurrentAudioEpisode;
    static inline engine::Event<> StartAudioMainButtonAnimation;
    static inline engine::Event<> CancelAudioMainButtonAnimation;
    static inline engine::Event<> AudioListSpriteUpdate;

    // ---- scene configuration ----
    engine::Ref<engine::Button> downloadImage;
    engine::Ref<engine::Image> loadingImage;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> pauseDownload;
    engine::Ref<engine::GameObject> noInternetPopUp;
    engine::Ref<engine::Sprite> audioTick;
    engine::Ref<engine::Sprite> downloadSprite;
    engine::Ref<engine::Sprite> playAudioEpisode;
    engine::Ref<engine::Sprite> selectedAudioEpisodeSprite;
    engine::Ref<engine::Sprite> audioEpisodeUnSelectedSprite;
    float rotatingSpeed = 5.0f;

    // ---- run time ----
    std::shared_ptr<QX::CatalogItem> catalogItem;
    int indexOfAudioEpisode = 0;
    std::string itemId;    // QueuedEpisodeItemID
    std::string url;       // QueuedEpisodeDownloadURL
    std::string filePath;  // QueuedEpisodeAssetPath
    int ChunkValue = 1;
    float episodeProgress = 0.0f;
    bool isCompleted = false;
    bool isWaiting = false;  // AnimationStarted
    engine::Ref<engine::Image> down;

    void AssignEpisode(std::shared_ptr<QX::CatalogItem> episode, int index);
    void Setup(const std::shared_ptr<QX::CatalogItem>& episode, std::string episodeUrl, std::string path);
    void DownloadButtonClick();
    bool FileExists() const;
    void playAudioEpisodes();
    void changeSelectedEpisode();
    void OnInternetStatusUpdate(bool online);
    void UpdateSprite(const std::string& id);
    void StartQueueAnimation(const std::string& id);

    void Fields(engine::FieldVisitor& visitor) override;

    static void ResetForTests() {
        CheckCurrentAudioEpisode.Clear();
        StartAudioMainButtonAnimation.Clear();
        CancelAudioMainButtonAnimation.Clear();
        AudioListSpriteUpdate.Clear();
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static bool SelectedIsAudio();
    bool InDownloadedList() const;
    void ShowDownloaded();
    void ShowPauseMark(bool shown);
    void SetRing(float fill);
    void OnProgress(const std::string& id, float percent, bool flag);
    void OnComplete(const std::string& id);
    void StopQueueAnimation();
    void PlayEpisode();
    engine::Routine QueueAnimation();
    engine::Routine PlayRoutine();
    void Unsubscribe();

    std::shared_ptr<engine::Coroutine> queueAnimation_;
    bool subscribed_ = false;
    bool started_ = false;
    // The row's download was running (or waiting) when the connection dropped.
    bool pausedOffline_ = false;
};

inline const engine::ResetRegistration registeraudioListPrefabReset{engine::ResetStage::AppManagers, "audioListPrefab",
                                                                    &audioListPrefab::ResetForTests};
