#pragma once
// DownloadBackGroundClient: the simple file download: one media file fetched whole with one web request
// into memory, and written to its target once the request has succeeded. One component per item id, on
// its own object "DownloadClient" kept across scene loads (QueuedDownloadManager makes it).
//
// What a caller must know:
// - There is no byte-level resume: a start after a pause fetches from the first byte. What carries over is
//   the percent shown to the child: it is saved in Preferences under the item id (on pause and at app
//   quit, each followed by a save of the store), and the next attempt continues from it, spreading the
//   transfer over the remaining range. Reports stop at 98 until the file is in place, then 100 once.
// - A target file that already exists completes at once, without a request or a progress report.
// - The body streams into a temporary file beside the target and is renamed over it only when the request
//   has succeeded with the announced length: memory stays flat whatever the file's size, and the target
//   path never holds a partial file (also after a crash or a kill mid-way).
// - A request that fails, or whose body is shorter or longer than the announced Content-Length, writes
//   nothing at the target, logs one warning naming the item, saves the shown percent as a pause would,
//   clears isPlaying and raises DownloadFailed(id) (never CompletionCallBack).
// - DownloadingProgress(id, percent, true) is raised once per frame while the request runs.
// - Main thread only; the transfer is a routine that advances once per frame.
#include <memory>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Coroutine;
class Routine;
}  // namespace engine

class DownloadBackGroundClient : public engine::ScriptBehaviour {
public:
    DownloadBackGroundClient() { OptOutOfFrameCalls(); }

    // The highest percent shown while the request runs.
    static constexpr float kShownProgressCap = 98.0f;

    engine::Event<std::string, float, bool> DownloadingProgress;
    engine::Event<std::string> CompletionCallBack;
    // A transfer that ended without the file (item id).
    engine::Event<std::string> DownloadFailed;

    float progress = 0.0f;
    std::string itemDownloadingID;
    bool isPlaying = false;
    std::string DownloadingID;
    std::string DownloadingURL;
    std::string DownloadingPath;
    bool hasStartedDownload = false;
    bool isComplete = false;
    float limitFactor = 98.0f;

    void Init(std::string id, std::string url, std::string savePath);
    void StartDownloadingContent(const std::string& itemID);
    void StopDownloading(const std::string& itemID);
    float GetCurrentProgress() const;
    void SetDownloadStatus(const std::string& bundleID, float value);
    bool IsDownloading() const { return isPlaying; }
    bool HasDownloadStarted() const { return hasStartedDownload; }
    // Destroys the client's object.
    void DestroyClient();
    // Whether the local database holds a download fraction above 0 for the signed-in profile.
    bool DownloadStatusCheck(const std::string& bundleID) const;

protected:
    void Awake() override;
    void OnDestroy() override { destroyed_ = true; }
    void OnApplicationQuit() override;

private:
    engine::Routine Transfer(std::string itemID, std::string url, std::string path);
    void Fail(const std::string& itemID, const std::string& why);

    std::shared_ptr<engine::Coroutine> transfer_;
    bool destroyed_ = false;
};
