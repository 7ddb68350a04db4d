#pragma once
// QXDownloadManager::QXDownloadClient: one chunked download (content id, URL, target path) and its state.
// It turns what its VorrelDownloader reports into the client's events, re-posted through the main-thread
// dispatch queue, so they always arrive in a later frame and never inside a call into the client.
//
// - Make clients with Create (the posted actions hold the client weakly: a client that is dropped before
//   they run reports nothing more).
// - The state at creation: kComplete when the target file exists, else kIdle.
// - OnProgressUpdated(id, percent, true) reads the downloader's Progress when the posted action runs.
// - OnDownloadCompleted(id) follows only a download whose file is complete (state kComplete first);
//   OnDownloadFailed(id) follows a failed one (state kError first). A cancelled one raises nothing.
// - Main thread only.
#include <memory>
#include <string>

#include "catalog/QXDownloadManager.h"
#include "catalog/VorrelDownloader.h"
#include "platform/engine/Event.h"

class QXDownloadManager::QXDownloadClient : public std::enable_shared_from_this<QXDownloadManager::QXDownloadClient> {
    struct PrivateTag {};

public:
    static std::shared_ptr<QXDownloadClient> Create(std::string id, std::string url, std::string savePath,
                                                    std::string fileName, int chunkSize);
    QXDownloadClient(PrivateTag, std::string id, std::string url, std::string savePath, std::string fileName,
                     int chunkSize);
    QXDownloadClient(const QXDownloadClient&) = delete;
    QXDownloadClient& operator=(const QXDownloadClient&) = delete;

    engine::Event<std::string, float, bool> OnProgressUpdated;
    engine::Event<std::string> OnDownloadCompleted;
    engine::Event<std::string> OnInitialStateUpdated;
    engine::Event<std::string> OnDownloadFailed;

    std::unique_ptr<VorrelDownloader> downloadManager;
    std::string id;
    std::string url;
    std::string savePath;
    std::string fileName;

    DownloadStatus Status() const { return status_; }
    void SetStatus(DownloadStatus status) { status_ = status; }

    // Cancels the download (parts deleted); state kCancelled.
    void Stop();
    void SetIdle() { status_ = DownloadStatus::kIdle; }
    void DeleteSavedPackage();
    // Saves the package (when it has begun and is not complete).
    void SavePackage();

    // The step that sets the state from the downloader: kComplete, kError or kIdle; raises OnInitialStateUpdated.
    void UpdateInitialState();

private:
    void Attach();
    void PostProgress();
    void PostCompletion();
    void PostFailure();

    DownloadStatus status_ = DownloadStatus::kIdle;
};
