#pragma once
// QXDownloadManager: the shared manager of chunked media downloads (videos, audio-book episodes). One
// QXDownloadClient per content id; each downloads one file in byte ranges through a VorrelDownloader and
// keeps its resume record ("package") in the local database, so a download survives pauses and app
// restarts without fetching finished parts again.
//
// What a caller must know:
// - SharedManager() makes the shared instance on first use (an object "QXDownloadManager" kept across
//   scene loads). A copy that comes alive as a scene component becomes the shared instance when there is
//   none; a later copy destroys its own object.
// - Every operation on an id without a client does nothing, except GetStatus (kNotInitialized) and
//   GetProgress (-1).
// - Init for an id that already has a client keeps that client as it is (its URL, path and chunk count).
// - StartDownload begins a transfer only from kIdle, or from kError, which first replaces the failed client
//   with a fresh one (it re-reads the saved package and the file's presence); it continues the saved
//   package when one exists. A failure never becomes kComplete. Pause acts only on a running download, Resume only on a paused one.
// - Events are raised on the main thread, in a frame after the downloader reported: OnUpdatedProgress(id,
//   percent 0..100, true), OnDownloadComplete(id) once per file that is really complete (the joined
//   file's length was checked), OnDownloadFailed(id) for a download that failed (state kError; never
//   reported as complete).
// - Packages are saved (UpdateUserDownloadState) on every active-scene change, focus change, application
//   pause or resume, application quit (before the database goes), pause of a download, after each
//   completion and when the manager is destroyed. Only a download that has begun and is not complete is
//   saved; the row stays until DeleteContentData(id, true).
// - Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"

class VorrelDownloader;

class QXDownloadManager : public engine::ScriptBehaviour {
public:
    enum class DownloadStatus {
        kIdle = 0,
        kDownloading = 1,
        kDownloadingPaused = 2,
        kComplete = 3,
        kCancelled = 4,
        kError = 5,
        kNotInitialized = 6,  // never stored: the answer for an id without a client
    };

    class QXDownloadClient;

    QXDownloadManager();
    ~QXDownloadManager() override;

    static inline engine::Ref<QXDownloadManager> sharedInstance;
    static void ResetForTests() { sharedInstance.Reset(); }
    static QXDownloadManager* SharedManager();

    void Init(const std::string& id, const std::string& url, const std::string& savePath, const std::string& fileName,
              int chunkSize);
    void StartDownload(const std::string& id);
    void Pause(const std::string& id);
    void Resume(const std::string& id);
    // Cancels the download and deletes its parts; state kCancelled.
    void Stop(const std::string& id);
    void PauseAll(const std::vector<std::string>& ids);
    void ResumeAll(const std::vector<std::string>& ids);
    DownloadStatus GetStatus(const std::string& id) const;
    float GetProgress(const std::string& id) const;
    void ResetDownload(const std::string& id);
    // true: deletes the saved package row only; false: forgets the client (nothing saved or cancelled).
    void DeleteContentData(const std::string& id, bool deleteTable);
    // Removes this manager's progress and initial-state handlers from the client (completion stays).
    void unRegisterClientCallBacks(const std::string& id);
    // Saves the package of every client (a no-op on a copy that is not the shared instance).
    void UpdateUserDownloadState();

    QXDownloadClient* FindClient(const std::string& id) const;
    // Pause and resume alike: a finished client only reads as complete; any other gets `action`, then the
    // status its downloader reports.
    void ApplyToUnfinished(const std::vector<std::string>& ids, const std::function<void(VorrelDownloader&)>& action);

    std::map<std::string, std::shared_ptr<QXDownloadClient>> downloadClients;

    engine::Event<std::string, float, bool> OnUpdatedProgress;
    engine::Event<std::string> OnDownloadComplete;
    engine::Event<std::string> OnInitialStateUpdated;
    engine::Event<std::string> OnDownloadFailed;

    static const char* StatusName(DownloadStatus status);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void FollowSceneChanges();  // the shared instance saves the download state on every scene change
    void SubscribeProgressAndState(QXDownloadClient& client);
    void OnClientProgressUpdate(const std::string& id, float progress, bool flag);
    void OnClientInitialStateUpdate(const std::string& id);
    void OnClientDownloadComplete(const std::string& id);
    void OnClientDownloadFailed(const std::string& id);

    bool listeningToScenes_ = false;
};
inline const engine::ResetRegistration registerQXDownloadManagerReset{
    engine::ResetStage::AppManagers, "QXDownloadManager", &QXDownloadManager::ResetForTests};
