#pragma once
// BundleLoadOperation: a bundle fetched through the cache (when needed) and loaded (what
// BundleCache::LoadFromCacheOrDownload returns). `completed` fires on the main thread when done, never
// inside the starting call.
//
// - assetBundle() is the loaded bundle once done, or null with error() set (logged once already).
// - downloadedBytes()/totalBytes() follow the download; both are the file's size for a cache hit.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/services/BundleRequest.h"

namespace engine {

class AssetBundle;
class BundleDownloadOperation;

class BundleLoadOperation final : public AsyncOperation {
public:
    explicit BundleLoadOperation(BundleRequest request) : request_(std::move(request)) {}

    const BundleRequest& request() const { return request_; }
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    const std::string& error() const { return error_; }
    // The download this load waits on (or waited on); null before it starts.
    const std::shared_ptr<BundleDownloadOperation>& download() const { return download_; }

    std::uint64_t downloadedBytes() const;
    std::uint64_t totalBytes() const;

private:
    friend class BundleCache;

    BundleRequest request_;
    std::shared_ptr<AssetBundle> bundle_;
    std::shared_ptr<BundleDownloadOperation> download_;
    std::string error_;
    bool retried_ = false;
};

}  // namespace engine
