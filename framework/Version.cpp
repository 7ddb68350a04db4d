/*
 * Reads three-part version texts into numbers, prints them and ranks them. One shared parser does
 * the reading and hands back a version, an error kind and a message; the string constructor turns
 * the error into an exception, while Parse turns it into a Result. The app's own version goes
 * through Parse as well, so a bad build version ends in a log line and 0.0.0.
 */
#include "framework/Version.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace Zorla {

namespace {

// Blanks a number may carry on either side: tab, line feed, vertical tab, form feed, carriage return, space.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

enum class PartError { None, NotAnInteger, TooLarge };

// One part as a decimal 32-bit integer with optional blanks around it and an optional sign.
PartError ParsePart(std::string_view text, std::int32_t& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    // One sign at most is taken, and blanks after it are not skipped, so "+-5" and "- 5" both fail
    // at the digit check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches an empty or blank part as well as a lone sign.
    if (text.empty()) return PartError::NotAnInteger;
    std::int64_t value = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9') return PartError::NotAnInteger;
        // Past the limit the sum stops growing, so it cannot overflow 64 bits, but the scan goes
        // on: "99999999999x" is reported as not an integer, not as too large.
        if (!tooLarge) {
            value = value * 10 + (c - '0');
            // The limit is one above INT32_MAX because the sign is applied later: 2147483648 is
            // too large, -2147483648 fits.
            if (value > static_cast<std::int64_t>(INT32_MAX) + 1) tooLarge = true;
        }
    }
    if (negative) value = -value;
    if (tooLarge || value > INT32_MAX || value < INT32_MIN) return PartError::TooLarge;
    out = static_cast<std::int32_t>(value);
    return PartError::None;
}

struct Parsed {
    Version version;
    PartError error = PartError::None;
    std::string message;
};

Parsed ParseText(std::string_view text) {
    Parsed parsed;
    std::int32_t* parts[] = {&parsed.version.Major, &parsed.version.Minor, &parsed.version.Build};
    std::size_t start = 0;
    for (int index = 0; index < 3; ++index) {
        const std::size_t dot = text.find('.', start);
        // "1." leaves start at the end of the text, giving an empty second part that fails; in
        // "1.2.3." the loop ends before anything after the last dot is looked at.
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        parsed.error = ParsePart(part, *parts[index]);
        if (parsed.error != PartError::None) {
            parsed.message = fmt::format("'{}' is not a version: part {} ('{}') is {}", text, index + 1, part,
                                         parsed.error == PartError::TooLarge ? "too large" : "not an integer");
            return parsed;
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parsed;
}

}  // namespace

Version::Version(std::int32_t major, std::int32_t minor, std::int32_t build)
    : Major(major), Minor(minor), Build(build) {}

Version::Version(std::string_view text) {
    Parsed parsed = ParseText(text);
    if (parsed.error == PartError::TooLarge) throw std::out_of_range(parsed.message);
    if (parsed.error != PartError::None) throw std::invalid_argument(parsed.message);
    *this = parsed.version;
}

engine::Result<Version> Version::Parse(std::string_view text) {
    Parsed parsed = ParseText(text);
    if (parsed.error != PartError::None) return engine::Error(std::move(parsed.message));
    return parsed.version;
}

std::string Version::VersionString() const { return fmt::format("{}.{}.{}", Major, Minor, Build); }

int Version::Comparison(const Version& first, const Version& second) {
    // Compares instead of subtracting, which could overflow for parts of opposite sign.
    if (first.Major != second.Major) return first.Major > second.Major ? 1 : -1;
    if (first.Minor != second.Minor) return first.Minor > second.Minor ? 1 : -1;
    if (first.Build != second.Build) return first.Build > second.Build ? 1 : -1;
    return 0;
}

Version Version::EngineCurrentVersion() {
    auto parsed = Parse(engine::Application::Version());
    if (!parsed.ok()) {
        engine::Debug::LogError("Version: the app's build version " + parsed.error() + "; using 0.0.0");
        return Version();
    }
    return *parsed;
}

}  // namespace Zorla
