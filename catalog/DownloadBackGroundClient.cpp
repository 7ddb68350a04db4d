#include "catalog/DownloadBackGroundClient.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "backend/DatabaseManager.h"
#include "backend/PlayerDataManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Routine.h"
#include "platform/net/DownloadHandlerFile.h"
#include "platform/net/WebRequest.h"

namespace {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// True unless the response announced a length that the body does not have (a cut connection that the
// transfer layer let through must never become a file).
bool BodyMatchesAnnouncedLength(const engine::WebRequest& request, std::uint64_t bodySize) {
    const std::string announced = request.GetResponseHeader("Content-Length");
    if (announced.empty()) return true;
    unsigned long long length = 0;
    const auto [end, ec] = std::from_chars(announced.data(), announced.data() + announced.size(), length);
    if (ec != std::errc() || end != announced.data() + announced.size()) return true;
    return length == bodySize;
}

}  // namespace

void DownloadBackGroundClient::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void DownloadBackGroundClient::Init(std::string id, std::string url, std::string savePath) {
    DownloadingID = std::move(id);
    DownloadingURL = std::move(url);
    DownloadingPath = std::move(savePath);
}

void DownloadBackGroundClient::StartDownloadingContent(const std::string& itemID) {
    isPlaying = true;
    isComplete = false;
    // A second start abandons the request of the first.
    if (transfer_) StopCoroutine(transfer_);
    transfer_ = StartCoroutine(Transfer(itemID, DownloadingURL, DownloadingPath));
    hasStartedDownload = true;
}

void DownloadBackGroundClient::StopDownloading(const std::string& itemID) {
    isPlaying = false;
    if (!transfer_) return;
    StopCoroutine(transfer_);
    SetDownloadStatus(itemID, GetCurrentProgress());
}

float DownloadBackGroundClient::GetCurrentProgress() const { return destroyed_ ? 0.0f : progress; }

void DownloadBackGroundClient::SetDownloadStatus(const std::string& bundleID, float value) {
    if (destroyed_) return;
    engine::Preferences::SetFloat(bundleID, value);
    if (auto saved = engine::Preferences::Save(); !saved)
        engine::Debug::LogWarning("DownloadBackGroundClient: could not save the progress of " + bundleID + ": " +
                                  saved.error());
}

void DownloadBackGroundClient::DestroyClient() { engine::Object::Destroy(gameObject()); }

bool DownloadBackGroundClient::DownloadStatusCheck(const std::string& bundleID) const {
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    const std::string email = account && account->email ? *account->email : std::string();
    auto fraction =
        DatabaseManager::GetDownloadStatusData(email, PlayerDataManager::CurrentPlayerProfileIndex, bundleID);
    return fraction && *fraction > 0.0f;
}

void DownloadBackGroundClient::OnApplicationQuit() {
    if (!transfer_ || !isPlaying || isComplete) return;
    engine::Debug::Log("Application Quit Status saved at " + std::to_string(progress) + " for item " + DownloadingID);
    engine::Preferences::SetFloat(DownloadingID, progress);
    (void)engine::Preferences::Save();
}

engine::Routine DownloadBackGroundClient::Transfer(std::string itemID, std::string url, std::string path) {
    if (FileExists(path)) {
        isComplete = true;
        CompletionCallBack.Invoke(itemID);
        co_return;
    }
    // The body streams into a temporary file beside the target, renamed over it only when the request has
    // succeeded: a video is never held in memory, and the target path never holds a part of a file.
    // Held by this frame: stopping the routine releases it, which abandons the request and its temporary file.
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    auto file = std::make_shared<engine::DownloadHandlerFile>(std::filesystem::path(path));
    request->SetDownloadHandler(file);
    request->SendWebRequest(this);
    const float status = engine::Preferences::GetFloat(itemID, 0.0f);
    const float mult = 1.0f - status / 100.0f;
    for (;;) {
        const bool ended = request->isDone() || request->result() == engine::WebRequest::Result::ConnectionError;
        if (ended) {
            if (request->isDone() && request->result() == engine::WebRequest::Result::Success) {
                if (!BodyMatchesAnnouncedLength(*request, file->writtenBytes())) {
                    // The transfer layer let a cut body through: it must not stand as the file.
                    std::error_code ec;
                    std::filesystem::remove(path, ec);
                    Fail(itemID, "it ended short of its announced length; nothing was kept");
                    co_return;
                }
                // 100 only once the file is really in place.
                DownloadingProgress.Invoke(itemID, 100.0f, true);
                isComplete = true;
                CompletionCallBack.Invoke(itemID);
            } else {
                Fail(itemID, "it failed: " + request->error());
            }
            co_return;
        }
        const float p = status + request->downloadProgress() * 100.0f * mult;
        progress = p;
        DownloadingProgress.Invoke(itemID, std::min(p, kShownProgressCap), true);
        co_await engine::NextFrame{};
    }
}

void DownloadBackGroundClient::Fail(const std::string& itemID, const std::string& why) {
    engine::Debug::LogWarning("DownloadBackGroundClient: the download of " + itemID + " stopped: " + why);
    // As a pause: the shown percent is kept for the next attempt, and a tap starts it again.
    isPlaying = false;
    SetDownloadStatus(itemID, progress);
    DownloadFailed.Invoke(itemID);
}
