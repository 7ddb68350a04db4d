/*
 * Turns dotted text into a version and back. Parse takes the parts from left to right in one pass
 * and returns an error at the first rule broken, so a version is built only from parts that
 * passed. ToString writes numbers, not the original text: "01.2" comes back as "1.2".
 */
#include "backend/DottedVersion.h"

#include <cstdint>
#include <vector>

#include <fmt/format.h>

engine::Result<DottedVersion> DottedVersion::Parse(std::string_view text) {
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        if (part.empty()) return engine::Error(fmt::format("'{}' is not a version: empty part", text));
        std::int64_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return engine::Error(fmt::format("'{}' is not a version: '{}' is not a number", text, part));
            value = value * 10 + (c - '0');
            // Checked after each digit, so the 64-bit value cannot overflow however long the part
            // is: 2147483647 passes, 2147483648 fails.
            if (value > INT32_MAX)
                return engine::Error(fmt::format("'{}' is not a version: '{}' is too large", text, part));
        }
        parts.push_back(static_cast<std::int32_t>(value));
        if (parts.size() > 4) return engine::Error(fmt::format("'{}' is not a version: more than four parts", text));
        if (dot == std::string_view::npos) break;
        // For "1." start now equals the text's length, so the next part is empty and fails.
        start = dot + 1;
    }
    if (parts.size() < 2) return engine::Error(fmt::format("'{}' is not a version: it needs at least two parts", text));
    DottedVersion version(parts[0], parts[1]);
    if (parts.size() > 2) version.Build = parts[2];
    if (parts.size() > 3) version.Revision = parts[3];
    return version;
}

std::string DottedVersion::ToString() const {
    std::string text = fmt::format("{}.{}", Major, Minor);
    if (Build != kMissing) {
        text += fmt::format(".{}", Build);
        if (Revision != kMissing) text += fmt::format(".{}", Revision);
    }
    return text;
}
