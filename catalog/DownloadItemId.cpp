/*
 * Tests whether an item id can serve as a file name, and logs refused ids in escaped form so that
 * control bytes cannot break the log line.
 */
#include "catalog/DownloadItemId.h"

#include <fmt/format.h>

#include "platform/engine/Debug.h"

bool DownloadItemId::IsSafeFileName(std::string_view id) {
    if (id.empty() || id.size() > kMaxLength) return false;
    if (id.find("..") != std::string_view::npos) return false;
    for (char c : id) {
        // Without the cast, a signed char would make UTF-8 bytes such as 0xC3 negative, hence
        // below 0x20 and refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    // Two dots were refused above, even inside a name like "a..b".
    return id != ".";
}

std::string DownloadItemId::Printable(std::string_view id) {
    std::string out;
    // The limit counts input bytes; escaping can lengthen the result, as a newline becomes the
    // four characters \x0A.
    for (char c : id.substr(0, kMaxLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += fmt::format("\\x{:02X}", byte);
        else
            out += c;
    }
    if (id.size() > kMaxLength) out += "...";
    return out;
}

bool DownloadItemId::CheckSafe(std::string_view id, std::string_view owner) {
    if (IsSafeFileName(id)) return true;
    engine::Debug::LogError(
        fmt::format("{}: refused the item id \"{}\": it cannot be used as a file name", owner, Printable(id)));
    return false;
}
