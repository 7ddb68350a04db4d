/*
 * Joins downloaded parts, held in files or in memory, into one target file on a worker thread.
 * Start launches the worker, which runs Join, stores its Status, raises ended_ and then calls
 * poke. Join checks the lengths first, then either renames a lone part file or writes the parts in
 * order to a temporary file, flushes it and renames it over the target. A failure before the
 * rename leaves the target's old content alone. The abort flag is read between blocks and before
 * each rename.
 */
#include "platform/net/ChunkedDownloadJoin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/RealTimePacing.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace {

// How much is copied between two looks at the abort flag.
constexpr std::int64_t kBlockBytes = 8 * 1024 * 1024;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Closes its descriptor on leaving scope, which covers the many early error returns. It accepts
// the negative result of a failed open, and copying is barred because two owners would close the
// same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Copies `length` bytes from `in` (at its current offset) to `out`. The kernel copies when it can.
Status CopyBytes(int in, TemporaryFile& out, std::int64_t length, const std::filesystem::path& from,
                 const std::atomic<bool>& aborted) {
    // Once the kernel refuses, the rest of this part goes through read and write. The null offsets
    // below make copy_file_range advance the descriptors' own positions, so the fallback carries
    // on where the kernel stopped.
    bool kernelCopy = true;
    std::vector<char> buffer;
    while (length > 0) {
        if (aborted.load()) return Error("the join was stopped");
        std::int64_t block = std::min(length, kBlockBytes);
        ssize_t n = -1;
        if (kernelCopy) {
            n = ::copy_file_range(in, nullptr, out.Fd(), nullptr, static_cast<std::size_t>(block), 0);
            // These errors mean the kernel cannot copy between this pair of files; `length` is
            // unchanged, so the same block is tried again by hand.
            if (n < 0 &&
                (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)) {
                kernelCopy = false;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
        } else {
            if (buffer.empty()) buffer.resize(1024 * 1024);
            n = ::read(in, buffer.data(), std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(block)));
            if (n < 0 && errno == EINTR) continue;
            if (n > 0 && !out.WriteAll(buffer.data(), static_cast<std::size_t>(n)))
                return Error(fmt::format("cannot write the joined file: {}", ErrnoText(errno)));
        }
        if (n < 0) return Error(fmt::format("cannot copy {}: {}", from.string(), ErrnoText(errno)));
        // The block is never empty here, so zero means end of file: the part shrank after its
        // length was checked. Going on would loop forever.
        if (n == 0) return Error(fmt::format("{} ended {} bytes early", from.string(), length));
        // Either call may copy less than asked, so the count it returned is subtracted. A full 20
        // MiB kernel copy takes blocks of 8, 8 and 4.
        length -= n;
    }
    return Ok();
}

// Flushes the directory entry so that a finished rename survives a power loss. Errors are ignored,
// since the file is already in place by then; an empty folder means the current one.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::unique_ptr<ChunkedDownloadJoin> ChunkedDownloadJoin::Start(std::vector<Part> parts, std::filesystem::path target,
                                                                std::int64_t expectedTotal,
                                                                std::function<void()> poke) {
    std::unique_ptr<ChunkedDownloadJoin> join(new ChunkedDownloadJoin());
    // The worker uses this raw pointer; it stays valid because the destructor waits for the thread
    // before the members go.
    ChunkedDownloadJoin* self = join.get();
    // Begun before the thread exists and ended by the worker, so the pair spans the whole join.
    RealTimePacing::Begin();
    self->worker_ = std::thread(
        [self, parts = std::move(parts), target = std::move(target), expectedTotal, poke = std::move(poke)] {
            self->result_ = Join(parts, target, expectedTotal, self->aborted_);
            RealTimePacing::End();
            // The release store comes after result_ is written, so a thread that sees the flag
            // with an acquire load also sees the result. The poke follows on the worker thread,
            // possibly before Start has returned.
            self->ended_.store(true, std::memory_order_release);
            if (poke) poke();
        });
    return join;
}

ChunkedDownloadJoin::~ChunkedDownloadJoin() {
    // Set before waiting, so a copy in progress stops at its next look at the flag instead of
    // running to the end.
    aborted_.store(true);
    if (worker_.joinable()) worker_.join();
}

Status ChunkedDownloadJoin::Join(const std::vector<Part>& parts, const std::filesystem::path& target,
                                 std::int64_t expectedTotal, const std::atomic<bool>& aborted) {
    std::int64_t sum = 0;
    // All parts are checked before anything is written, so a wrong length costs no copying.
    for (const Part& part : parts) {
        if (!part.inMemory) {
            struct stat info {};
            if (::stat(part.fileName.c_str(), &info) != 0)
                return Error(fmt::format("cannot read the part {}: {}", part.fileName.string(), ErrnoText(errno)));
            if (info.st_size != part.length)
                return Error(fmt::format("the part {} holds {} bytes, not {}", part.fileName.string(),
                                         static_cast<std::int64_t>(info.st_size), part.length));
        } else if (static_cast<std::int64_t>(part.data.size()) != part.length) {
            return Error(fmt::format("a part in memory holds {} bytes, not {}", part.data.size(), part.length));
        }
        sum += part.length;
    }
    // A negative total means the length was not announced, and this comparison is skipped.
    if (expectedTotal >= 0 && sum != expectedTotal)
        return Error(fmt::format("the parts hold {} bytes but the server announced {}", sum, expectedTotal));

    const std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    // The error is not looked at here; if the folder is still missing, the rename or the temporary
    // file below fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    // A lone part file: flush it and rename it into place, no copy. Another file system needs the copy.
    if (parts.size() == 1 && !parts[0].inMemory) {
        const std::filesystem::path& from = parts[0].fileName;
        Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
        if (in.fd() < 0) return Error(fmt::format("cannot open the part {}: {}", from.string(), ErrnoText(errno)));
        // The bytes must reach the disk before the new name does, or a crash could leave the
        // target incomplete.
        if (::fsync(in.fd()) != 0)
            return Error(fmt::format("cannot flush the part {}: {}", from.string(), ErrnoText(errno)));
        if (aborted.load()) return Error("the join was stopped");
        if (::rename(from.c_str(), target.c_str()) == 0) {
            SyncFolder(folder);
            return Ok();
        }
        // EXDEV, a part on another file system, falls through to the copy below. Any other error
        // ends the join.
        if (errno != EXDEV)
            return Error(fmt::format("cannot move the part to {}: {}", target.string(), ErrnoText(errno)));
    }

    // Beside the target means on its file system, so the last rename can replace it in one step.
    // Unlike the lone rename above, this path leaves the part files where they are.
    Result<TemporaryFile> created = TemporaryFile::CreateBeside(target, 0644);
    if (!created)
        return Error(fmt::format("cannot create a temporary file beside {}: {}", target.string(), created.error()));
    TemporaryFile& temporary = *created;

    for (const Part& part : parts) {
        if (aborted.load()) return Error("the join was stopped");
        if (part.inMemory) {
            if (!temporary.WriteAll(part.data.data(), part.data.size()))
                return Error(fmt::format("cannot write the joined file: {}", ErrnoText(errno)));
            continue;
        }
        Descriptor in(::open(part.fileName.c_str(), O_RDONLY | O_CLOEXEC));
        if (in.fd() < 0)
            return Error(fmt::format("cannot open the part {}: {}", part.fileName.string(), ErrnoText(errno)));
        if (Status copied = CopyBytes(in.fd(), temporary, part.length, part.fileName, aborted); !copied) return copied;
    }

    // The joined length is what the caller reports; check the file itself, not the arithmetic.
    struct stat info {};
    if (::fstat(temporary.Fd(), &info) != 0)
        return Error(fmt::format("cannot read back the joined file: {}", ErrnoText(errno)));
    if (info.st_size != sum || (expectedTotal >= 0 && info.st_size != expectedTotal))
        return Error(fmt::format("the joined file holds {} bytes but the server announced {}",
                                 static_cast<std::int64_t>(info.st_size), expectedTotal >= 0 ? expectedTotal : sum));
    if (::fsync(temporary.Fd()) != 0) return Error(fmt::format("cannot flush the joined file: {}", ErrnoText(errno)));
    // Closed before the rename, so an error reported as late as the close still keeps the file
    // from becoming the target. The code comes from the return value, not errno.
    if (int error = temporary.Close(); error != 0)
        return Error(fmt::format("cannot close the joined file: {}", ErrnoText(error)));
    if (aborted.load()) return Error("the join was stopped");
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0)
        return Error(fmt::format("cannot move the joined file to {}: {}", target.string(), ErrnoText(errno)));
    // Called after the rename, when the temporary path no longer names the file.
    temporary.Release();
    SyncFolder(folder);
    return Ok();
}

}  // namespace engine
