#pragma once
// BundleCache: downloaded content bundles, kept in the app data folder by URL and version hash.
//
//     auto load = BundleCache::LoadFromCacheOrDownload({url, hash, "book-lion"});
//     co_await load;
//     if (!load->assetBundle()) { ...load->error()...; co_return; }
//
// What a caller must know:
// - Layout: <PersistentDataPath>/bundles/<key of the URL>/<hash>.bundle, one version per URL: storing a
//   new version of a URL removes the older one. IsVersionCached answers from the files alone, so a
//   cached version costs no request at all.
// - Writes are atomic and checked: the body goes to a temporary file in the same folder; only when it
//   opens as a zip, every entry reads back, the manifest parses, and its hash (and the announced name
//   and size) match is it renamed into place. Anything else is refused with one error line naming the
//   bundle and the problem, and the temporary file is removed; the older version stays.
// - LoadFromCacheOrDownload checks a cached file's manifest before loading it; a cached file that has
//   gone bad is evicted (one error line) and downloaded again, once. A bundle of the same name and
//   version that is already loaded is handed out again rather than loaded twice.
// - Downloads of the same URL and version in flight at once share one request.
// - Everything reports on the main thread, in a later frame (see MainThreadDispatcher); never inside the
//   call. Runtime::Get().Reset() drops downloads in flight (their requests abort, nothing completes).
// - Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/BundleDownloadOperation.h"
#include "platform/services/BundleLoadOperation.h"
#include "platform/services/BundleRequest.h"

namespace engine {

class AssetBundle;

class BundleCache {
public:
    static std::filesystem::path Root();

    static bool IsVersionCached(std::string_view url, std::string_view versionHash);
    // Where that version is (or would be) kept.
    static std::filesystem::path CachedPath(std::string_view url, std::string_view versionHash);

    static std::shared_ptr<BundleDownloadOperation> Download(BundleRequest request);
    static std::shared_ptr<BundleDownloadOperation> Download(std::string url, std::string versionHash) {
        return Download(BundleRequest{std::move(url), std::move(versionHash), {}, 0});
    }

    static std::shared_ptr<BundleLoadOperation> LoadFromCacheOrDownload(BundleRequest request);
    static std::shared_ptr<BundleLoadOperation> LoadFromCacheOrDownload(std::string url, std::string versionHash) {
        return LoadFromCacheOrDownload(BundleRequest{std::move(url), std::move(versionHash), {}, 0});
    }

    // Removes every cached version of the URL; false when nothing was cached or it could not be removed.
    static bool Evict(std::string_view url);
    // Removes every cached bundle. False when some could not be removed or were being downloaded (those
    // are left alone).
    static bool ClearCache();

    // Downloads in flight.
    static std::size_t ActiveDownloads();

private:
    static void OnDownloaded(const std::shared_ptr<BundleDownloadOperation>& op, const std::filesystem::path& incoming);
    static void StoreDownload(const std::shared_ptr<BundleDownloadOperation>& op,
                              const std::filesystem::path& incoming);
    static void FailDownload(const std::shared_ptr<BundleDownloadOperation>& op, std::string error);
    static void StartLoad(const std::shared_ptr<BundleLoadOperation>& op);
    static void OnLoadDownloaded(const std::shared_ptr<BundleLoadOperation>& op);
    static void FinishLoad(const std::shared_ptr<BundleLoadOperation>& op, std::shared_ptr<AssetBundle> bundle,
                           std::string error);
};

}  // namespace engine
