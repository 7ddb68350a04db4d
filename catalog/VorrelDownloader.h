#pragma once
// VorrelDownloader: one chunked download service (engine::ChunkedDownloader) for one content id, with its
// configuration, its resume from the package saved in the local database, its progress and completion.
//
// What a caller must know:
// - Construction (id, file name, target path, chunk count): the file-name argument is not used. Chunks
//   run in parallel when there is more than one. Parts are kept under the app data folder and the file
//   is assembled at the end. Progress shows the saved package's "SaveProgress" at once; isCompleted says
//   whether the target file existed at construction.
// - DownloadFileAsync(url) returns at once: it continues the saved package when there is one (a package
//   that cannot be read logs one line and the download starts from zero), tries a failed download again,
//   or starts a new one. Events come later, on the main thread.
// - CallOnDownloadComplete follows only a finished download whose file is complete; CallOnDownloadFailed a
//   failed one; a cancelled one raises nothing.
// - Destroy() saves the package (when it has begun and its file is not complete); it does not stop the
//   download. Destroying the object stops the transfers and keeps the parts.
// - Main thread only.
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/net/ChunkedDownloader.h"

class VorrelDownloader {
public:
    VorrelDownloader(std::string id, std::string fileName, std::string fileLocation, int chunkSize);
    ~VorrelDownloader();
    VorrelDownloader(const VorrelDownloader&) = delete;
    VorrelDownloader& operator=(const VorrelDownloader&) = delete;

    engine::Event<> CallOnDownloadComplete;
    engine::Event<> CallWhenProgressChange;
    engine::Event<> OnInitialStateUpdated;
    engine::Event<> CallOnDownloadFailed;

    float Progress = 0.0f;
    std::string Id;
    std::unique_ptr<engine::ChunkedDownloader> downloader;
    bool isCompleted = false;
    bool isCanceled = false;
    std::string Location;
    int chunkDownloadSize = 0;
    bool isParallelDownload = true;

    void InitializeDownloader();
    void InitializeDownloaderObjectAndUpdateState();
    void DownloadFileAsync(const std::string& url);
    // Saves the package; despite the name the download goes on.
    void Destroy();

    void DeleteDownloadMetaFile();
    void CancelDownload();
    void PauseDownload();
    void ResumeDownload();
    float GetCurrentProgress() const { return Progress; }
    bool GetDownloadCompletionsStatus() const { return isCompleted; }
    bool GetCancellationStatus() const { return isCanceled; }
    bool GetpauseStatus() const;
    bool GetDownloadFailureStatus() const;

private:
    void OnDownloadProgressChanged(const engine::ChunkedDownloader::Progress& progress);
    void OnDownloadFileCompleted(const engine::ChunkedDownloader::Outcome& outcome);
};
