/*
 * Reports byte counts from the web request while one is held and from the stored final count
 * otherwise, and derives a readable name for messages.
 */
#include "platform/services/BundleDownloadOperation.h"

#include "platform/net/WebRequest.h"

namespace engine {

std::uint64_t BundleDownloadOperation::downloadedBytes() const {
    return webRequest_ ? webRequest_->downloadedBytes() : finalBytes_;
}

std::uint64_t BundleDownloadOperation::totalBytes() const {
    if (request_.size > 0) return static_cast<std::uint64_t>(request_.size);
    if (!webRequest_) return finalBytes_;
    // Without an announced size, the server's Content-Length (what downloadProgress is made of).
    const float progress = webRequest_->downloadProgress();
    if (progress <= 0.0f) return 0;
    // Bytes received divided by the fraction done gives the whole: 250 bytes at 0.25 yields 1000.
    // Adding 0.5 rounds to the nearest byte, and the check above keeps the divisor positive.
    return static_cast<std::uint64_t>(static_cast<double>(webRequest_->downloadedBytes()) / progress + 0.5);
}

std::string BundleDownloadOperation::DisplayName() const {
    if (!request_.name.empty()) return request_.name;
    std::string path = request_.url.substr(0, request_.url.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.pop_back();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine
