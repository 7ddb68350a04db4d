/*
 * Streams a response body into a temporary file beside the target and renames it over the target
 * on success. Begin opens a fresh temporary, ReceiveData appends to it and Close flushes it to
 * disk. Close returns nothing, so writeFailed_ carries its errors to OnSuccess, which then refuses
 * to rename. OnFailure, or the destructor of a handler that has not succeeded, removes the
 * temporary.
 */
#include "platform/net/DownloadHandlerFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <unistd.h>

namespace engine {

namespace {
std::atomic<std::uint64_t> temporaryCounter{0};
}  // namespace

DownloadHandlerFile::DownloadHandlerFile(std::filesystem::path target) : target_(std::move(target)) {
    // Hidden, unique per handler and process, in the target's folder (the rename must not cross devices).
    temporary_ = target_.parent_path() / fmt::format(".{}.{}-{}.part", target_.filename().string(),
                                                     static_cast<long>(::getpid()), temporaryCounter.fetch_add(1) + 1);
}

DownloadHandlerFile::~DownloadHandlerFile() {
    Close();
    if (!succeeded_) RemoveTemporary();
}

Status DownloadHandlerFile::Begin(std::int64_t contentLength) {
    (void)contentLength;
    bytes_.clear();
    // On a retry the previous attempt's file may still be open. Close can set writeFailed_, so it
    // has to run before the flag is reset below.
    Close();
    written_ = 0;
    writeFailed_ = false;
    std::error_code ec;
    if (!target_.parent_path().empty()) std::filesystem::create_directories(target_.parent_path(), ec);
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) {
        writeFailed_ = true;
        return Error(fmt::format("DownloadHandlerFile: cannot write '{}': {}", target_.string(), std::strerror(errno)));
    }
    return Ok();
}

Status DownloadHandlerFile::ReceiveData(std::span<const std::uint8_t> bytes) {
    if (!file_) return Error(fmt::format("DownloadHandlerFile: '{}' is not open for writing", target_.string()));
    // Keep the start of the body in memory too, so an error page can be read after a ProtocolError.
    if (bytes_.size() < kErrorBodyLimit) {
        // With the buffer 4 KiB short of the limit, a 10 KiB piece adds 4 KiB here, while all 10
        // KiB go to the file.
        std::size_t keep = std::min(bytes.size(), kErrorBodyLimit - bytes_.size());
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        writeFailed_ = true;
        return Error(fmt::format("DownloadHandlerFile: cannot write '{}': {}", target_.string(), std::strerror(errno)));
    }
    written_ += bytes.size();
    return Ok();
}

void DownloadHandlerFile::Close() {
    if (!file_) return;
    // fflush hands the stdio buffer to the kernel and fsync pushes it to disk, so the order
    // matters.
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    // fclose stands left of && so that it runs even after a failed flush; otherwise the stream
    // would leak.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) writeFailed_ = true;
}

Status DownloadHandlerFile::OnSuccess() {
    Close();
    if (writeFailed_) return Error(fmt::format("DownloadHandlerFile: writing '{}' failed", target_.string()));
    std::error_code ec;
    if (!std::filesystem::exists(temporary_, ec)) {
        // Nothing was received at all (no Begin): the content is an empty file.
        if (std::FILE* f = std::fopen(temporary_.c_str(), "wb")) std::fclose(f);
    }
    // Replaces an existing target in one step. If the empty file above could not be created, the
    // error surfaces here.
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) {
        RemoveTemporary();
        return Error(
            fmt::format("DownloadHandlerFile: cannot move the download to '{}': {}", target_.string(), ec.message()));
    }
    succeeded_ = true;
    bytes_.clear();
    return Ok();
}

void DownloadHandlerFile::OnFailure() {
    Close();
    RemoveTemporary();
}

void DownloadHandlerFile::RemoveTemporary() {
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
}

}  // namespace engine
