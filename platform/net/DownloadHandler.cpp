/*
 * Gathers a response body in memory and settles it once. Begin and ReceiveData fill bytes_; Finish
 * then sets done_ and runs a subclass hook, after which data() and text() show the bytes.
 */
#include "platform/net/DownloadHandler.h"

#include <algorithm>

namespace engine {

namespace {
// Reserving for a claimed length is a hint; a lying server must not make us allocate gigabytes up front.
constexpr std::int64_t kMaxReserve = 16 * 1024 * 1024;
}  // namespace

DownloadHandler::~DownloadHandler() = default;

std::span<const std::uint8_t> DownloadHandler::data() const {
    if (!done_) return {};
    return bytes_;
}

std::string DownloadHandler::text() const {
    auto bytes = data();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Status DownloadHandler::Begin(std::int64_t contentLength) {
    bytes_.clear();
    if (contentLength > 0) bytes_.reserve(static_cast<std::size_t>(std::min(contentLength, kMaxReserve)));
    return Ok();
}

Status DownloadHandler::ReceiveData(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return Ok();
}

Status DownloadHandler::Finish(bool success) {
    if (done_) return Ok();
    done_ = true;
    if (!success) {
        OnFailure();
        return Ok();
    }
    // A failed OnSuccess is followed by OnFailure as well, so a subclass must cope with clean-up
    // after a half-done OnSuccess. A repeated Finish returns Ok, not this error.
    Status made = OnSuccess();
    if (!made) {
        error_ = made.error();
        OnFailure();
    }
    return made;
}

}  // namespace engine
