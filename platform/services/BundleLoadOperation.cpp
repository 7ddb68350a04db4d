/*
 * Forwards both byte counts to the download this load waits on, and reports 0 while there is none.
 */
#include "platform/services/BundleLoadOperation.h"

#include "platform/services/BundleDownloadOperation.h"

namespace engine {

std::uint64_t BundleLoadOperation::downloadedBytes() const { return download_ ? download_->downloadedBytes() : 0; }

std::uint64_t BundleLoadOperation::totalBytes() const { return download_ ? download_->totalBytes() : 0; }

}  // namespace engine
