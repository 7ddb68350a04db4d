/*
 * Replaces whole files through a temporary beside the target, and reads them back whole. Both
 * write overloads meet in WriteThroughTemporary, which creates, fills, flushes and closes a
 * TemporaryFile, then renames it; an early return leaves the cleanup to that object's destructor.
 * The name pattern built by CreateBeside is parsed again by TemporaryWriter when stale files are
 * cleared, so the two must change together. The only shared state is an atomic name counter.
 */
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
#include <utility>

#include <fmt/format.h>

namespace engine {

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Atomic because writers on several threads draw from it; together with the pid it keeps their
// temporary names apart.
std::atomic<unsigned> temporaryCounter{0};

constexpr std::string_view kTemporaryMarker = ".tmp-";

// A run of 1 to `maxDigits` decimal digits, as a number.
bool ReadDigits(std::string_view text, std::size_t maxDigits, std::uint64_t& out) {
    // The length limit also prevents overflow: callers pass 10 digits, and 9999999999 fits easily
    // in 64 bits. On false, out may hold a partial number.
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
    // Being strict here protects the user's files, since a match makes a file a candidate for
    // deletion. For ".library.db.tmp-4312-7" the marker is at 11, the numbers are "4312-7" and the
    // result is 4312.
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    // Searching from the end lets the target's own name contain the marker.
    const std::size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker < 2) return std::nullopt;  // the file name is not empty
    const std::string_view numbers = name.substr(marker + kTemporaryMarker.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::uint64_t pid = 0;
    std::uint64_t counter = 0;
    if (!ReadDigits(numbers.substr(0, dash), 10, pid) || !ReadDigits(numbers.substr(dash + 1), 10, counter))
        return std::nullopt;
    // Zero must not pass, because kill with pid 0 addresses the caller's process group rather than
    // one process. The upper bounds keep the narrowing cast exact and the counter within the type
    // that produced it.
    if (pid == 0 || pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) ||
        counter > std::numeric_limits<unsigned>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

// NOTE: a pid the system reuses for an unrelated process reads as alive, so such a file waits for a later
// start; keeping a stale file is harmless, removing a live write's would fail that write.
bool IsRunning(pid_t pid) {
    if (pid == ::getpid()) return true;
    // Signal 0 delivers nothing and only checks the target. A failure other than ESRCH, such as
    // EPERM for another user's process, counts as running, so the file is kept.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// With levelsLeft 0 only this folder is scanned; with 1 its direct subfolders are too. Paths
// removed at every depth go into the same list.
void RemoveStaleIn(const std::filesystem::path& folder, int levelsLeft, std::vector<std::filesystem::path>& removed) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        // The entry itself is examined, not what it links to, so a link to a folder is neither
        // entered nor removed.
        const std::filesystem::file_status status = entry.symlink_status(ec);
        if (ec) continue;
        if (std::filesystem::is_directory(status)) {
            if (levelsLeft > 0) RemoveStaleIn(entry.path(), levelsLeft - 1, removed);
            continue;
        }
        if (!std::filesystem::is_regular_file(status)) continue;
        const std::optional<pid_t> writer = TemporaryWriter(entry.path().filename().native());
        if (!writer || IsRunning(*writer)) continue;
        // Only successful removals are listed; a file that vanished meanwhile or cannot be removed
        // is passed over.
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(entry.path());
    }
}

}  // namespace

Result<TemporaryFile> TemporaryFile::CreateBeside(const std::filesystem::path& target, mode_t mode) {
    std::filesystem::path folder = target.parent_path();
    // A bare file name has no parent path, so the current folder is used. The temporary has to
    // share the target's folder because rename cannot cross filesystems.
    if (folder.empty()) folder = ".";
    // O_EXCL: never write into a file someone else (or a killed earlier process with a reused pid)
    // left behind; pick the next name instead.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt takes a new counter value: for target "library.db", pid 4312 and counters 0
        // and 1, the names are ".library.db.tmp-4312-0" and then ".library.db.tmp-4312-1".
        std::filesystem::path temporary = folder / fmt::format(".{}{}{}-{}", target.filename().string(),
                                                               kTemporaryMarker, ::getpid(), temporaryCounter++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return TemporaryFile(fd, std::move(temporary));
        // Only a taken name is worth another attempt; other errors, such as a missing folder, are
        // returned at once.
        if (errno != EEXIST)
            return Error(fmt::format("cannot create temporary '{}': {}", temporary.string(), ErrnoText(errno)));
    }
    return Error("no free temporary file name");
}

// The source is left with no descriptor and marked released, so its destructor neither closes nor
// unlinks what the new object now owns.
TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      released_(std::exchange(other.released_, true)) {}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!released_) ::unlink(path_.c_str());
}

bool TemporaryFile::WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        // A write may accept fewer bytes than asked: if 6 of 10 are taken, the pointer moves on by
        // 6 and the loop goes round for the remaining 4.
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

int TemporaryFile::Close() {
    const int result = ::close(fd_);
    // Cleared even when close failed, so the destructor cannot close the same number again after
    // another thread has been given it.
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

namespace {

// `mode` absent: the temporary takes the existing target's permission bits.
Status WriteThroughTemporary(const std::filesystem::path& path, std::string_view bytes, std::optional<mode_t> mode) {
    // A path ending in a slash, such as "data/", has no file name and is refused before any folder
    // is created.
    if (path.empty() || !path.has_filename())
        return Error(fmt::format("cannot write '{}': not a file path", path.string()));

    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return Error(fmt::format("cannot write '{}': cannot create folder '{}': {}", path.string(), folder.string(),
                                 ec.message()));

    Result<TemporaryFile> created = TemporaryFile::CreateBeside(path, mode.value_or(0666));
    if (!created) return Error(fmt::format("cannot write '{}': {}", path.string(), created.error()));
    TemporaryFile& file = *created;

    // Permissions are settled before the first byte is written, so the content is not exposed
    // under the wider creation mode.
    if (mode) {
        (void)::fchmod(file.Fd(), *mode);  // exactly these bits, whatever the umask
    } else {
        struct stat existing {};
        // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640. A
        // missing target leaves the creation mode as it is.
        if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
            (void)::fchmod(file.Fd(), existing.st_mode & 07777);
    }

    if (!file.WriteAll(bytes.data(), bytes.size()))
        return Error(fmt::format("cannot write '{}': {}", path.string(), ErrnoText(errno)));
    // The content must reach the disk before the rename; otherwise a crash could leave the
    // target's name on a file whose data was not yet stored.
    if (::fsync(file.Fd()) != 0)
        return Error(fmt::format("cannot write '{}': flush failed: {}", path.string(), ErrnoText(errno)));
    // Some filesystems report a write error only at close, so this is checked while the old file
    // is still in place.
    if (int error = file.Close(); error != 0)
        return Error(fmt::format("cannot write '{}': {}", path.string(), ErrnoText(error)));

    if (::rename(file.Path().c_str(), path.c_str()) != 0)
        return Error(fmt::format("cannot replace '{}': {}", path.string(), ErrnoText(errno)));
    // The temporary name is gone after the rename, so the destructor must no longer unlink it.
    file.Release();

    // Make the rename itself durable. The new content is already in place at this point, so a
    // failure here is reported as such; filesystems that cannot flush a folder are not an error.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        int result = ::fsync(folderFd);
        // Saved before the close below, which may overwrite errno.
        int error = errno;
        ::close(folderFd);
        if (result != 0 && error != EINVAL && error != ENOTSUP && error != EROFS)
            return Error(fmt::format("wrote '{}' but could not flush its folder: {}", path.string(), ErrnoText(error)));
    }
    return Ok();
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    return WriteThroughTemporary(path, bytes, std::nullopt);
}

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    return WriteThroughTemporary(path, bytes, mode);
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
    // The size is only a hint to avoid regrowing the string. The loop reads until end of file, so
    // a file that grows, shrinks or reports size 0 is still read to its end.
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
    // With the error_code overload, a missing or unreachable path gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace engine
