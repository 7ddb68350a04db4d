#pragma once
// DownloadManagerForBackground: a component that runs one tolvy::Utils::DownloadClient and turns its raw
// figures into speed, size and remaining-time numbers and texts. No flow of the app starts one; media
// files go through QueuedDownloadManager.
//
// What a caller must know:
// - DownloadFileAsync(url, folder, mode, fileName, downloadAnyway) writes to folder + "/" + fileName (the
//   URL's last path segment when fileName is empty), appends the item id to
//   QueuedDownloadManager::AllDownlaodedUrl once, and starts the client's transfer thread.
// - The transfer thread's reports are posted to the main thread (MainThreadDispatcher must be installed):
//   the figures change, and CallWhenProgressChange(itemID), CallOnDownloadComplete and NoInternetInvoked
//   are raised, on the main thread in a later frame, in the order the transfer reported them. Nothing is
//   raised for a component destroyed meanwhile.
// - A completion is reported only when the file holds the announced length (DownloadClient checks it);
//   a short body ends as a failure (GetDownloadFailureStatus). GetDownloadCompletionsStatus turns true
//   with that completion only, after the transfer has closed and checked the file, never on a progress
//   report of 100%. A new DownloadFileAsync clears the completion and failure of the previous one.
// - The figures are kept under a lock, so any thread may read them.
//   DownloadSpeed is whole bytes per second of this session since the start; RemainingTime is
//   (total - received) / speed seconds, 0 while the speed is 0.
// - Destroying the component ends the transfer and joins its thread, so no handler outlives it.
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "catalog/DownloadClient.h"
#include "catalog/DownloadMode.h"
#include "catalog/LockedEvent.h"
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"

class DownloadManagerForBackground : public engine::ScriptBehaviour {
public:
    enum class RemainingTimeFormat { Format1 = 0, Format2 = 1, Format3 = 2 };

    DownloadManagerForBackground() { OptOutOfFrameCalls(); }
    ~DownloadManagerForBackground() override;

    engine::Event<> NoInternetInvoked;
    tolvy::Utils::LockedEvent<> CallOnDownloadComplete;
    tolvy::Utils::LockedEvent<const std::string&> CallWhenProgressChange;

    void SetItemID(std::string id);
    std::string GetItemID() const;

    void DownloadFileAsync(const std::string& url, const std::string& FileLocation, tolvy::Utils::DownloadMode Mode,
                           const std::string& FileName, bool DownloadAnyway);
    void CancleDownload();
    void CancelDownloadImmediately();
    void SwitchPause();
    void NoInternetFetchMethod();

    tolvy::Utils::DownloadClient* Client() const { return client_.get(); }

    float GetCurrentProgress() const;
    std::string GetLogMessages() const;
    std::string GetDownloadFileName() const;
    bool GetDownloadCompletionsStatus() const;
    bool GetCancellationStatus() const;
    bool GetDownloadFailureStatus() const;
    bool GetpauseStatus() const;

    double GetFileSizeInBytes() const;
    double GetFileSizeInKiloBytes() const;
    double GetFileSizeInMegaBytes() const;
    double GetFileSizeInGigaBytes() const;
    double GetFileDownloadedInBytes() const;
    double GetFileDownloadedInKiloBytes() const;
    double GetFileDownloadedInMegaBytes() const;
    double GetFileDownloadedInGigaBytes() const;
    double GetDownloadSpeedInBytesPerSecond() const;
    double GetDownloadSpeedInKiloBytesPerSecond() const;
    double GetDownloadSpeedInMegaBytesPerSecond() const;
    double GetEstimatedTimeInSceconds() const;
    double GetEstimatedTimeInMunites() const;
    double GetEstimatedTimeInHours() const;
    double GetEstimatedTimeInDays() const;

    std::string GetDownloadSpeedStringFormated() const;
    std::string GetFormatedDownloadProgress();
    std::string GetRemainingTimeFormatedString(RemainingTimeFormat Format) const;

    // The client's handlers (public so the formatting can be checked without a transfer).
    void OnProgressChanged(const tolvy::Utils::OnProgressChangedEvent& event);
    void OnDownloadCompleted(const tolvy::Utils::OnDownloadCompletedEvent& event);

    // Sets the figures the texts are made from (tests, and tools that show a transfer of their own).
    void SetFigures(float downloadSpeed, float dataDownloaded, float fileSize, float remainingTime);

protected:
    void OnDestroy() override;

private:
    void StopClient();

    mutable std::mutex mutex_;
    std::unique_ptr<tolvy::Utils::DownloadClient> client_;
    float DownloadSpeed = 0;
    float DataDownloaded = 0;
    float FileSize = 0;
    float RemainingTime = 0;
    float Progress = 0;
    std::chrono::steady_clock::time_point stopwatchStart_;
    std::string LogMessages;
    std::string FileS;
    std::string DownloadFileName;
    bool IsDownloadComplete = false;
    bool IsDownloadCancelled = false;
    bool IsDownloadFailed = false;
    bool Paused = false;
    std::string itemID;
    // Alive while the component is: posted reports check it before they touch anything.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
