/*
 * Parses colours, date stamps and the text side of enum look-ups, throwing on malformed input. The
 * colour and date parsers first strip known decorations from a copy, then read fixed positions or
 * an exact pattern. The remaining helpers serve the ToEnum template: it trims, then either parses
 * a number or compares names, and takes its error texts from here.
 */
#include "framework/ExtensionMethods.h"

#include <fmt/format.h>

#include "platform/engine/CultureInfo.h"

using namespace engine;

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// part must not be empty, or the loop would never end. The search resumes at the cut, so a match
// formed across it is left: removing "0x" from "00xx" leaves "0x".
void RemoveAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two characters of colour text as one byte; white space around the digits is allowed.
int HexByte(std::string_view pair) {
    std::size_t begin = 0;
    std::size_t end = pair.size();
    while (begin < end && IsWhiteSpace(pair[begin])) ++begin;
    while (end > begin && IsWhiteSpace(pair[end - 1])) --end;
    if (begin == end) throw std::invalid_argument(fmt::format("'{}' is not a hexadecimal byte.", pair));
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const int digit = HexDigit(pair[i]);
        if (digit < 0) throw std::invalid_argument(fmt::format("'{}' is not a hexadecimal byte.", pair));
        // "7F" gives 7, then 7 * 16 + 15 = 127. A digit beside a blank counts alone, so " A" gives
        // 10.
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

Color ExtensionMethods::HexToColor(std::string_view hex) {
    std::string rest(hex);
    RemoveAll(rest, "0x");
    RemoveAll(rest, "#");
    if (rest.size() < 6)
        throw std::out_of_range(fmt::format("'{}' is too short for a colour: RRGGBB or RRGGBBAA expected.", hex));
    const std::string_view view(rest);
    const int r = HexByte(view.substr(0, 2));
    const int g = HexByte(view.substr(2, 2));
    const int b = HexByte(view.substr(4, 2));
    // Alpha is read only at exactly 8 characters; at any other length it is 255 and what follows
    // the sixth character is ignored. "FF8000" gives 255, 128, 0 and 255.
    const int a = view.size() == 8 ? HexByte(view.substr(6, 2)) : 255;
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

DateTime ExtensionMethods::Rfc3399ToDateTime(std::string_view rfc) {
    std::string text(rfc);
    RemoveAll(text, " Etc/GMT");
    DateTime result;
    if (!DateTime::TryParseExact(text, "yyyy-MM-dd HH:mm:ss", CultureInfo::InvariantCulture(), DateTimeStyles::None,
                                 result))
        throw std::invalid_argument(fmt::format("String '{}' was not recognized as a valid DateTime.", text));
    return result;
}

// Returns a view into the caller's text, nothing is copied.
std::string_view ExtensionMethods::Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool ExtensionMethods::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Compares byte by byte; the cast to unsigned char is needed because tolower is undefined for
    // negative values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// text must not be empty, since front() is read at once; ToEnum checks that first. original is
// used only in the error messages.
std::int64_t ExtensionMethods::ParseInteger(std::string_view text, std::string_view original) {
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits after it.
    if (text.empty()) throw std::invalid_argument(NotFound(original));
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') throw std::invalid_argument(NotFound(original));
        // Keeps the next step from wrapping: the largest magnitude let through is
        // 922337203685477580, and ten times that plus 9 still fits in 64 unsigned bits. The exact
        // limit is tested after the loop.
        if (magnitude > (static_cast<std::uint64_t>(INT64_MAX) + 1) / 10) throw std::out_of_range(OutOfRange(original));
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The negative range reaches one further: -9223372036854775808 is accepted, the same number
    // without the sign is not.
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0))
        throw std::out_of_range(OutOfRange(original));
    // Negating while still unsigned avoids signed overflow for the lowest value, whose magnitude
    // has no positive int64 counterpart.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::string ExtensionMethods::NotFound(std::string_view value) {
    return fmt::format("Requested value '{}' was not found.", value);
}

std::string ExtensionMethods::OutOfRange(std::string_view value) {
    return fmt::format("Value '{}' was either too large or too small for the enumeration.", value);
}
