/*
 * Keeps the latest version names seen in a stream of response header lines: Header compares a line
 * with two header names and stores the trimmed value, and Value chooses between the two stored
 * texts when asked.
 */
#include "platform/net/ResumeValidator.h"

#include <cctype>

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The value of "Name: value" when the line's name is `name` (any letter case).
bool HeaderValue(std::string_view line, std::string_view name, std::string_view& value) {
    // The strict size test keeps line[name.size()] in range, and the colon must follow the name
    // directly, so a longer name with the same beginning does not match.
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    value = Trim(line.substr(name.size() + 1));
    return true;
}

}  // namespace

void ResumeValidator::Header(std::string_view line) {
    if (line.size() >= 5 && (line.substr(0, 5) == "HTTP/" || line.substr(0, 5) == "http/")) {
        etag_.clear();
        lastModified_.clear();
        return;
    }
    std::string_view value;
    if (HeaderValue(line, "ETag", value)) {
        // The value is a view into the caller's line, so it is copied here; a repeated header
        // replaces the earlier one.
        etag_ = std::string(value);
    } else if (HeaderValue(line, "Last-Modified", value)) {
        lastModified_ = std::string(value);
    }
}

std::string ResumeValidator::Value() const {
    const bool weak = etag_.size() >= 2 && (etag_[0] == 'W' || etag_[0] == 'w') && etag_[1] == '/';
    if (!etag_.empty() && !weak) return etag_;
    return lastModified_;
}

}  // namespace engine
