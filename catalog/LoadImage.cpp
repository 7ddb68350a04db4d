/*
 * Serves images from a file cache on the device and refreshes them by download when the server's
 * version is newer than the stored one. LoadSprite picks between the cached file and a counted
 * download; requests over the limit wait in a queue that is drained as results arrive.
 * DownloadRoutine shows the cached copy, waits for the downloader, hands over the new texture and
 * writes the file in the background. The version is stored only after that write succeeds, so the
 * database does not claim a file that was not written. Textures pass through Deliver, which
 * settles who owns them.
 */
#include "catalog/LoadImage.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "backend/DatabaseManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/DownloadItemId.h"
#include "catalog/DownloadManager.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/net/DownloadHandlerTexture.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/store/AtomicFile.h"

namespace {

std::string FileUrl(const std::filesystem::path& path) { return "file://" + path.string(); }

// What the downloader answered; shared with its callback, which may outlive the routine.
struct DownloadAnswer {
    // Kept apart from the texture, because a null texture is also an answer: the download failed.
    bool done = false;
    engine::Texture* texture = nullptr;
    std::optional<std::string> bytes;
};

// The stored version of an image; -1 (never stored) when the database cannot answer.
int StoredVersion(const std::string& id) {
    auto stored = DatabaseManager::GetImageLoadData(id);
    if (!stored) {
        engine::Debug::LogWarningFormat("LoadImage: the stored version of image {} could not be read: {}", id,
                                        stored.error());
        // A value of -1 is below any server version from 0 up, so LoadSprite then downloads the
        // image.
        return -1;
    }
    return *stored;
}

}  // namespace

// Waits here as well, since OnDestroy returns early for an object that is not the shared one.
LoadImage::~LoadImage() { WaitForFileWrites(); }

void LoadImage::Awake() {
    // A copy that is not kept stops here, before it can subscribe.
    if (!engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object)) return;
    SubscribeToRemoteConfig();
}

void LoadImage::Start() {
    // The remote-configuration manager may wake after this one in the same scene.
    if (sharedInstance.Get() == this) SubscribeToRemoteConfig();
}

void LoadImage::OnDestroy() {
    if (sharedInstance.Get() != this) return;
    // The subscribed handler captures this object, so it must be removed before the object goes.
    // The reference is empty if the configuration manager was destroyed first.
    if (TitleDataManager* remote = remoteConfig_.Get()) remote->OnDataFetched.Remove(remoteConfigToken_);
    remoteConfig_ = {};
    subscribed_ = false;
    sharedInstance = {};
    WaitForFileWrites();
}

void LoadImage::SubscribeToRemoteConfig() {
    // Awake and Start both come here; the flag keeps the handler from being added twice. With no
    // manager yet the flag stays false, so the later call can still subscribe.
    if (subscribed_) return;
    TitleDataManager* remote = TitleDataManager::SharedManager();
    if (!remote) return;
    remoteConfig_ = engine::Ref<TitleDataManager>(remote);
    remoteConfigToken_ = remote->OnDataFetched.Add([this] { OnRemoteConfigLoaded(); });
    subscribed_ = true;
}

void LoadImage::OnRemoteConfigLoaded() {
    // The new limit applies from the next request on; downloads already running are left alone.
    if (TitleDataManager* remote = remoteConfig_.Get()) maxDownloads = remote->DefaultDownloadLimit();
}

std::filesystem::path LoadImage::GetFilePath(const std::string& fileName, bool isStreamingAssets) {
    // Shipped files are only read, so no folder is created for them.
    if (isStreamingAssets) return engine::Application::StreamingAssetsPath() / kImagesFolder / fileName;
    const std::filesystem::path folder = engine::Application::PersistentDataPath() / kImagesFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that cannot be created is only logged. The path is returned all the same, and a
    // later write to it reports its own failure.
    if (ec) engine::Debug::LogWarningFormat("LoadImage: could not create {}: {}", folder.string(), ec.message());
    return folder / fileName;
}

void LoadImage::Deliver(const ImageCallback& callback, engine::Texture* texture, const std::string& id) {
    // The callback takes over the texture. Without a callback nobody would own it, so it is
    // destroyed here.
    if (callback) {
        callback(texture, id);
    } else if (texture) {
        engine::Object::Destroy(texture);
    }
}

engine::Routine LoadImage::Refuse(ImageCallback callback, std::string id) {
    // The answer comes a frame later, so the caller is not called back inside its own request. The
    // parameters are taken by value because they must outlive that call.
    co_await engine::NextFrame{};
    Deliver(callback, nullptr, id);
}

void LoadImage::DiscardUnreadable(const std::string& id, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // Without this reset, an image stored as version 3 would still count as current against server
    // version 3. At -1 the next LoadSprite downloads it.
    if (auto reset = DatabaseManager::SetImageLoadData(id, -1); !reset)
        engine::Debug::LogWarningFormat("LoadImage: the version of image {} could not be reset: {}", id, reset.error());
    engine::Debug::LogWarningFormat(
        "LoadImage: the cached image {} does not decode; it was deleted and will be "
        "fetched again",
        id);
}

void LoadImage::LoadSprite(const std::string& id, const std::string& url, int serverVersion, ImageCallback callback) {
    if (!DownloadItemId::CheckSafe(id, "LoadImage")) {
        StartCoroutine(Refuse(std::move(callback), id));
        return;
    }
    const int stored = StoredVersion(id);
    DownloadData data{id, url, serverVersion, std::move(callback)};
    // Stored 2 against server 3 downloads; stored 3 against server 3 uses the cached file.
    if (stored < serverVersion) {
        RequestCountedDownload(std::move(data));
        return;
    }
    // Current: the cached file alone. A row says the file was downloaded once, so a file that has gone or
    // does not decode is fetched again rather than leaving the tile blank for good.
    const bool hadDownload = stored >= 0;
    StartCoroutine(
        LoadCachedFile(id, [this, data = std::move(data), hadDownload](engine::Texture* texture, LocalResult result) {
            if (texture) {
                Deliver(data.Callback, texture, data.id);
                return;
            }
            // hadDownload was read before the load, because discarding an unreadable file has by
            // now reset the stored version to -1. With no earlier download or no address the
            // request ends here without calling back.
            if (!hadDownload || data.url.empty()) return;
            engine::Debug::LogWarningFormat("LoadImage: the cached image {} is {}; downloading it again", data.id,
                                            result == LocalResult::NoFile ? "missing" : "unreadable");
            RequestCountedDownload(data);
        }));
}

void LoadImage::RequestCountedDownload(DownloadData data) {
    // Tested before counting the new one: with a limit of N, N + 1 may be counted at once.
    if (currentDownloads > maxDownloads) {
        // While the request waits, the cached copy is shown if there is one. A missing copy is not
        // reported, because the queued request is still to be answered.
        StartCoroutine(
            LoadCachedFile(data.id, [callback = data.Callback, id = data.id](engine::Texture* texture, LocalResult) {
                if (texture) Deliver(callback, texture, id);
            }));
        // Moved only now, after the lambda above has copied the id and callback it needs.
        downloadQueue.push_back(std::move(data));
        return;
    }
    ++currentDownloads;
    // The routine and its result handler each need the data. A separate copy is made first,
    // because the order in which the two arguments are evaluated is not fixed and one could
    // otherwise read moved-from data.
    DownloadData copy = data;
    StartCoroutine(DownloadRoutine(
        std::move(copy), [this, data = std::move(data)](engine::Texture* texture) { OnCountedResult(data, texture); }));
}

void LoadImage::OnCountedResult(const DownloadData& data, engine::Texture* texture) {
    currentDownloads = std::max(0, currentDownloads - 1);
    Deliver(data.Callback, texture, data.id);
    if (downloadQueue.empty()) return;
    // The entry is moved out before it is popped, and the oldest request goes first.
    DownloadData next = std::move(downloadQueue.front());
    downloadQueue.pop_front();
    // Goes through LoadSprite again rather than straight to a download: the version may have been
    // stored while the request waited, and then the cached file is enough. If the limit is still
    // exceeded, the request returns to the end of the queue.
    LoadSprite(next.id, next.url, next.serverVersion, std::move(next.Callback));
}

void LoadImage::LoadLocalTextureOnly(const std::string& id, ImageCallback callback) {
    if (!DownloadItemId::CheckSafe(id, "LoadImage")) {
        StartCoroutine(Refuse(std::move(callback), id));
        return;
    }
    // No version check and no download. The callback gets null for a missing or unreadable file;
    // an unreadable one is also discarded, so a later LoadSprite can fetch it.
    StartCoroutine(LoadCachedFile(id, [callback = std::move(callback), id](engine::Texture* texture, LocalResult) {
        Deliver(callback, texture, id);
    }));
}

void LoadImage::DownloadImage(const std::string& id, const std::string& url, int serverVersion,
                              ImageCallback callback) {
    if (!DownloadItemId::CheckSafe(id, "LoadImage")) {
        StartCoroutine(Refuse(std::move(callback), id));
        return;
    }
    // Skips the version check, the count and the queue. The callback can run twice: with the
    // cached copy, if it loads, and then with the download's answer, which is null on failure.
    DownloadData data{id, url, serverVersion, callback};
    StartCoroutine(DownloadRoutine(std::move(data), [callback = std::move(callback), id](engine::Texture* texture) {
        Deliver(callback, texture, id);
    }));
}

engine::Routine LoadImage::LoadCachedFile(std::string id, LocalHandler handler) {
    const std::string fileName = id + ".png";
    const std::filesystem::path cached = GetFilePath(fileName, false);
    // An existing cached file is not replaced by the shipped one, which may be older than a
    // downloaded image.
    if (!engine::FileExists(cached)) {
        // Seed from the shipped copy; a read through a request works wherever the shipped files live.
        const std::filesystem::path shipped = GetFilePath(fileName, true);
        if (engine::FileExists(shipped)) {
            auto seed = engine::WebRequest::Get(FileUrl(shipped));
            co_await seed->SendWebRequest(this);
            if (seed->result() == engine::WebRequest::Result::Success) {
                // Seeding leaves the stored version alone, so an image that was never downloaded
                // still counts as outdated and is fetched from the server.
                if (auto written = engine::WriteFileAtomically(cached, seed->downloadHandler()->text()); !written)
                    engine::Debug::LogWarningFormat("LoadImage: could not seed image {}: {}", id, written.error());
            }
        }
    }
    // Tested again, because the seeding above may have created the file or may have failed.
    if (!engine::FileExists(cached)) {
        handler(nullptr, LocalResult::NoFile);
        co_return;
    }
    auto request = engine::WebRequest::GetTexture(FileUrl(cached));
    co_await request->SendWebRequest(this);
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarningFormat("LoadImage: the cached image {} could not be loaded: {}", id, request->error());
        // Discarded before the handler runs: the handler may start a new download at once, and
        // that must not find the broken file or its old version.
        DiscardUnreadable(id, cached);
        handler(nullptr, LocalResult::Unreadable);
        co_return;
    }
    handler(engine::DownloadHandlerTexture::GetContent(request), LocalResult::Loaded);
}

engine::Routine LoadImage::DownloadRoutine(DownloadData data, ResultHandler onResult) {
    // The cached copy first, so the tile shows something at once; the download's answer waits for it, so
    // the two always arrive in that order.
    auto cachedLoad = StartCoroutine(LoadCachedFile(data.id, [onResult](engine::Texture* texture, LocalResult) {
        // A missing cached copy is passed over in silence, since the download's answer still
        // follows.
        if (texture) onResult(texture);
    }));
    co_await engine::NextFrame{};

    // Shared, so a callback that comes after this routine has been stopped still writes to live
    // memory.
    auto answer = std::make_shared<DownloadAnswer>();
    ZQD::DownloadManager* downloader = ZQD::DownloadManager::SharedManager();
    if (downloader) {
        downloader->DownloadWebSpriteData(
            data.url, data.id, data.serverVersion,
            [answer](engine::Texture* texture, const std::string&, int, const std::optional<std::string>& bytes) {
                answer->done = true;
                answer->texture = texture;
                answer->bytes = bytes;
            });
        // A downloader destroyed meanwhile never answers: give up then, as for a failed download.
        engine::Ref<ZQD::DownloadManager> alive(downloader);
        while (!answer->done && alive.Get()) co_await engine::NextFrame{};
    } else {
        engine::Debug::LogError("LoadImage: no ZQD::DownloadManager in the scene; image " + data.id +
                                " cannot be downloaded");
    }
    co_await cachedLoad;

    // A failed download delivers null and leaves file and version alone, so a later LoadSprite
    // tries again.
    if (!answer->texture || !answer->bytes) {
        onResult(answer->texture);
        co_return;
    }
    // The write is registered before the callback runs, so destroying this object from then on
    // still waits for it.
    std::shared_future<bool> write = WriteCacheFileInBackground(data.id, std::move(*answer->bytes));
    onResult(answer->texture);
    // The stored version vouches for the file: it follows the write, never runs ahead of it.
    while (write.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame{};
    if (!write.get()) {
        engine::Debug::LogWarningFormat(
            "LoadImage: the cache file of image {} could not be written; its version "
            "stays as it was",
            data.id);
        co_return;
    }
    if (auto stored = DatabaseManager::SetImageLoadData(data.id, data.serverVersion); !stored)
        engine::Debug::LogWarningFormat("LoadImage: the version of image {} could not be stored: {}", data.id,
                                        stored.error());
}

std::shared_future<bool> LoadImage::WriteCacheFileInBackground(const std::string& id, std::string bytes) {
    // Drops finished writes, so the list holds only those still worth waiting for. A wait of zero
    // seconds merely asks for the state.
    std::erase_if(fileWrites_, [](const std::shared_future<bool>& write) {
        return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The path is worked out, and its folder created, on the calling thread; the worker only
    // writes.
    const std::filesystem::path path = GetFilePath(id + ".png", false);
    // The async policy matters: a deferred task would not start by itself and would never report
    // ready, so the polling in DownloadRoutine would not end. The bytes move into the task, and
    // the future is shared because both the list and the routine hold it.
    std::shared_future<bool> write = std::async(std::launch::async, [path, bytes = std::move(bytes)] {
                                         // Atomic, so a load that runs meanwhile reads the old file or the new one, never half of it.
                                         return static_cast<bool>(engine::WriteFileAtomically(path, bytes));
                                     }).share();
    fileWrites_.push_back(write);
    return write;
}

void LoadImage::WaitForFileWrites() {
    // Blocks until the pending writes have ended. Clearing the list makes a second call, from the
    // destructor after OnDestroy, return at once.
    for (std::shared_future<bool>& write : fileWrites_)
        if (write.valid()) write.wait();
    fileWrites_.clear();
}
