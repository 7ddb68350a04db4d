#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// WriteFileAtomically writes the bytes to a fresh temporary file in the target's folder, flushes it
// to disk, renames it over the target and flushes the folder. A crash or kill at any moment
// therefore leaves either the old file or the new one, never a mix or a truncated file. On failure
// the temporary is removed, the old file is left as it was, and the error names the path and the
// system's reason.
//
// - The temporary is named ".<file name>.tmp-<pid>-<counter>" next to the target. A process killed
//   mid-write leaves such a file behind; it is harmless and never read, later writes pick a different
//   name, and RemoveStaleTemporaries (run at start-up) clears it away.
// - Missing parent folders are created.
// - When the target already exists its permission bits are kept.
// - Safe to call from any thread; two concurrent writers to the same path end with one writer's
//   complete bytes (the last rename wins).
// - WriteFileAtomically with a mode gives the new file exactly those permission bits, from the moment the
//   temporary is created: a private key is never readable by others, not even for an instant.
// - TemporaryFile is the piece the writes above are made of, for writers that fill the file their own
//   way (a join of downloaded parts copies with the kernel's help) and then rename it into place.
// - Part of platform_store, which links no other platform library; it returns errors and never logs.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

// A new file beside a target, named ".<file name>.tmp-<pid>-<counter>", that is closed and removed again
// when the object goes, unless Release() says it was renamed into place. Move-only.
class TemporaryFile {
public:
    // Creates the temporary in the target's folder (which must exist) with O_EXCL, taking the next name when
    // one is taken; `mode` applies from creation (the umask may narrow it). The error names the temporary
    // and the reason.
    static Result<TemporaryFile> CreateBeside(const std::filesystem::path& target, mode_t mode = 0666);

    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int Fd() const { return fd_; }
    const std::filesystem::path& Path() const { return path_; }
    // Writes every byte (retrying short writes); false with errno set on failure.
    bool WriteAll(const char* data, std::size_t size);
    // Closes the descriptor and reports close's errno (0 on success).
    int Close();
    // The file was renamed into place: keep it.
    void Release() { released_ = true; }

private:
    TemporaryFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::filesystem::path path_;
    bool released_ = false;
};

// Removes the temporaries that killed writes left in `folder` and in its subfolders down to
// `subfolderLevels` below it (symbolic links are not followed): regular files named exactly
// ".<file name>.tmp-<pid>-<counter>" whose process is gone. A temporary of this process, or of any process
// still running (another copy of the app on the same folder may be mid-write), is kept, and so is every
// other file. Returns the paths removed; a folder that cannot be read is skipped.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& folder, int subfolderLevels = 0);

// The whole content of a file; an error (with the path and reason) when it is missing or unreadable.
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

// True when path names a regular file (following symlinks). Never throws.
bool FileExists(const std::filesystem::path& path);

}  // namespace engine
