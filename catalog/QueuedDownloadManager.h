#pragma once
// QueuedDownloadManager: the long-lived manager of whole-file downloads (the video of a Video bundle, the
// episodes of an Audio bundle), and the owner of the shared no-internet popup that download and player
// screens show. It moves no bytes itself: it drives the simple client (one DownloadBackGroundClient per
// item) or the chunked one (QXDownloadManager), limits how many run at once with a first-in, first-out
// waiting queue, relays progress, records finished items per account and profile in the local database
// and then starts the next waiting item.
//
// What a caller must know:
// - sharedInstance is the first copy that came alive; it is kept across scene loads, and a later copy
//   destroys its own object. When it comes alive it fixes, for the life of the process, the back end and
//   the limit from the remote "ShiftDownloadModule" record (the remote configuration must have been loaded
//   before). A missing or unreadable record logs one warning and gives the simple client and a limit of
//   kFallbackDownloadLimit.
// - Calling order of a screen: Initialize for each item it shows (before any other call for that id);
//   subscribe to ProgressCallback, OnCompleteCallBack, OnQueuedAction, SpriteUpdate; ButtonClickForDonwloading
//   on taps; StopDownloading / ResumeDownloadingContent on connectivity changes; on close unsubscribe and
//   call Release.
// - With a limit of N, N items run and the next start request waits in the queue (once, however often it
//   is asked). A pause or a recorded completion frees a slot for the oldest waiting item. A limit of 0
//   queues everything for good.
// - Progress (ProgressCallback) is on a 0..100 scale, flag true. A download that failed (either back end)
//   is reported once as ProgressCallback(id, last shown percent, false) — subscribers ignore false
//   reports, so none takes it for progress — then the item leaves ActiveList and the queue advances; a
//   later start request tries it again. A failed download is never recorded as complete.
// - A completion runs every step (record, OnCompleteCallBack, slot release, queue advance) also when the
//   device reports no network at that moment; a second completion of the same item adds no second row.
// - Item ids name files and preference keys: an id that is not a safe file name (DownloadItemId) is
//   refused by Initialize and StartDownloadingContent with one error line, and nothing is registered.
// - GetCurrentProgress and GetDownloadClient with the simple client and an id that has no client throw
//   std::out_of_range ("No download client for <id>"); ButtonClickForDonwloading and HasStartedDownload
//   catch that and log it.
// - SpawnInternetPopUp shows at most one no-internet popup: nothing is made while any object tagged
//   "NoInternetPopUp" exists. DeleteNointernetPopUp destroys the popup it made, if still there.
// - Main thread only.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "catalog/QXDownloadManager.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

class DownloadBackGroundClient;

enum class DownloadStatusState { Downloading = 0, Downloaded = 1, Default = 2 };

class QueuedDownloadManager : public engine::ScriptBehaviour {
public:
    QueuedDownloadManager() { OptOutOfFrameCalls(); }

    static inline engine::Ref<QueuedDownloadManager> sharedInstance;

    static constexpr const char* kNoInternetPopUpTag = "NoInternetPopUp";
    static constexpr const char* kNoInternetPopUpTemplate = "Popups/NoInternetPopUp";
    // The limit when the remote record gives none that can be read.
    static constexpr int kFallbackDownloadLimit = 1;

    // Raised once per recorded completion (item id).
    static inline engine::Event<std::string> OnCompleteCallBack;
    // Every progress report of either back end: (item id, percent 0..100, flag).
    static inline engine::Event<std::string, float, bool> ProgressCallback;
    // Item ids the background download manager appends; nothing reads it.
    static inline std::vector<std::string> AllDownlaodedUrl;

    // The remote status read now: true = simple client; a value that does not parse gives true.
    static bool GetDownloadCoroutineManagerStatus();

    void Initialize(const std::string& id, const std::string& downloadURL, const std::string& path,
                    const std::string& filename, int chunkSize);
    void StartDownloadingContent(const std::string& itemID);
    void StopDownloading(const std::string& id);
    void ButtonClickForDonwloading(const std::string& id, const std::string& url, const std::string& path);
    void ResumeDownloadingContent(const std::string& itemID, const std::string& url, const std::string& path);
    void ResumeDownloading(const std::string& id);
    void ResumeQueuedDownloads(std::deque<std::string>& queue);
    void OnProgressUpdated(const std::string& id, float progress, bool status);
    void OnDownloadCompleted(const std::string& id);
    // Either back end's report of a download that ended without its file.
    void OnDownloadFailed(const std::string& id);
    void OnInitialStateUpdated(const std::string& id);
    QXDownloadManager::DownloadStatus GetStatus(const std::string& id) const;
    bool IsPlaying(const std::string& id) const;
    float GetCurrentProgress(const std::string& id) const;
    bool HasStartedDownload(const std::string& id) const;
    bool IFExistsInQueue(const std::string& id) const;
    bool IsDownloadClientExists(const std::string& id) const;
    DownloadBackGroundClient& GetDownloadClient(const std::string& id) const;
    DownloadStatusState GetDownloadingStatus(const std::string& itemID, const std::string& FileLocation) const;
    void Release();
    void DeleteAssets(const std::string& id);
    void ResetStatus(const std::string& id);
    void OnComplete(const std::string& id);
    void StartQueueDownloads() {}
    void DeQueQueue() {}

    void SpawnInternetPopUp();
    void DeleteNointernetPopUp();

    // ---- instance fields ----
    bool DownloadCoroutineManagerStatus = false;  // true = simple client, false = chunked; fixed at wake-up
    std::deque<std::string> DownloadingQueue;
    engine::Event<std::string> SpriteUpdate;
    engine::Event<std::string> OnQueuedAction;
    int limitingDownloadingCount = 0;
    std::map<std::string, engine::Ref<DownloadBackGroundClient>> DownloadBackGroundClients;
    engine::Ref<DownloadBackGroundClient> _downloadBackGroundClient;
    engine::Ref<engine::GameObject> DownloadingOBJ;
    std::vector<std::string> ids;
    std::string downloadURL;
    std::string downloadPath;
    std::vector<std::string> ActiveList;
    // The popup made by SpawnInternetPopUp (absent once destroyed).
    engine::Ref<engine::GameObject> noInternetPopUp;

    // The statics back to their start values (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReadConfiguration();
    // The live simple client of id, or nullptr.
    DownloadBackGroundClient* FindClient(const std::string& id) const;
    bool IsActive(const std::string& id) const;
    void RemoveActive(const std::string& id);
    void SubscribeChunkedProgress();

    bool subscribedToChunked_ = false;
};

inline const engine::ResetRegistration registerQueuedDownloadManagerReset{
    engine::ResetStage::AppManagers, "QueuedDownloadManager", &QueuedDownloadManager::ResetForTests};
