/*
 * Reads date-time texts by trying a chain of parsers and stopping at the first that succeeds.
 * Parse calls TryParse, which runs ParseSteps and then GeneralParse once more; ParseSteps tries
 * the general parse, then the exact patterns, and logs after each failure. The culture and the
 * kind of the result depend on the step that matched, so a new order of steps can change the value
 * read from a text such as "5/01/2023 13:00:00", whose month and day swap between cultures.
 */
#include "framework/QXDateTime.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/engine/CultureInfo.h"
#include "platform/engine/Debug.h"

using namespace engine;

namespace {

constexpr std::array<std::string_view, 7> kUsPatterns = {
    "M/dd/yyyy h:mm:ss tt", "MM/dd/yyyy h:mm:ss tt", "MM/dd/yyyy hh:mm:ss tt", "M/dd/yyyy H:mm:ss",
    "M/dd/yyyy HH:mm:ss",   "MM/dd/yyyy HH:mm:ss",   "MM/dd/yyyy H:mm:ss",
};
constexpr std::array<std::string_view, 7> kUsPatternsSwapped = {
    "M/dd/yyyy h:mm:ss tt", "MM/dd/yyyy hh:mm:ss tt", "MM/dd/yyyy h:mm:ss tt", "M/dd/yyyy H:mm:ss",
    "M/dd/yyyy HH:mm:ss",   "MM/dd/yyyy HH:mm:ss",    "MM/dd/yyyy H:mm:ss",
};

std::string NotRecognised(std::string_view str) {
    return fmt::format("String '{}' was not recognized as a valid DateTime.", str);
}

// The first pattern that fits decides; use result only when this returns true.
bool ParseAny(std::string_view str, const std::array<std::string_view, 7>& patterns, const CultureInfo& culture,
              DateTimeStyles styles, DateTime& result) {
    for (std::string_view pattern : patterns)
        if (DateTime::TryParseExact(str, pattern, culture, styles, result)) return true;
    return false;
}

void LogFailure(const char* prefix, std::string_view str) {
    Debug::Log(fmt::format("{}{} str= {}", prefix, NotRecognised(str), str));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // An empty a matches nothing, not even an empty b.
    if (a.empty() || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The general parse of steps 1 and 5. The engine's lenient parse reads an AM/PM designator only in
// cultures whose time pattern has one, so "5/01/2023 1:45:07 PM" fails in en-GB; old saves hold exactly
// such texts, so a trailing designator (the culture's or "AM"/"PM") is read here on a 1-12 hour.
bool GeneralParse(std::string_view str, const CultureInfo& culture, DateTime& result) {
    if (DateTime::TryParse(str, culture, result)) return true;
    std::string_view text = str;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // The designator must stand after a space: in "5/01/2023 1:45:07PM" the last word is
    // "1:45:07PM", which is no designator, so the text is refused.
    const std::size_t space = text.find_last_of(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view designator = text.substr(space + 1);
    const DateTimeFormatInfo& format = culture.DateTimeFormat();
    const bool am = EqualsIgnoreCase(designator, format.amDesignator) || EqualsIgnoreCase(designator, "AM");
    const bool pm = EqualsIgnoreCase(designator, format.pmDesignator) || EqualsIgnoreCase(designator, "PM");
    // The two are equal when the word is neither designator, or is both because the culture uses
    // one text for the two; either way the half of the day is unknown.
    if (am == pm) return false;
    DateTime withoutDesignator;
    if (!DateTime::TryParse(text.substr(0, space), culture, withoutDesignator)) return false;
    const int hour = withoutDesignator.Hour();
    // A 24-hour value beside a designator is refused, such as 13 PM or 0 AM.
    if (hour < 1 || hour > 12) return false;
    // 1 PM becomes 13 and 12 AM becomes 0, while 12 PM and 1 to 11 AM stay as read. With the hour
    // between 1 and 12, neither shift leaves the day.
    if (pm && hour < 12) withoutDesignator = withoutDesignator.AddHours(12);
    if (am && hour == 12) withoutDesignator = withoutDesignator.AddHours(-12);
    result = withoutDesignator;
    return true;
}

// Steps 1 to 4; the caller does step 5.
bool ParseSteps(std::string_view str, DateTime& result) {
    const CultureInfo& current = CultureInfo::CurrentCulture();
    if (GeneralParse(str, current, result)) return true;
    LogFailure("Parsing exception is ", str);
    if (ParseAny(str, kUsPatterns, CultureInfo::InvariantCulture(), DateTimeStyles::AssumeLocal, result)) {
        // Sets the kind only; the clock reading stays as parsed.
        result = DateTime::SpecifyKind(result, DateTimeKind::Local);
        return true;
    }
    LogFailure("Parsing second exception is ", str);
    if (ParseAny(str, kUsPatternsSwapped, current, DateTimeStyles::None, result)) return true;
    LogFailure("Parsing third exception is ", str);
    if (DateTime::TryParseExact(str, kUsPatterns[0], current, DateTimeStyles::None, result)) return true;
    LogFailure("Parsing fourth exception is ", str);
    return false;
}

}  // namespace

DateTime QXDateTime::Now() { return DateTime::Now(); }

DateTime QXDateTime::UtcNow() { return DateTime::UtcNow(); }

bool QXDateTime::TryParse(std::string_view str, DateTime& result) {
    if (ParseSteps(str, result)) return true;
    return GeneralParse(str, CultureInfo::CurrentCulture(), result);
}

DateTime QXDateTime::Parse(std::string_view str) {
    DateTime result;
    if (!TryParse(str, result)) throw std::invalid_argument(NotRecognised(str));
    return result;
}
