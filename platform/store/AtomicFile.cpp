#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Closes the descriptor and removes the temporary unless Release() was called: every early return
// below leaves no temporary behind.
class TemporaryFile {
public:
    TemporaryFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!released_) ::unlink(path_.c_str());
    }
    int Fd() const { return fd_; }
    // Closes the descriptor and reports close's errno (0 on success).
    int Close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void Release() { released_ = true; }

private:
    int fd_;
    std::filesystem::path path_;
    bool released_ = false;
};

std::atomic<unsigned> temporaryCounter{0};

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    if (path.empty() || !path.has_filename()) return Error(fmt::format("cannot write '{}': not a file path", path.string()));

    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error(fmt::format("cannot write '{}': cannot create folder '{}': {}", path.string(), folder.string(), ec.message()));

    // O_EXCL: never write into a file someone else (or a killed earlier process with a reused pid)
    // left behind; pick the next name instead.
    int fd = -1;
    std::filesystem::path temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(), temporaryCounter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return Error(fmt::format("cannot write '{}': cannot create temporary '{}': {}", path.string(), temporary.string(),
                                     ErrnoText(errno)));
        }
    }
    if (fd < 0) return Error(fmt::format("cannot write '{}': no free temporary file name", path.string()));
    TemporaryFile file(fd, temporary);

    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) (void)::fchmod(fd, existing.st_mode & 07777);

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Error(fmt::format("cannot write '{}': {}", path.string(), ErrnoText(errno)));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) return Error(fmt::format("cannot write '{}': flush failed: {}", path.string(), ErrnoText(errno)));
    if (int error = file.Close(); error != 0) return Error(fmt::format("cannot write '{}': {}", path.string(), ErrnoText(error)));

    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return Error(fmt::format("cannot replace '{}': {}", path.string(), ErrnoText(errno)));
    file.Release();

    // Make the rename itself durable. The new content is already in place at this point, so a
    // failure here is reported as such; filesystems that cannot flush a folder are not an error.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        int result = ::fsync(folderFd);
        int error = errno;
        ::close(folderFd);
        if (result != 0 && error != EINVAL && error != ENOTSUP && error != EROFS)
            return Error(fmt::format("wrote '{}' but could not flush its folder: {}", path.string(), ErrnoText(error)));
    }
    return Ok();
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Error(fmt::format("cannot read '{}': {}", path.string(), ErrnoText(errno)));

    std::string content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));

    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return Error(fmt::format("cannot read '{}': {}", path.string(), ErrnoText(error)));
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace engine
