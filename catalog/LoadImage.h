#pragma once
// LoadImage: the long-lived cover-image cache of the catalog front end. A screen asks for an entry's image
// by id, URL and server version; the answer comes through a callback, from the file cached in the app data
// folder ("Images/<id>.png", the response bytes as received) while the version stored in the local database
// (ImageLoadData) is current, or from a download when the server announces a newer one.
//
// What a caller must know:
// - The first copy to come alive is sharedInstance: it keeps its object across scene loads and takes
//   maxDownloads from TitleDataManager::DefaultDownloadLimit at every remote-configuration load. A later
//   copy destroys its own object. ZQD::DownloadManager must exist before the first download.
// - LoadSprite calls back once or twice per request: the cached texture (when a file loads), then the
//   downloaded one, or nullptr when the download failed or the device is offline. Callers ignore nullptr
//   and check the id against the entry they show. Nothing is ever called back inside LoadSprite itself.
// - Limit: a download starts while no more than maxDownloads are counted (so up to maxDownloads + 1 run);
//   a request over it gets its cached copy at once and waits first in, first out. A cached copy handed to
//   a counted download also lowers the count (never below 0) and releases the oldest waiting request.
// - Images shipped in the read-only "Images" folder seed the cache the first time an id is asked for.
// - A cached file that does not decode is deleted and its stored version reset (one warning line), so it is
//   fetched again: at once when the request carries a URL, else at the next request with a server version.
//   A file that has gone while a version was stored is downloaded again too.
// - An image's version is stored only once its downloaded file has been written: a crash or a failed write
//   in between leaves the old version, so the image is fetched again rather than trusted.
// - Ids name cache files: an id that is not a safe file name (DownloadItemId) is refused with one error
//   line and its callback gets nullptr in a later frame; nothing is read, fetched or written.
// - Textures are Assets-owned (they survive scene loads); the receiver destroys them. A request without a
//   callback has its textures destroyed here.
// - The cache-file write of a download runs on a worker thread; the callback is called without waiting,
//   the version is stored in the first frame after the write has succeeded. WaitForFileWrites() joins the
//   writes (destruction does too).
// - Main thread only, apart from that write.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Texture;
}
class TitleDataManager;

class LoadImage : public engine::ScriptBehaviour {
public:
    using ImageCallback = std::function<void(engine::Texture*, const std::string& id)>;

    struct DownloadData {
        std::string id;
        std::string url;
        int serverVersion = 0;
        ImageCallback Callback;
    };

    static constexpr const char* kImagesFolder = "Images";

    LoadImage() { OptOutOfFrameCalls(); }
    ~LoadImage() override;

    static inline engine::Ref<LoadImage> sharedInstance;

    std::deque<DownloadData> downloadQueue;
    int maxDownloads = 0;
    int currentDownloads = 0;

    void LoadSprite(const std::string& id, const std::string& url, int serverVersion, ImageCallback callback);
    // The cached file only (seeded from the shipped copy when missing); callback(nullptr, id) when none loads.
    void LoadLocalTextureOnly(const std::string& id, ImageCallback callback);
    // The download of one image without the limit and without counting.
    void DownloadImage(const std::string& id, const std::string& url, int serverVersion, ImageCallback callback);

    // The shipped read-only folder or the app data folder (created when missing), joined with "Images" and
    // fileName.
    static std::filesystem::path GetFilePath(const std::string& fileName, bool isStreamingAssets);

    // Blocks until every cache-file write started so far has finished.
    void WaitForFileWrites();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class LocalResult { Loaded, NoFile, Unreadable };
    using LocalHandler = std::function<void(engine::Texture*, LocalResult)>;
    using ResultHandler = std::function<void(engine::Texture*)>;

    void SubscribeToRemoteConfig();
    void OnRemoteConfigLoaded();
    // Counts the download and starts it, or queues the request when over the limit.
    void RequestCountedDownload(DownloadData data);
    void OnCountedResult(const DownloadData& data, engine::Texture* texture);
    static void Deliver(const ImageCallback& callback, engine::Texture* texture, const std::string& id);

    engine::Routine LoadCachedFile(std::string id, LocalHandler handler);
    engine::Routine DownloadRoutine(DownloadData data, ResultHandler onResult);
    // The write's future answers whether the file is in place.
    std::shared_future<bool> WriteCacheFileInBackground(const std::string& id, std::string bytes);
    engine::Routine Refuse(ImageCallback callback, std::string id);
    // Deletes an undecodable cache file and resets its version, so it is fetched again.
    static void DiscardUnreadable(const std::string& id, const std::filesystem::path& file);

    std::vector<std::shared_future<bool>> fileWrites_;
    bool subscribed_ = false;
    engine::Ref<TitleDataManager> remoteConfig_;
    std::uint64_t remoteConfigToken_ = 0;
};
