#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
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

constexpr std::string_view kTemporaryMarker = ".tmp-";

// A run of 1 to `maxDigits` decimal digits, as a number.
bool ReadDigits(std::string_view text, std::size_t maxDigits, std::uint64_t& out) {
    if (text.empty() || text.size() > maxDigits) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// The writer's pid when `name` is exactly a temporary's name (".<file name>.tmp-<pid>-<counter>").
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    const std::size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker < 2) return std::nullopt;  // the file name is not empty
    const std::string_view numbers = name.substr(marker + kTemporaryMarker.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::uint64_t pid = 0;
    std::uint64_t counter = 0;
    if (!ReadDigits(numbers.substr(0, dash), 10, pid) || !ReadDigits(numbers.substr(dash + 1), 10, counter))
        return std::nullopt;
    if (pid == 0 || pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) ||
        counter > std::numeric_limits<unsigned>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

// NOTE: a pid the system reuses for an unrelated process reads as alive, so such a file waits for a later
// start; keeping a stale file is harmless, removing a live write's would fail that write.
bool IsRunning(pid_t pid) {
    if (pid == ::getpid()) return true;
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

void RemoveStaleIn(const std::filesystem::path& folder, int levelsLeft, std::vector<std::filesystem::path>& removed) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::filesystem::file_status status = entry.symlink_status(ec);
        if (ec) continue;
        if (std::filesystem::is_directory(status)) {
            if (levelsLeft > 0) RemoveStaleIn(entry.path(), levelsLeft - 1, removed);
            continue;
        }
        if (!std::filesystem::is_regular_file(status)) continue;
        const std::optional<pid_t> writer = TemporaryWriter(entry.path().filename().native());
        if (!writer || IsRunning(*writer)) continue;
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(entry.path());
    }
}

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
        temporary = folder / fmt::format(".{}{}{}-{}", path.filename().string(), kTemporaryMarker, ::getpid(),
                                         temporaryCounter++);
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

std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& folder, int subfolderLevels) {
    std::vector<std::filesystem::path> removed;
    RemoveStaleIn(folder, subfolderLevels, removed);
    return removed;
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
