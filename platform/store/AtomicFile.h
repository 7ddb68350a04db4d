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
// - Part of platform_store, which links no other platform library; it returns errors and never logs.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Result.h"

namespace engine {

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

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
