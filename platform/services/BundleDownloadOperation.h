#pragma once
// BundleDownloadOperation: one bundle being fetched into BundleCache (what BundleCache::Download
// returns). A routine can co_await it; `completed` fires on the main thread when it is done, never
// inside the call that started it, also for a cache hit.
//
// - succeeded() / error() / cachedPath() are valid once isDone(). A failure was logged once already.
// - fromCache() is true when the version was cached and no request was made.
// - downloadedBytes() and totalBytes() may be polled any time (totalBytes is 0 while unknown);
//   progress() follows them, updated once per frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/services/BundleManifest.h"
#include "platform/services/BundleRequest.h"

namespace engine {

class WebRequest;

class BundleDownloadOperation final : public AsyncOperation {
public:
    explicit BundleDownloadOperation(BundleRequest request) : request_(std::move(request)) {}

    const BundleRequest& request() const { return request_; }
    bool succeeded() const { return succeeded_; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& cachedPath() const { return cachedPath_; }
    bool fromCache() const { return fromCache_; }

    std::uint64_t downloadedBytes() const;
    std::uint64_t totalBytes() const;

    // How messages call the bundle: its name, else the URL's last path segment.
    std::string DisplayName() const;

private:
    friend class BundleCache;

    BundleRequest request_;
    std::shared_ptr<WebRequest> webRequest_;  // while in flight
    bool succeeded_ = false;
    bool fromCache_ = false;
    std::string error_;
    std::filesystem::path cachedPath_;
    std::uint64_t finalBytes_ = 0;
};

}  // namespace engine
