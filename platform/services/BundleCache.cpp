/*
 * Downloads bundle files over HTTP into one folder per URL, checks them there, and loads them as
 * AssetBundles. Download answers from an operation already running, from the file on disk, or with
 * a new WebRequest; OnDownloaded and StoreDownload then take the received file through its checks
 * and the final rename. Loading sits on top: StartLoad waits for a download operation, and
 * OnLoadDownloaded checks the manifest again, opens the bundle and ends in FinishLoad. The table
 * of running downloads is the state they share: it merges equal requests, and it tells the cleanup
 * and removal code which temporary files and folders are in use.
 */
#include "platform/services/BundleCache.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/net/DownloadHandlerFile.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/Url.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AssetBundle.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The removal loops recognise stored bundles by this extension, so files stored under another one
// would no longer be replaced or counted.
constexpr const char* kExtension = ".bundle";
// The leading dot marks a file as temporary. Download's cleanup, StoreDownload and Evict test only
// for that dot, so the prefix must keep it.
constexpr const char* kIncomingPrefix = ".incoming-";

// Progress of downloads in flight, once a frame; drops them between tests.
class DownloadTracker final : public FrameSystem {
public:
    std::map<std::string, std::shared_ptr<BundleDownloadOperation>> inFlight;  // by url + '\n' + hash

    // A total of 0 means the size is not known yet, so progress stays where it was. Otherwise 512
    // of 2048 bytes gives 0.25, and a count beyond the total is capped at 1.
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update) return;
        for (auto& [_, op] : inFlight) {
            const std::uint64_t total = op->totalBytes();
            if (total > 0)
                op->SetProgress(std::min(1.0f, static_cast<float>(static_cast<double>(op->downloadedBytes()) / total)));
        }
    }
    void Reset() override { inFlight.clear(); }
};

// The tracker is static because Runtime is given a plain pointer to it. Registration happens on
// each call, not just the first, so it relies on AddSystem accepting a system it has already been
// given.
DownloadTracker& Tracker() {
    static DownloadTracker tracker;
    Runtime::Get().AddSystem(&tracker);
    return tracker;
}

// The result ends up in folder and file names on disk. Changing the constants or the byte order of
// the loop would make existing cached bundles unfindable under their old names.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The folder of one URL: a hash of the whole URL (so query strings count), readable enough in a listing.
fs::path FolderOf(std::string_view url) { return BundleCache::Root() / fmt::format("{:016x}", Fnv1a(url)); }

// The version hash as a file name: as it is when it is a plain token, else hashed.
std::string FileNameOf(std::string_view versionHash) {
    // A leading dot is ruled out because such a name would pass for a temporary file and be swept
    // away. Separators are ruled out because the text becomes a single path component. "v1.2-a" is
    // kept and gives "v1.2-a.bundle"; "v1/2" is hashed and gets the "h-" prefix.
    const bool plain = !versionHash.empty() && versionHash.size() <= 96 && versionHash.front() != '.' &&
                       std::all_of(versionHash.begin(), versionHash.end(),
                                   [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
    return (plain ? std::string(versionHash) : fmt::format("h-{:016x}", Fnv1a(versionHash))) + kExtension;
}

// The line break keeps the two parts apart: without it, "a" with "bc" and "ab" with "c" would
// share a key. Name and size are not part of the key, so a second caller joins the first caller's
// operation and its announced values.
std::string KeyOf(const BundleRequest& request) { return request.url + '\n' + request.versionHash; }

// Matches on the URL alone, whatever the version, because all versions of a URL share one folder
// and so do their temporary files.
bool DownloadingUrl(std::string_view url) {
    for (const auto& [_, op] : Tracker().inFlight)
        if (op->request().url == url) return true;
    return false;
}

// Errors are dropped on purpose: the file may not exist, and the callers have a more useful
// problem to report.
void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Delivers an operation's end in a later frame (a cache hit ends without any I/O to wait for).
void CompleteSoon(const std::shared_ptr<AsyncOperation>& op) {
    MainThreadDispatcher::Install();
    // The lambda holds a strong reference, so the operation lives until it is delivered even if
    // the caller has let go of it.
    MainThreadDispatcher::Post([op] { op->Complete(); });
}

}  // namespace

fs::path BundleCache::Root() { return Application::PersistentDataPath() / "bundles"; }

fs::path BundleCache::CachedPath(std::string_view url, std::string_view versionHash) {
    return FolderOf(url) / FileNameOf(versionHash);
}

bool BundleCache::IsVersionCached(std::string_view url, std::string_view versionHash) {
    // Only existence is tested, not content; OnLoadDownloaded checks the manifest later. The URL
    // test is needed because an empty URL would also hash to a folder name.
    return !url.empty() && FileExists(CachedPath(url, versionHash));
}

std::size_t BundleCache::ActiveDownloads() { return Tracker().inFlight.size(); }

// ---------------------------------------------------------------- downloading

// The body is in `incoming`: check it, then move it into place.
void BundleCache::StoreDownload(const std::shared_ptr<BundleDownloadOperation>& op, const fs::path& incoming) {
    const BundleRequest& request = op->request_;
    const std::string shown = op->DisplayName();
    // Used only before the rename, so a refused download costs just the temporary file and a
    // previously stored version stays usable.
    auto refuse = [&](const std::string& problem) {
        RemoveQuietly(incoming);
        FailDownload(op, fmt::format("BundleCache: bundle '{}' from {} is corrupt: {}; it was not cached", shown,
                                     Url::ForLog(request.url), problem));
    };
    std::error_code ec;
    // On failure file_size returns the largest possible value, so ec has to be looked at before
    // size is compared or stored.
    const std::uintmax_t size = fs::file_size(incoming, ec);
    if (ec) return refuse("the downloaded file is missing");
    // A size of 0 means none was announced. With 1000 announced and 998 received, the file is
    // refused here, before Verify has to open it.
    if (request.size > 0 && size != static_cast<std::uintmax_t>(request.size))
        return refuse(fmt::format("it is {} bytes, {} were announced", size, request.size));
    Result<BundleManifest> manifest = AssetBundle::Verify(incoming);
    if (!manifest.ok()) return refuse(manifest.error());
    if (!request.versionHash.empty() && manifest->hash != request.versionHash)
        return refuse(
            fmt::format("its manifest has hash '{}', '{}' was announced", manifest->hash, request.versionHash));
    if (!request.name.empty() && manifest->name != request.name)
        return refuse(fmt::format("its manifest names it '{}'", manifest->name));

    const fs::path target = BundleCache::CachedPath(request.url, request.versionHash);
    // Both paths are in the same folder, so this is a plain rename with no copying. Until it
    // succeeds, IsVersionCached does not see the new version.
    fs::rename(incoming, target, ec);
    if (ec) {
        RemoveQuietly(incoming);
        return FailDownload(
            op, fmt::format("BundleCache: cannot store bundle '{}' in {}: {}", shown, target.string(), ec.message()));
    }
    // One version per URL: the new one is in place, so the older ones can go.
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const fs::path& path = entry.path();
        // The dot test matters because a temporary file such as ".incoming-b2.bundle" has the same
        // extension, and it may belong to another version of this URL that is still downloading.
        if (path != target && path.extension() == kExtension && path.filename().string().front() != '.')
            RemoveQuietly(path);
    }
    // For people looking at the folder; nothing reads it back.
    nlohmann::json source = {{"url", request.url}, {"hash", request.versionHash}, {"name", manifest->name}};
    (void)WriteFileAtomically(target.parent_path() / "source.json", source.dump(2));

    // The results are filled in before Complete, because listeners such as OnLoadDownloaded read
    // them as soon as they are notified.
    op->succeeded_ = true;
    op->cachedPath_ = target;
    op->finalBytes_ = size;
    op->SetProgress(1.0f);
    op->Complete();
}

// Logs the error and ends the operation in one go. Listeners may run inside Complete, so callers
// return straight afterwards.
void BundleCache::FailDownload(const std::shared_ptr<BundleDownloadOperation>& op, std::string error) {
    Debug::LogError(error);
    op->error_ = std::move(error);
    op->Complete();
}

void BundleCache::OnDownloaded(const std::shared_ptr<BundleDownloadOperation>& op, const fs::path& incoming) {
    // Leaves the table first, so that a listener asking for the same bundle again gets a new
    // operation and not this finished one. The caller's reference keeps op alive from here on.
    Tracker().inFlight.erase(KeyOf(op->request_));
    // Taken out of the operation so that the request is released when this function ends; the byte
    // count is copied into finalBytes_ for later readers.
    std::shared_ptr<WebRequest> request = std::move(op->webRequest_);
    op->finalBytes_ = request ? request->downloadedBytes() : 0;
    if (!request || request->result() != WebRequestResult::Success) {
        RemoveQuietly(incoming);
        return FailDownload(op,
                            fmt::format("BundleCache: cannot download bundle '{}' from {}: {}", op->DisplayName(),
                                        Url::ForLog(op->request_.url), request ? request->error() : "request gone"));
    }
    StoreDownload(op, incoming);
}

std::shared_ptr<BundleDownloadOperation> BundleCache::Download(BundleRequest request) {
    DownloadTracker& tracker = Tracker();
    if (auto it = tracker.inFlight.find(KeyOf(request)); it != tracker.inFlight.end()) return it->second;

    auto op = std::make_shared<BundleDownloadOperation>(std::move(request));
    const BundleRequest& r = op->request_;
    if (r.url.empty()) {
        // FailDownload is not used here because it completes at once, before the caller has the
        // operation and can listen to it.
        op->error_ = "BundleCache: a bundle download needs a URL";
        Debug::LogError(op->error_);
        CompleteSoon(op);
        return op;
    }
    const fs::path target = CachedPath(r.url, r.versionHash);
    if (FileExists(target)) {
        std::error_code ec;
        op->succeeded_ = true;
        op->fromCache_ = true;
        op->cachedPath_ = target;
        op->finalBytes_ = fs::file_size(target, ec);
        op->SetProgress(1.0f);
        CompleteSoon(op);
        return op;
    }

    const fs::path folder = target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Must run before this download enters the table, or it would count itself and leftovers would
    // stay. While another version of the URL is downloading, the dotted files may be its own, so
    // they are left alone.
    if (!DownloadingUrl(r.url)) {
        // What a crash mid-download left behind (ours and the file handler's temporaries).
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string().front() == '.') RemoveQuietly(entry.path());
    }
    const fs::path incoming = folder / (kIncomingPrefix + target.filename().string());

    auto web = WebRequest::Get(r.url);
    web->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(incoming));
    op->webRequest_ = web;
    // The table holds a strong reference, so the download carries on and is cached even if the
    // caller drops the returned operation.
    tracker.inFlight[KeyOf(r)] = op;
    // The operation owns the request, so a strong reference in the request's callback could keep
    // both alive in a circle. Once the table is reset and nobody else holds the operation, the
    // callback does nothing.
    std::weak_ptr<BundleDownloadOperation> weak = op;
    web->SendWebRequest()->completed.Add([weak, incoming](AsyncOperation&) {
        if (auto alive = weak.lock()) OnDownloaded(alive, incoming);
    });
    return op;
}

// ---------------------------------------------------------------- loading

void BundleCache::StartLoad(const std::shared_ptr<BundleLoadOperation>& op) {
    // A download op handed out here is never done yet: cache hits complete in a later frame and
    // finished downloads leave the in-flight table.
    op->download_ = Download(op->request_);
    // Weak because the load operation owns the download it listens to. If the load is dropped
    // early, the file is still downloaded and cached, but no bundle is opened.
    std::weak_ptr<BundleLoadOperation> weak = op;
    op->download_->completed.Add([weak](AsyncOperation&) {
        if (auto alive = weak.lock()) OnLoadDownloaded(alive);
    });
}

void BundleCache::OnLoadDownloaded(const std::shared_ptr<BundleLoadOperation>& op) {
    const auto& download = op->download_;
    // The download has already logged this error, so it is passed on without a second line.
    if (!download->succeeded()) return FinishLoad(op, nullptr, download->error());
    const BundleRequest& request = op->request_;
    const fs::path path = download->cachedPath();
    const std::string shown = download->DisplayName();

    // A cached file may have gone bad since it was stored (disk trouble, someone editing it).
    Result<BundleManifest> manifest = AssetBundle::ReadManifest(path);
    std::string problem;
    if (!manifest.ok())
        problem = manifest.error();
    else if (!request.versionHash.empty() && manifest->hash != request.versionHash)
        problem = fmt::format("its manifest has hash '{}', '{}' was expected", manifest->hash, request.versionHash);
    else if (!request.name.empty() && manifest->name != request.name)
        problem = fmt::format("its manifest names it '{}'", manifest->name);
    if (!problem.empty()) {
        // Evicting comes before the retry: Download would otherwise find the same bad file and
        // report another cache hit.
        BundleCache::Evict(request.url);
        if (download->fromCache() && !op->retried_) {
            Debug::LogError(
                fmt::format("BundleCache: cached bundle '{}' is corrupt: {}; removed from the cache, "
                            "downloading it again",
                            shown, problem));
            // Limits the load to one retry, even if the bad file could not be deleted and turns up
            // again. StartLoad replaces op->download_, which `download` refers to, so neither may
            // be read as the old download after this.
            op->retried_ = true;
            return StartLoad(op);
        }
        std::string error =
            fmt::format("BundleCache: bundle '{}' is corrupt: {}; removed from the cache", shown, problem);
        Debug::LogError(error);
        return FinishLoad(op, nullptr, std::move(error));
    }

    if (auto loaded = AssetBundle::GetLoaded(manifest->name)) {
        // Compares with the manifest's hash rather than the requested one, so it also works when
        // the caller gave no hash. If "lion" is loaded as a1 and the file holds b2, the load
        // fails, but the file stays cached for use after an unload.
        if (loaded->versionHash() == manifest->hash) return FinishLoad(op, loaded, {});
        std::string error = fmt::format(
            "BundleCache: bundle '{}' is already loaded in version '{}'; unload it "
            "before loading version '{}'",
            manifest->name, loaded->versionHash(), manifest->hash);
        Debug::LogError(error);
        return FinishLoad(op, nullptr, std::move(error));
    }
    auto bundle = AssetBundle::LoadFromFile(path);
    if (!bundle.ok()) {
        // No retry on this path; with the file gone, the next request for this URL downloads it
        // afresh.
        BundleCache::Evict(request.url);
        std::string error = bundle.error() + "; removed from the cache";
        Debug::LogError(error);
        return FinishLoad(op, nullptr, std::move(error));
    }
    FinishLoad(op, *bundle, {});
}

// The common end of a load: either a bundle with an empty error, or null with a reason. Progress
// reaches 1 on failure too, and logging is left to the callers.
void BundleCache::FinishLoad(const std::shared_ptr<BundleLoadOperation>& op, std::shared_ptr<AssetBundle> bundle,
                             std::string error) {
    op->bundle_ = std::move(bundle);
    op->error_ = std::move(error);
    op->SetProgress(1.0f);
    op->Complete();
}

std::shared_ptr<BundleLoadOperation> BundleCache::LoadFromCacheOrDownload(BundleRequest request) {
    auto op = std::make_shared<BundleLoadOperation>(std::move(request));
    StartLoad(op);
    return op;
}

// ---------------------------------------------------------------- removing

bool BundleCache::Evict(std::string_view url) {
    const fs::path folder = FolderOf(url);
    std::error_code ec;
    if (!fs::exists(folder, ec)) return false;
    bool removedAny = false;
    bool failed = false;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' && DownloadingUrl(url)) continue;  // a download's temporary file
        std::error_code removeError;
        // Only finished bundles count towards the result. The information file and leftover
        // temporaries are deleted as well, but removing just those still returns false.
        const bool isBundle = entry.path().extension() == kExtension && name.front() != '.';
        fs::remove(entry.path(), removeError);
        if (removeError)
            failed = true;
        else if (isBundle)
            removedAny = true;
    }
    // Plain remove deletes only an empty folder, so anything that could not be deleted stays. A
    // running download still needs the folder for its temporary file and the rename.
    if (!DownloadingUrl(url)) fs::remove(folder, ec);
    return removedAny && !failed;
}

bool BundleCache::ClearCache() {
    const fs::path root = Root();
    std::error_code ec;
    if (!fs::exists(root, ec)) return true;
    std::vector<std::string> busy;
    for (const auto& [_, op] : Tracker().inFlight) busy.push_back(FolderOf(op->request().url).filename().string());
    // A running download makes the answer false from the start, since its whole folder is skipped,
    // older stored version included. With three folders and one of them busy, two are removed and
    // the result is false.
    bool complete = busy.empty();
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (std::find(busy.begin(), busy.end(), entry.path().filename().string()) != busy.end()) continue;
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
        if (removeError) complete = false;
    }
    if (ec) complete = false;
    return complete;
}

}  // namespace engine
