/*
 * Wraps either a web request or a bundle cache load behind one polled interface. Plain and Cached
 * set plain_, and that flag decides which of request_ and load_ the queries read. Release freezes
 * the outcome and drops both sources, after which isDone and error answer from the frozen copies.
 */
#include "catalog/AssetBundles/AssetBundleDownload.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/BundleCache.h"
#include "platform/services/BundleLoadOperation.h"

namespace AssetBundles {

std::shared_ptr<AssetBundleDownload> AssetBundleDownload::Plain(std::string bundleName, std::string url) {
    // The url is copied here because the next statement moves it into the request.
    std::shared_ptr<AssetBundleDownload> download(new AssetBundleDownload(std::move(bundleName), url, true));
    download->request_ = engine::WebRequest::Get(std::move(url));
    download->request_->SendWebRequest();
    return download;
}

std::shared_ptr<AssetBundleDownload> AssetBundleDownload::Cached(std::string bundleName, std::string url,
                                                                 std::string hash) {
    std::shared_ptr<AssetBundleDownload> download(new AssetBundleDownload(bundleName, url, false));
    download->load_ = engine::BundleCache::LoadFromCacheOrDownload(
        engine::BundleRequest{std::move(url), std::move(hash), std::move(bundleName), 0});
    return download;
}

bool AssetBundleDownload::isDone() const {
    if (released_) return doneAtRelease_;
    if (plain_) return request_ && request_->isDone();
    return load_ && load_->isDone();
}

std::string AssetBundleDownload::error() const {
    if (released_) return errorAtRelease_;
    if (!isDone()) return {};
    if (plain_) return request_->error();
    // A finished cache load without a bundle counts as failed even if it gave no reason; the
    // fallback text keeps the error non-empty, since an empty one means success.
    return load_->assetBundle() ? std::string() : (load_->error().empty() ? "no bundle" : load_->error());
}

float AssetBundleDownload::progress() const {
    if (isDone()) return 1.0f;
    if (plain_) return request_ ? std::clamp(request_->downloadProgress(), 0.0f, 1.0f) : 0.0f;
    // A zero total would make the division below meaningless, so progress stays at 0. With 30 of
    // 120 bytes it is 0.25.
    if (!load_ || load_->totalBytes() == 0) return 0.0f;
    return std::clamp(static_cast<float>(load_->downloadedBytes()) / static_cast<float>(load_->totalBytes()), 0.0f,
                      1.0f);
}

std::string AssetBundleDownload::bytes() const {
    if (!plain_ || !request_ || !request_->isDone() || !request_->downloadHandler()) return {};
    return request_->downloadHandler()->text();
}

std::shared_ptr<engine::AssetBundle> AssetBundleDownload::assetBundle() {
    if (released_ || !isDone() || !error().empty()) return opened_;
    if (!plain_) return load_->assetBundle();
    if (!openTried_) {
        // Set before the attempt, so bytes that fail to open are parsed and logged once. error()
        // stays empty in that case, so callers must also check for null.
        openTried_ = true;
        auto opened = engine::AssetBundle::LoadFromMemory(bytes());
        if (opened.ok())
            opened_ = *opened;
        else
            engine::Debug::LogError("[AssetBundleManager] " + bundleName_ + ": " + opened.error());
    }
    return opened_;
}

void AssetBundleDownload::Release() {
    if (released_) return;
    // The outcome must be read before released_ is set, because isDone and error then return the
    // stored fields. A transfer still running is recorded as done with "Request aborted".
    doneAtRelease_ = isDone();
    errorAtRelease_ = doneAtRelease_ ? error() : "Request aborted";
    doneAtRelease_ = true;
    released_ = true;
    if (request_) request_->Dispose();
    request_.reset();
    load_.reset();
    opened_.reset();
}

}  // namespace AssetBundles
