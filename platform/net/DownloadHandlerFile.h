#pragma once
// DownloadHandlerFile: writes the response body to a file, atomically.
//
// - The body goes to a temporary file next to the target (same folder, so the final rename cannot cross
//   file systems); only a successful request (transfer complete, HTTP status < 400) renames it over the
//   target. A failed, aborted, disposed or destroyed request removes the temporary file and leaves the
//   target as it was (absent, or the old file).
// - The target's folder is created when missing. A file that cannot be written makes the request a
//   DataProcessingError naming the path.
// - data()/text(): the error body after a ProtocolError (first 64 KiB); otherwise empty — read the file.
#include <atomic>
#include <cstdio>
#include <filesystem>

#include "platform/net/DownloadHandler.h"

namespace engine {

class DownloadHandlerFile final : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::filesystem::path target);
    ~DownloadHandlerFile() override;

    const std::filesystem::path& path() const { return target_; }
    // Bytes written to the file so far; readable from any thread while in flight.
    std::uint64_t writtenBytes() const { return written_.load(); }

    Status Begin(std::int64_t contentLength) override;
    Status ReceiveData(std::span<const std::uint8_t> bytes) override;
    void Close() override;

    static constexpr std::size_t kErrorBodyLimit = 64 * 1024;

protected:
    Status OnSuccess() override;
    void OnFailure() override;

private:
    void RemoveTemporary();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    std::atomic<std::uint64_t> written_{0};
    bool writeFailed_ = false;
    bool succeeded_ = false;
};

}  // namespace engine
