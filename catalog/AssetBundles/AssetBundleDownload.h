#pragma once
// AssetBundles::AssetBundleDownload: one story-bundle download the story loader started (its "web
// download"). The manifest bundle is fetched with a plain GET (never from the cache), so its raw bytes can
// be kept in "manifest.bytes"; every other bundle goes through engine::BundleCache at the manifest's hash.
//
// - isDone(), error(), progress() may be polled any time; they change only on the main thread.
//   progress() runs 0 to 1 (1 once done, also after a failure). error() is empty while running and on
//   success.
// - assetBundle() is the loaded bundle once done without error; for the manifest download the bytes are
//   opened as a bundle on the first call (null when they are not a bundle).
// - Release() aborts a running transfer and drops the bundle reference; the loader calls it when no story
//   keeps the download for its progress display. A released download reads as done with its last state.
// - Main thread only.
#include <memory>
#include <string>

namespace engine {
class AssetBundle;
class BundleLoadOperation;
class WebRequest;
}  // namespace engine

namespace AssetBundles {

class AssetBundleDownload {
public:
    // A plain GET of `url` (the manifest bundle).
    static std::shared_ptr<AssetBundleDownload> Plain(std::string bundleName, std::string url);
    // `url` at version `hash` through the engine's bundle cache.
    static std::shared_ptr<AssetBundleDownload> Cached(std::string bundleName, std::string url, std::string hash);

    const std::string& bundleName() const { return bundleName_; }
    const std::string& url() const { return url_; }
    bool isManifestDownload() const { return plain_; }

    bool isDone() const;
    std::string error() const;
    float progress() const;
    // The response body of a plain download (empty otherwise).
    std::string bytes() const;
    std::shared_ptr<engine::AssetBundle> assetBundle();

    void Release();

private:
    AssetBundleDownload(std::string bundleName, std::string url, bool plain)
        : bundleName_(std::move(bundleName)), url_(std::move(url)), plain_(plain) {}

    std::string bundleName_;
    std::string url_;
    bool plain_ = false;
    std::shared_ptr<engine::WebRequest> request_;        // plain
    std::shared_ptr<engine::BundleLoadOperation> load_;  // cached
    std::shared_ptr<engine::AssetBundle> opened_;        // plain: the bytes, opened once
    bool openTried_ = false;
    bool released_ = false;
    bool doneAtRelease_ = false;
    std::string errorAtRelease_;
};

}  // namespace AssetBundles
