#include "backend/ShiftDownloadModule.h"

#include <string_view>

#include <fmt/format.h>

#include "platform/engine/CultureInfo.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

engine::Result<bool> ShiftDownloadModule::ParseStatus() const {
    std::string_view text = status;
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return engine::Error(fmt::format("ShiftDownloadModule: status '{}' is neither true nor false", status));
}

engine::Result<int> ShiftDownloadModule::ParseDownloadLimit() const {
    int limit = 0;
    if (!engine::TryParseInt(downloadLimit, limit, engine::CultureInfo::InvariantCulture()))
        return engine::Error(fmt::format("ShiftDownloadModule: downloadLimit '{}' is not an integer", downloadLimit));
    return limit;
}
