#pragma once
// DownloadItemId: the check that an item id from the server can name a file. Item ids become file names
// ("Video/<id>.mp4", "Audio/<id>.mp3", "Images/<id>.png") and preference keys, so an id that could climb
// out of its folder or that no file system takes must never reach a path.
//
// - An id is safe when it is not empty, is at most kMaxLength bytes, is not "." or "..", holds no "..",
//   and has no path separator ('/', '\\'), drive mark (':') or control character (below 0x20, and 0x7F).
// - Refuse() logs one error line naming the caller and the refused id (control characters escaped) and
//   answers false for an unsafe id; true otherwise. Callers stop there: nothing is registered or written.
// - Pure functions; any thread.
#include <string>
#include <string_view>

class DownloadItemId {
public:
    DownloadItemId() = delete;

    static constexpr std::size_t kMaxLength = 200;

    static bool IsSafeFileName(std::string_view id);
    // True for a safe id; false, with one error line from `owner`, for an unsafe one.
    static bool CheckSafe(std::string_view id, std::string_view owner);
    // The id with control characters written as \xNN, for log lines.
    static std::string Printable(std::string_view id);
};
