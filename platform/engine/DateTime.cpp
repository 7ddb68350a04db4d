/*
 * Turns calendar dates, clock readings and text into a count of ticks since 0001-01-01 plus a
 * kind, and back again. Arithmetic works on the tick count and clamps results that leave years 1
 * to 9999, logging a warning. Formatting resolves a format string to a pattern, splits it into
 * tokens and writes them with one culture's names. Parsing runs the same tokens against the text,
 * collects parts, and then builds a value under the zone rules of the styles. Current time and
 * local offsets come from the active clock, so local conversions depend on it.
 */
#include "platform/engine/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Clock.h"
#include "platform/engine/CultureInfo.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {

// A tick is 100 ns, so a microsecond is 10 ticks. These are 64-bit, which widens products such as
// hour * kTicksPerHour; done in int, a single day's ticks would already overflow.
constexpr std::int64_t kTicksPerMillisecond = TimeSpan::TicksPerMillisecond;
constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kTicksPerMinute = TimeSpan::TicksPerMinute;
constexpr std::int64_t kTicksPerHour = TimeSpan::TicksPerHour;
constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// 1970-01-01 00:00:00 in ticks since 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;

// Floor division for a positive divisor.
constexpr std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    // C++ division rounds toward zero, which would put moments just before 1970 into the wrong
    // unit. For -1 / 10 the quotient is 0 with remainder -1, so the result is corrected to -1.
    const std::int64_t quotient = value / divisor;
    return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Days since 0001-01-01 of a proleptic Gregorian date (after H. Hinnant's days_from_civil).
std::int64_t DayNumber(int year, int month, int day) {
    // Years are counted from March, so the leap day falls at the end of the year and needs no
    // special case in the month formula. January and February therefore belong to the previous
    // year: 1970-01-01 gives y = 1969.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // An era is 400 years, or 146097 days, after which the Gregorian calendar repeats. Subtracting
    // 399 first makes the division round down for a negative y.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 0 for March, 31 for
    // April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Worked through for 1970-01-01: era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080. The sum
    // 584388 + 135080 - 719468 is 0, and adding kUnixEpochDays gives 719162.
    return era * 146097 + dayOfEra - 719468 + kUnixEpochDays;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Exact inverse of DayNumber, using the same March-based years and 400-year eras; the two must be
// changed together.
CivilDate DateOfDayNumber(std::int64_t dayNumber) {
    const std::int64_t z = dayNumber - kUnixEpochDays + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days counted so far, so that dividing by 365 cannot slip into the next
    // year near a year's end. Day 135080 of an era gives (135080 - 92 + 3 - 0) / 365 = 369.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 0..9 are March to December and 10..11 are January and
    // February. The last two belong to the next calendar year, which the year line below adds
    // back.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// Plain division is enough because a DateTime's ticks are not negative.
CivilDate DateOfTicks(std::int64_t ticks) { return DateOfDayNumber(ticks / kTicksPerDay); }

// Ticks outside 0..MaxTicks become the nearest limit, with a warning naming the operation.
DateTime Checked(std::int64_t ticks, DateTimeKind kind, const char* what) {
    // The replacement keeps the requested kind, so a clamped local time is still local.
    if (ticks < 0) {
        Debug::LogWarningFormat("DateTime: {} goes before 0001-01-01, using DateTime::MinValue", what);
        return DateTime::SpecifyKind(DateTime::MinValue(), kind);
    }
    if (ticks > DateTime::MaxTicks) {
        Debug::LogWarningFormat("DateTime: {} goes past 9999-12-31, using DateTime::MaxValue", what);
        return DateTime::SpecifyKind(DateTime::MaxValue(), kind);
    }
    return DateTime(ticks, kind);
}

// Adds delta ticks with the range check, without int64 overflow.
DateTime AddChecked(std::int64_t ticks, std::int64_t delta, DateTimeKind kind, const char* what) {
    std::int64_t sum = 0;
    // After an overflow the sum has no meaning, so a value just outside the matching limit stands
    // in for it. Checked then clamps and logs as for an ordinary out-of-range result.
    if (__builtin_add_overflow(ticks, delta, &sum)) sum = delta < 0 ? -1 : DateTime::MaxTicks + 1;
    return Checked(sum, kind, what);
}

// Shared by AddDays down to AddMilliseconds. The amount is scaled to ticks and rounded to the
// nearest one, so 1.5 days becomes 1,296,000,000,000 ticks, exactly 36 hours.
DateTime AddScaled(const DateTime& value, double amount, std::int64_t scale, const char* what) {
    const double delta = std::round(amount * static_cast<double>(scale));
    // NaN has to be caught before the cast to int64, which is undefined for it. It would also slip
    // through the magnitude test below, since comparisons with NaN are false.
    if (std::isnan(delta)) {
        Debug::LogWarningFormat("DateTime: {} of NaN, value left unchanged", what);
        return value;
    }
    // Anything this large leaves the range whatever the start.
    if (std::fabs(delta) > static_cast<double>(DateTime::MaxTicks)) {
        // This also handles infinite amounts, and it keeps the cast below within what an int64 can
        // hold.
        return Checked(delta < 0 ? -1 : DateTime::MaxTicks + 1, value.Kind(), what);
    }
    return AddChecked(value.Ticks(), static_cast<std::int64_t>(delta), value.Kind(), what);
}

// Rounds down, so the tick just before the Unix epoch maps to microsecond -1 and not to 0.
std::int64_t UnixMicrosOfTicks(std::int64_t ticks) { return FloorDiv(ticks - kUnixEpochTicks, 10); }

// The local zone's offset, in minutes, at a local wall-clock time. The zone maps UTC instants to
// offsets, so guess the instant with the offset at "ticks as if UTC" and correct once.
int LocalOffsetAtLocalTicks(std::int64_t localTicks) {
    const Clock& clock = ActiveClock();
    // Example for a zone that moves from +60 to +120 at 01:00 UTC: for wall time 01:30 the first
    // look-up, at 01:30 UTC, says +120. The second, at 23:30 UTC the day before, says +60, which
    // is the offset in force at that wall time.
    const int guess = clock.LocalUtcOffsetMinutes(UnixMicrosOfTicks(localTicks));
    return clock.LocalUtcOffsetMinutes(UnixMicrosOfTicks(localTicks - guess * kTicksPerMinute));
}

// Needs no correction step, because the ticks already name a UTC instant.
int LocalOffsetAtUtcTicks(std::int64_t utcTicks) {
    return ActiveClock().LocalUtcOffsetMinutes(UnixMicrosOfTicks(utcTicks));
}

// ---- Format patterns ------------------------------------------------------------------------

struct Token {
    // The separators have token types of their own because their text comes from the culture at
    // the time of formatting or matching. A quoted or escaped '/' or ':' becomes a Literal and
    // stays as written.
    enum class Type { Field, Literal, DateSeparator, TimeSeparator };
    Type type;
    char letter = 0;   // for Field
    int count = 0;     // for Field: how many times the letter repeats
    std::string text;  // for Literal
};

// Characters not listed here, such as 'T', 'Z' or ',', pass through Tokenize as literal text,
// unless Tokenize gives them another meaning.
bool IsFieldLetter(char c) {
    switch (c) {
        case 'd':
        case 'f':
        case 'F':
        case 'g':
        case 'h':
        case 'H':
        case 'K':
        case 'm':
        case 'M':
        case 's':
        case 't':
        case 'y':
        case 'z': return true;
        default: return false;
    }
}

void AppendLiteral(std::vector<Token>& tokens, std::string_view text) {
    // Neighbouring characters are merged into one token. PatternParser relies on this when it
    // looks for a literal that is exactly "." before an 'F' field: in "'x'.FFF" the literal is
    // "x.", so the point is not optional there.
    if (!tokens.empty() && tokens.back().type == Token::Type::Literal) {
        tokens.back().text.append(text);
    } else {
        tokens.push_back({Token::Type::Literal, 0, 0, std::string(text)});
    }
}

// Splits a custom pattern into fields and literals; false (with a reason) for a malformed pattern.
bool Tokenize(std::string_view pattern, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsFieldLetter(c)) {
            std::size_t end = i + 1;
            // 'K' is one field per letter; the others take the whole run.
            if (c != 'K') {
                while (end < pattern.size() && pattern[end] == c) ++end;
            }
            const int count = static_cast<int>(end - i);
            // A tick is the seventh decimal of a second, so there are no further digits to show.
            // Formatting and parsing both scale by 7 - count and depend on this limit.
            if ((c == 'f' || c == 'F') && count > 7) {
                error = "more than seven fraction digits";
                return false;
            }
            tokens.push_back({Token::Type::Field, c, count, {}});
            i = end;
        } else if (c == '%') {
            // '%' lets a single field be used as a custom pattern. "d" alone has one character and
            // means the short date, while "%d" has two, so Resolve passes it on as a pattern that
            // holds just the day number.
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%') {
                error = "'%' must be followed by one pattern letter";
                return false;
            }
            const char next = pattern[i + 1];
            if (IsFieldLetter(next)) {
                tokens.push_back({Token::Type::Field, next, 1, {}});
            } else {
                AppendLiteral(tokens, std::string_view(&pattern[i + 1], 1));
            }
            i += 2;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size()) {
                error = "pattern ends with a lone '\\'";
                return false;
            }
            AppendLiteral(tokens, std::string_view(&pattern[i + 1], 1));
            i += 2;
        } else if (c == '\'' || c == '"') {
            std::string quoted;
            std::size_t j = i + 1;
            bool closed = false;
            while (j < pattern.size()) {
                // Inside quotes a backslash still escapes the next character, so a quote of the
                // same kind can be included. The other kind of quote needs no escape, because only
                // the opening character ends the text.
                if (pattern[j] == '\\' && j + 1 < pattern.size()) {
                    quoted += pattern[j + 1];
                    j += 2;
                } else if (pattern[j] == c) {
                    closed = true;
                    ++j;
                    break;
                } else {
                    quoted += pattern[j++];
                }
            }
            // On failure the tokens gathered so far stay in the vector, so a caller that wants to
            // use it again must clear it first.
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            AppendLiteral(tokens, quoted);
            i = j;
        } else if (c == '/') {
            tokens.push_back({Token::Type::DateSeparator, 0, 0, {}});
            ++i;
        } else if (c == ':') {
            tokens.push_back({Token::Type::TimeSeparator, 0, 0, {}});
            ++i;
        } else {
            AppendLiteral(tokens, std::string_view(&pattern[i], 1));
            ++i;
        }
    }
    return true;
}

// What a format string stands for: a custom pattern, the culture to read names from, and whether
// the value is shown in UTC first ("U").
struct ResolvedFormat {
    std::string pattern;
    // Points at the culture passed in or at the invariant one. Culture objects live for the whole
    // process, so the pointer does not dangle.
    const CultureInfo* culture;
    // Left false by the initialisers that give just a pattern and a culture; 'U' is the one format
    // that sets it.
    bool toUniversal = false;
};

// The separators are quoted so that they stay '-' and ':' in every culture. Unquoted, ':' would
// become a TimeSeparator token and take the culture's text.
constexpr std::string_view kRoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view kSortablePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
// The closing 'Z' here and 'GMT' below are fixed text, not zone fields. Formatting adds them
// without converting the value to UTC, and TryParseExact supplies the UTC meaning through styles
// when reading them back.
constexpr std::string_view kUniversalSortablePattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
constexpr std::string_view kRfc1123Pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";

// Expands a one-letter standard format; nullopt for an unknown letter.
std::optional<ResolvedFormat> ResolveStandard(char letter, const CultureInfo& culture) {
    const DateTimeFormatInfo& info = culture.DateTimeFormat();
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    // Case matters for most letters: 'd' is the short date and 'D' the long one, while M, Y, O and
    // R mean the same in either case. The machine-readable formats (O, s, u, R) return the
    // invariant culture, so the caller's culture has no effect on their text.
    switch (letter) {
        case 'd': return ResolvedFormat{info.shortDatePattern, &culture};
        case 'D': return ResolvedFormat{info.longDatePattern, &culture};
        case 't': return ResolvedFormat{info.shortTimePattern, &culture};
        case 'T': return ResolvedFormat{info.longTimePattern, &culture};
        case 'f': return ResolvedFormat{info.longDatePattern + " " + info.shortTimePattern, &culture};
        case 'F': return ResolvedFormat{info.fullDateTimePattern, &culture};
        case 'g': return ResolvedFormat{info.shortDatePattern + " " + info.shortTimePattern, &culture};
        case 'G': return ResolvedFormat{info.shortDatePattern + " " + info.longTimePattern, &culture};
        case 'M':
        case 'm': return ResolvedFormat{info.monthDayPattern, &culture};
        case 'Y':
        case 'y': return ResolvedFormat{info.yearMonthPattern, &culture};
        case 'O':
        case 'o': return ResolvedFormat{std::string(kRoundTripPattern), &invariant};
        case 's': return ResolvedFormat{std::string(kSortablePattern), &invariant};
        case 'u': return ResolvedFormat{std::string(kUniversalSortablePattern), &invariant};
        case 'U': return ResolvedFormat{info.fullDateTimePattern, &culture, true};
        case 'R':
        case 'r': return ResolvedFormat{std::string(kRfc1123Pattern), &invariant};
        default: return std::nullopt;
    }
}

// A one-character format is a standard format; anything longer is a custom pattern.
std::optional<ResolvedFormat> Resolve(std::string_view format, const CultureInfo& culture) {
    // An empty format means "G" here. TryParseExact rejects an empty format before it gets this
    // far, so this applies to formatting.
    if (format.empty()) return ResolveStandard('G', culture);
    if (format.size() == 1) return ResolveStandard(format[0], culture);
    return ResolvedFormat{std::string(format), &culture};
}

// ---- Formatting -----------------------------------------------------------------------------

// The first UTF-8 code point of text (for the one-letter "t" designator).
std::string_view FirstCodePoint(std::string_view text) {
    if (text.empty()) return text;
    // Takes the lead byte and then the continuation bytes (10xxxxxx) that follow it. Cutting after
    // one byte would split a designator that starts with a non-ASCII letter and give invalid
    // UTF-8.
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

void AppendOffset(std::string& out, int offsetMinutes, int count) {
    // The sign is taken from the whole offset, because the hour part alone would lose it: -30
    // minutes has 0 hours but must read "-00:30".
    const char sign = offsetMinutes < 0 ? '-' : '+';
    const int magnitude = std::abs(offsetMinutes);
    // An offset of 330 minutes gives "+5", "+05" or "+05:30" for counts 1, 2 and 3 or more. The
    // two short forms leave out the minutes.
    if (count <= 1) {
        out += fmt::format("{}{}", sign, magnitude / 60);
    } else if (count == 2) {
        out += fmt::format("{}{:02}", sign, magnitude / 60);
    } else {
        out += fmt::format("{}{:02}:{:02}", sign, magnitude / 60, magnitude % 60);
    }
}

std::string FormatTokens(const DateTime& value, const std::vector<Token>& tokens, const DateTimeFormatInfo& info) {
    // Converted once for all fields, since Year(), Month() and Day() would each repeat the whole
    // calendar calculation.
    const CivilDate date = DateOfTicks(value.Ticks());
    const std::int64_t fraction = value.Ticks() % kTicksPerSecond;
    std::string out;
    for (const Token& token : tokens) {
        switch (token.type) {
            // These continue statements move on to the next token. The break for Field leaves just
            // this switch, so the code below it handles fields alone.
            case Token::Type::Literal: out += token.text; continue;
            case Token::Type::DateSeparator: out += info.dateSeparator; continue;
            case Token::Type::TimeSeparator: out += info.timeSeparator; continue;
            case Token::Type::Field: break;
        }
        const int count = token.count;
        switch (token.letter) {
            case 'd':
                if (count <= 2) {
                    // The count is the minimum width with zero padding: day 7 is "7" for "d" and
                    // "07" for "dd".
                    out += fmt::format("{:0{}}", date.day, count);
                } else {
                    const auto dayIndex = static_cast<std::size_t>(value.DayOfWeek());
                    out += count == 3 ? info.abbreviatedDayNames[dayIndex] : info.dayNames[dayIndex];
                }
                break;
            case 'M':
                if (count <= 2) {
                    out += fmt::format("{:0{}}", date.month, count);
                } else {
                    const auto monthIndex = static_cast<std::size_t>(date.month - 1);
                    out += count == 3 ? info.abbreviatedMonthNames[monthIndex] : info.monthNames[monthIndex];
                }
                break;
            case 'y':
                if (count <= 2) {
                    // One or two letters show the year within its century, so 2005 is "5" for "y"
                    // and "05" for "yy". Three or more show the full year, padded but not cut:
                    // 2026 with "yyyyy" is "02026".
                    out += fmt::format("{:0{}}", date.year % 100, count);
                } else {
                    out += fmt::format("{:0{}}", date.year, count);
                }
                break;
            case 'h': {
                // A 12-hour clock has no hour 0, so 0 and 12 both show as 12, and 13 shows as 1.
                const int hour12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
                // Longer runs such as "hhh" are written like "hh"; the same cap applies to hours,
                // minutes and seconds below.
                out += fmt::format("{:0{}}", hour12, std::min(count, 2));
                break;
            }
            case 'H': out += fmt::format("{:0{}}", value.Hour(), std::min(count, 2)); break;
            case 'm': out += fmt::format("{:0{}}", value.Minute(), std::min(count, 2)); break;
            case 's': out += fmt::format("{:0{}}", value.Second(), std::min(count, 2)); break;
            case 'f':
            case 'F': {
                std::int64_t divisor = 1;
                // Drops the digits not asked for by truncation. With count 3 the divisor is 10000,
                // so a fraction of 1234567 ticks gives "123". Rounding up could give 1000, which
                // would have to carry into seconds already written.
                for (int i = count; i < 7; ++i) divisor *= 10;
                std::string digits = fmt::format("{:0{}}", fraction / divisor, count);
                if (token.letter == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // "ss.FFF" of a whole second is "ss", not "ss.".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& designator = value.Hour() < 12 ? info.amDesignator : info.pmDesignator;
                out += count == 1 ? std::string(FirstCodePoint(designator)) : designator;
                break;
            }
            case 'g': out += "A.D."; break;
            case 'K':
                // The kind decides the suffix: "Z" for Utc, an offset such as "+02:00" for Local,
                // and nothing for Unspecified. This is how the "O" format carries the kind in its
                // text.
                if (value.Kind() == DateTimeKind::Utc) {
                    out += 'Z';
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, LocalOffsetAtLocalTicks(value.Ticks()), 3);
                }
                break;
            case 'z': {
                // Unlike 'K', this field has no empty form, so an Unspecified value gets the local
                // zone's offset.
                const int offset = value.Kind() == DateTimeKind::Utc ? 0 : LocalOffsetAtLocalTicks(value.Ticks());
                AppendOffset(out, offset, count);
                break;
            }
            default: break;
        }
    }
    return out;
}

// ---- Parsing --------------------------------------------------------------------------------

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Accepts ASCII digits only, whatever the culture.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes outside A..Z are returned unchanged, so UTF-8 text stays intact. The price is that
// accented letters match only in the same case: "É" and "é" are different here.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// What the text said; -1 for a part it did not mention.
struct ParsedParts {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
    // Has no -1 state, because a missing fraction and a zero fraction mean the same.
    std::int64_t fractionTicks = 0;
    int meridiem = -1;  // 0 AM, 1 PM
    int dayOfWeek = -1;
    bool hasZone = false;
    // Set for a written 'Z' as opposed to a numeric offset. BuildDateTime needs the difference
    // under RoundtripKind, where "Z" stays UTC but "+00:00" becomes local time.
    bool zulu = false;
    int offsetMinutes = 0;
};

// Years written with two digits fall in 1950..2049.
int ExpandTwoDigitYear(int year) { return year < 50 ? 2000 + year : 1900 + year; }

// Matches text against pattern tokens from left to right in a single pass, without backtracking
// over fields. The position starts at 0 and is not reset, so each attempt needs a new object. It
// keeps a view of the text and a reference to the culture data, and both must outlive it. After a
// failed Parse the parts may be half filled and should be dropped.
class PatternParser {
public:
    PatternParser(std::string_view text, const DateTimeFormatInfo& info, bool lenient)
        : text_(text), info_(info), lenient_(lenient) {}

    bool Parse(const std::vector<Token>& tokens, ParsedParts& parts) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            switch (token.type) {
                case Token::Type::Literal:
                    if (!MatchLiteral(token.text)) {
                        // "ss.FFF" also reads a whole second written without the point.
                        const bool optionalFraction = token.text == "." && i + 1 < tokens.size() &&
                                                      tokens[i + 1].type == Token::Type::Field &&
                                                      tokens[i + 1].letter == 'F';
                        if (!optionalFraction) return false;
                        // Skips the 'F' field together with its point. The fraction then stays at
                        // 0, or at what the lenient seconds field has already read.
                        ++i;
                    }
                    break;
                case Token::Type::DateSeparator:
                    if (!MatchLiteral(info_.dateSeparator)) return false;
                    break;
                case Token::Type::TimeSeparator:
                    if (!MatchLiteral(info_.timeSeparator)) return false;
                    break;
                case Token::Type::Field:
                    if (!ParseField(token, parts)) return false;
                    break;
            }
        }
        // Leftover text is a failure. This is what lets TryParse try patterns in turn: a date-only
        // pattern cannot accept text that still has a time behind it.
        return pos_ == text_.size();
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }

    void SkipSpaces() {
        while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
    }

    // Lenient: a space in the pattern stands for any run of whitespace, even none, and ASCII letters
    // match in either case. Strict: character for character.
    bool MatchLiteral(std::string_view literal) {
        // Works on a copy of the position and stores it only after a full match. Parse depends on
        // this when it goes on after a missing "." before a fraction.
        std::size_t pos = pos_;
        for (const char c : literal) {
            if (lenient_ && IsSpace(c)) {
                while (pos < text_.size() && IsSpace(text_[pos])) ++pos;
                continue;
            }
            if (pos >= text_.size()) return false;
            const bool same = lenient_ ? LowerAscii(text_[pos]) == LowerAscii(c) : text_[pos] == c;
            if (!same) return false;
            ++pos;
        }
        pos_ = pos;
        return true;
    }

    bool StartsWithIgnoringCase(std::string_view word) const {
        // An empty word counts as no match, so a culture without AM/PM designators does not seem
        // to match one everywhere.
        if (word.empty() || text_.size() - pos_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (LowerAscii(text_[pos_ + i]) != LowerAscii(word[i])) return false;
        }
        return true;
    }

    // Reads between minDigits and maxDigits digits (as many as there are, up to maxDigits).
    bool ReadNumber(int minDigits, int maxDigits, int& value) {
        int digits = 0;
        int number = 0;
        while (digits < maxDigits && !AtEnd() && IsDigit(text_[pos_])) {
            number = number * 10 + (text_[pos_] - '0');
            ++pos_;
            ++digits;
        }
        // Digits already read are not given back on failure. That is harmless because the callers
        // pass the failure on and the whole Parse ends.
        if (digits < minDigits) return false;
        value = number;
        return true;
    }

    // A one- or two-digit field: "d" takes one or two digits; "dd" takes exactly two when strict.
    bool ReadTwoDigitField(int count, int& value) { return ReadNumber(count >= 2 && !lenient_ ? 2 : 1, 2, value); }

    // The longest name from either list that the text starts with; index in the list, or -1.
    template <std::size_t N>
    int ReadName(const std::array<std::string, N>& first, const std::array<std::string, N>* second) {
        int best = -1;
        std::size_t bestLength = 0;
        const auto consider = [&](const std::array<std::string, N>& names) {
            for (std::size_t i = 0; i < N; ++i) {
                // Taking the longest match matters where one name starts another: for "March 7",
                // stopping at "Mar" would leave "ch" behind and fail the rest of the pattern.
                // Names of equal length keep the first one found.
                if (names[i].size() > bestLength && StartsWithIgnoringCase(names[i])) {
                    best = static_cast<int>(i);
                    bestLength = names[i].size();
                }
            }
        };
        consider(first);
        if (second != nullptr) consider(*second);
        pos_ += bestLength;
        return best;
    }

    // Reads "Z" or a signed offset: "+5", "+05", "+0530" or "+05:30". The hours take up to two
    // digits, so "+530" is read as 53 hours and rejected by the range check.
    bool ReadZone(ParsedParts& parts) {
        if (AtEnd()) return false;
        if (text_[pos_] == 'Z' || text_[pos_] == 'z') {
            ++pos_;
            parts.hasZone = true;
            parts.zulu = true;
            parts.offsetMinutes = 0;
            return true;
        }
        if (text_[pos_] != '+' && text_[pos_] != '-') return false;
        const int sign = text_[pos_] == '-' ? -1 : 1;
        ++pos_;
        int hours = 0;
        int minutes = 0;
        if (!ReadNumber(1, 2, hours)) return false;
        if (!AtEnd() && text_[pos_] == ':') {
            ++pos_;
            if (!ReadNumber(2, 2, minutes)) return false;
        } else if (text_.size() - pos_ >= 2 && IsDigit(text_[pos_])) {
            if (!ReadNumber(2, 2, minutes)) return false;
        }
        if (hours > 14 || minutes > 59) return false;
        parts.hasZone = true;
        parts.zulu = false;
        parts.offsetMinutes = sign * (hours * 60 + minutes);
        return true;
    }

    bool ParseField(const Token& token, ParsedParts& parts) {
        const int count = token.count;
        switch (token.letter) {
            case 'd': {
                if (count <= 2) return ReadTwoDigitField(count, parts.day);
                // The list that fits the pattern's count comes first. Strict parsing accepts that
                // list alone, while lenient parsing also takes the other, so "Sat" can stand where
                // the pattern says "dddd".
                const auto& primary = count == 3 ? info_.abbreviatedDayNames : info_.dayNames;
                const auto& other = count == 3 ? info_.dayNames : info_.abbreviatedDayNames;
                parts.dayOfWeek = ReadName(primary, lenient_ ? &other : nullptr);
                return parts.dayOfWeek >= 0;
            }
            case 'M': {
                if (count <= 2) return ReadTwoDigitField(count, parts.month);
                const auto& primary = count == 3 ? info_.abbreviatedMonthNames : info_.monthNames;
                const auto& other = count == 3 ? info_.monthNames : info_.abbreviatedMonthNames;
                const int index = ReadName(primary, lenient_ ? &other : nullptr);
                if (index < 0) return false;
                parts.month = index + 1;
                return true;
            }
            case 'y': {
                const std::size_t start = pos_;
                int year = 0;
                if (count <= 2) {
                    if (!ReadTwoDigitField(count, year)) return false;
                    parts.year = ExpandTwoDigitYear(year);
                    return true;
                }
                if (!lenient_) {
                    // Strict parsing wants exactly as many digits as the pattern has letters, so
                    // "yyyy" refuses "26" as well as "026".
                    if (!ReadNumber(count, count, year)) return false;
                    parts.year = year;
                    return true;
                }
                // Lenient parsing takes a two-digit or a full year for the same pattern: "26"
                // becomes 2026 and "1998" stays as it is. Three digits are refused below, since
                // they fit neither form.
                if (!ReadNumber(2, std::max(count, 4), year)) return false;
                parts.year = pos_ - start == 2 ? ExpandTwoDigitYear(year) : year;
                return pos_ - start == 2 || pos_ - start >= 4;
            }
            case 'h':
            case 'H':
                if (!ReadTwoDigitField(count, parts.hour)) return false;
                // Lenient "h" also reads a 24-hour clock, for text written without the designator.
                if (token.letter == 'h' && !lenient_ && (parts.hour < 1 || parts.hour > 12)) return false;
                return true;
            case 'm': return ReadTwoDigitField(count, parts.minute);
            case 's':
                if (!ReadTwoDigitField(count, parts.second)) return false;
                // Standard time patterns may end at the seconds, so lenient parsing picks up a
                // fraction here without the pattern naming one.
                if (lenient_) ReadOptionalFraction(parts);
                return true;
            case 'f':
            case 'F': {
                int digits = 0;
                std::int64_t value = 0;
                while (digits < count && !AtEnd() && IsDigit(text_[pos_])) {
                    value = value * 10 + (text_[pos_++] - '0');
                    ++digits;
                }
                // 'f' needs exactly count digits, while 'F' takes fewer or even none, matching the
                // way formatting drops trailing zeros.
                if (token.letter == 'f' && digits < count) return false;
                // Scales the digits to ticks: ".5" gives 5,000,000 and ".123" gives 1,230,000.
                for (int i = digits; i < 7; ++i) value *= 10;
                parts.fractionTicks = value;
                return true;
            }
            case 't': {
                if (lenient_) SkipSpaces();
                const std::string am =
                    count == 1 ? std::string(FirstCodePoint(info_.amDesignator)) : info_.amDesignator;
                const std::string pm =
                    count == 1 ? std::string(FirstCodePoint(info_.pmDesignator)) : info_.pmDesignator;
                // The longer designator first, in case one starts with the other.
                const bool amFirst = am.size() >= pm.size();
                const std::string& first = amFirst ? am : pm;
                const std::string& second = amFirst ? pm : am;
                if (StartsWithIgnoringCase(first)) {
                    pos_ += first.size();
                    parts.meridiem = amFirst ? 0 : 1;
                    return true;
                }
                if (StartsWithIgnoringCase(second)) {
                    pos_ += second.size();
                    parts.meridiem = amFirst ? 1 : 0;
                    return true;
                }
                // A missing designator is accepted when lenient; the hour is then kept as read, on
                // a 24-hour clock.
                return lenient_;
            }
            case 'g':
                if (StartsWithIgnoringCase("A.D.")) {
                    pos_ += 4;
                    return true;
                }
                if (StartsWithIgnoringCase("AD")) {
                    pos_ += 2;
                    return true;
                }
                return lenient_;
            case 'K':
                // Optional: an Unspecified value writes nothing here.
                if (!AtEnd() &&
                    (text_[pos_] == 'Z' || text_[pos_] == 'z' || text_[pos_] == '+' || text_[pos_] == '-')) {
                    return ReadZone(parts);
                }
                return true;
            case 'z': return ReadZone(parts);
            default: return false;
        }
    }

    // After the seconds, lenient mode takes ".1234567" (or the culture's decimal separator).
    void ReadOptionalFraction(ParsedParts& parts) {
        if (AtEnd()) return;
        std::size_t pos = pos_;
        if (text_[pos] == '.') {
            ++pos;
        } else {
            return;
        }
        // A point without a digit after it is left unread, so that a later token of the pattern
        // can still match it.
        if (pos >= text_.size() || !IsDigit(text_[pos])) return;
        std::int64_t value = 0;
        int digits = 0;
        while (pos < text_.size() && IsDigit(text_[pos])) {
            // Digits past the seventh are read but dropped, so longer fractions are truncated to
            // whole ticks and do not make the parse fail.
            if (digits < 7) {
                value = value * 10 + (text_[pos] - '0');
                ++digits;
            }
            ++pos;
        }
        for (int i = digits; i < 7; ++i) value *= 10;
        parts.fractionTicks = value;
        pos_ = pos;
    }

    std::string_view text_;
    const DateTimeFormatInfo& info_;
    bool lenient_;
    std::size_t pos_ = 0;
};

// ISO 8601: yyyy-MM-dd[(T| )HH:mm[:ss[(.|,)fraction]][Z|±hh[:mm]|±hhmm]].
bool ParseIso(std::string_view text, ParsedParts& parts) {
    // Works without a culture and with fixed digit counts, so "2026-3-7" is not matched here. On
    // failure the parts may be partly filled; TryParse does not use them again.
    std::size_t pos = 0;
    const auto number = [&](int digits, int& value) {
        if (text.size() - pos < static_cast<std::size_t>(digits)) return false;
        int result = 0;
        for (int i = 0; i < digits; ++i) {
            if (!IsDigit(text[pos + i])) return false;
            result = result * 10 + (text[pos + i] - '0');
        }
        pos += digits;
        value = result;
        return true;
    };
    const auto expect = [&](char c) {
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    };
    if (!number(4, parts.year) || !expect('-') || !number(2, parts.month) || !expect('-') || !number(2, parts.day)) {
        return false;
    }
    // A date alone is complete. The hour stays at -1, which BuildDateTime reads as midnight.
    if (pos == text.size()) return true;
    if (!expect('T') && !expect('t') && !expect(' ')) return false;
    if (!number(2, parts.hour) || !expect(':') || !number(2, parts.minute)) return false;
    if (expect(':')) {
        if (!number(2, parts.second)) return false;
        if (expect('.') || expect(',')) {
            if (pos >= text.size() || !IsDigit(text[pos])) return false;
            std::int64_t value = 0;
            int digits = 0;
            while (pos < text.size() && IsDigit(text[pos])) {
                if (digits < 7) {
                    value = value * 10 + (text[pos] - '0');
                    ++digits;
                }
                ++pos;
            }
            for (int i = digits; i < 7; ++i) value *= 10;
            parts.fractionTicks = value;
        }
    } else {
        parts.second = 0;
    }
    // Having this check first also makes it valid to read text[pos] below.
    if (pos == text.size()) return true;
    if (expect('Z') || expect('z')) {
        parts.hasZone = true;
        parts.zulu = true;
        return pos == text.size();
    }
    if (text[pos] != '+' && text[pos] != '-') return false;
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int hours = 0;
    int minutes = 0;
    if (!number(2, hours)) return false;
    if (expect(':')) {
        if (!number(2, minutes)) return false;
    } else if (pos < text.size()) {
        // With no colon, what remains must be two minute digits, as in "+0530". Nothing remaining
        // means whole hours, as in "+05".
        if (!number(2, minutes)) return false;
    }
    if (pos != text.size() || hours > 14 || minutes > 59) return false;
    parts.hasZone = true;
    // zulu keeps its default of false here, even for "+00:00".
    parts.offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

// Turns parsed parts into a value, applying the zone rules of DateTimeStyles.
bool BuildDateTime(ParsedParts parts, DateTimeStyles styles, DateTime& result) {
    // Text with a time but no date means that time today, by the local clock. The parts are a
    // private copy, so filling them in does not affect the caller.
    if (parts.year < 0 && parts.month < 0 && parts.day < 0) {
        const DateTime today = DateTime::Today();
        parts.year = today.Year();
        parts.month = today.Month();
        parts.day = today.Day();
    }
    // Fills the gaps of shorter patterns: a month and day get the current local year, and "March
    // 2026" becomes the first of March.
    if (parts.year < 0) parts.year = DateTime::Now().Year();
    if (parts.month < 0) parts.month = 1;
    if (parts.day < 0) parts.day = 1;
    int hour = parts.hour < 0 ? 0 : parts.hour;
    if (parts.meridiem >= 0) {
        // With AM or PM the hour must fit a 12-hour clock, so "13 PM" is refused. Mapping 12 to 0
        // before adding 12 makes 12 AM hour 0 and 12 PM hour 12.
        if (hour > 12) return false;
        if (hour == 12) hour = 0;
        if (parts.meridiem == 1) hour += 12;
    }
    const int minute = parts.minute < 0 ? 0 : parts.minute;
    const int second = parts.second < 0 ? 0 : parts.second;
    // Checked before any ticks are computed, so bad text such as February 30 gives false rather
    // than a clamped value and a warning. A seconds value of 60 is refused as well.
    if (!DateTime::IsValid(parts.year, parts.month, parts.day, hour, minute, second)) return false;

    const std::int64_t ticks = DayNumber(parts.year, parts.month, parts.day) * kTicksPerDay + hour * kTicksPerHour +
                               minute * kTicksPerMinute + second * kTicksPerSecond + parts.fractionTicks;
    const DateTime parsed(ticks, DateTimeKind::Unspecified);
    // A weekday in the text must agree with the date: 2026-03-07 is a Saturday, so the same date
    // written with "Mon" is refused.
    if (parts.dayOfWeek >= 0 && static_cast<int>(parsed.DayOfWeek()) != parts.dayOfWeek) return false;

    // Treats text without a zone as if it ended in "Z". It comes before the AssumeLocal test, so
    // AssumeUniversal wins if both styles are set.
    if (!parts.hasZone && HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
        parts.hasZone = true;
        parts.zulu = true;
        parts.offsetMinutes = 0;
    }
    if (!parts.hasZone) {
        if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
            const DateTime local = DateTime::SpecifyKind(parsed, DateTimeKind::Local);
            result = HasStyle(styles, DateTimeStyles::AdjustToUniversal) ? local.ToUniversalTime() : local;
        } else {
            result = parsed;
        }
        return true;
    }
    // The offset is local minus UTC, so it is subtracted: 12:00+02:00 is 10:00 UTC.
    const std::int64_t utcTicks = ticks - parts.offsetMinutes * kTicksPerMinute;
    // Applying the offset can leave the range at either end, as midnight of 0001-01-01 at +01:00
    // does. That is a parse failure here, not a clamp.
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks) return false;
    const DateTime utc = DateTime(utcTicks, DateTimeKind::Utc);
    if (HasStyle(styles, DateTimeStyles::AdjustToUniversal) ||
        (HasStyle(styles, DateTimeStyles::RoundtripKind) && parts.zulu)) {
        result = utc;
    } else {
        // Without a style that asks for UTC, text with a zone ends up as local time, whatever zone
        // it was written in.
        result = utc.ToLocalTime();
    }
    return true;
}

// One complete attempt, with fresh parts, so a failed pattern leaves nothing behind for the next.
// A malformed pattern also gives false, without a log line, and result is written only on success.
bool ParseWithPattern(std::string_view text, std::string_view pattern, const CultureInfo& culture, bool lenient,
                      DateTimeStyles styles, DateTime& result) {
    std::vector<Token> tokens;
    std::string error;
    if (!Tokenize(pattern, tokens, error)) return false;
    ParsedParts parts;
    PatternParser parser(text, culture.DateTimeFormat(), lenient);
    if (!parser.Parse(tokens, parts)) return false;
    return BuildDateTime(parts, styles, result);
}

}  // namespace

// ---- Construction and parts -----------------------------------------------------------------

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        Debug::LogWarningFormat("DateTime: ticks {} out of range, clamped", ticks);
        ticks = ticks < 0 ? 0 : MaxTicks;
    }
    ticks_ = ticks;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // kind_ is already set by the initialiser, so an invalid date keeps the kind that was asked
    // for.
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Debug::LogWarningFormat(
            "DateTime: {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} is not a valid date and time, "
            "using DateTime::MinValue",
            year, month, day, hour, minute, second, millisecond);
        return;
    }
    ticks_ = DayNumber(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
             second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

DateTime DateTime::UtcNow() { return FromUnixTimeMicroseconds(ActiveClock().UtcUnixMicros()); }

DateTime DateTime::Now() {
    const Clock& clock = ActiveClock();
    const std::int64_t micros = clock.UtcUnixMicros();
    // The clock is read once and the offset is looked up for that same instant. With two readings,
    // the time and its offset could fall on different sides of an offset change.
    const DateTime utc = FromUnixTimeMicroseconds(micros);
    return AddChecked(utc.ticks_, clock.LocalUtcOffsetMinutes(micros) * kTicksPerMinute, DateTimeKind::Local, "Now");
}

// Midnight of the current local day; Date keeps the Local kind that Now sets.
DateTime DateTime::Today() { return Now().Date(); }

// Raw{} is passed in this file where the ticks are already known to lie in 0..MaxTicks.
DateTime DateTime::UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc, Raw{}); }

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        Debug::LogWarningFormat("DateTime: DaysInMonth of month {}, which is not 1..12", month);
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is tested before DaysInMonth is called, which would otherwise log a warning for a
    // bad month. Validation itself therefore stays silent.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    if (day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
           millisecond < 1000;
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t kMin = -kUnixEpochTicks / kTicksPerSecond;
    constexpr std::int64_t kMax = (MaxTicks - kUnixEpochTicks) / kTicksPerSecond;
    // Tested before the multiplication below, which could overflow int64 for large input. The
    // lower limit is -62135596800, the start of year 1; the upper one is the last whole second of
    // year 9999.
    if (seconds < kMin || seconds > kMax)
        return Checked(seconds < kMin ? -1 : MaxTicks + 1, DateTimeKind::Utc, "FromUnixTimeSeconds");
    return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc, Raw{});
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMin = -kUnixEpochTicks / kTicksPerMillisecond;
    constexpr std::int64_t kMax = (MaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
    if (milliseconds < kMin || milliseconds > kMax) {
        return Checked(milliseconds < kMin ? -1 : MaxTicks + 1, DateTimeKind::Utc, "FromUnixTimeMilliseconds");
    }
    return DateTime(kUnixEpochTicks + milliseconds * kTicksPerMillisecond, DateTimeKind::Utc, Raw{});
}

DateTime DateTime::FromUnixTimeMicroseconds(std::int64_t microseconds) {
    constexpr std::int64_t kMin = -kUnixEpochTicks / 10;
    constexpr std::int64_t kMax = (MaxTicks - kUnixEpochTicks) / 10;
    if (microseconds < kMin || microseconds > kMax) {
        return Checked(microseconds < kMin ? -1 : MaxTicks + 1, DateTimeKind::Utc, "FromUnixTimeMicroseconds");
    }
    return DateTime(kUnixEpochTicks + microseconds * 10, DateTimeKind::Utc, Raw{});
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    // Rounds down, so half a second before the epoch is -1 and not 0. The value is converted to
    // UTC first, which means an Unspecified one is taken as local time.
    return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, kTicksPerSecond);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, kTicksPerMillisecond);
}

std::int64_t DateTime::ToUnixTimeMicroseconds() const {
    return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, 10);
}

int DateTime::Year() const { return DateOfTicks(ticks_).year; }
int DateTime::Month() const { return DateOfTicks(ticks_).month; }
int DateTime::Day() const { return DateOfTicks(ticks_).day; }
int DateTime::Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const std::int64_t dayNumber = ticks_ / kTicksPerDay;
    // Counts from 1: January 1 is day 1, and December 31 is day 365 or 366.
    return static_cast<int>(dayNumber - DayNumber(DateOfDayNumber(dayNumber).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_, Raw{}); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

// ---- Arithmetic -----------------------------------------------------------------------------

DateTime DateTime::Add(TimeSpan span) const { return AddChecked(ticks_, span.Ticks(), kind_, "Add"); }

DateTime DateTime::Subtract(TimeSpan span) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow. Subtracting it would
    // go far past the upper limit from any start, hence the direct clamp.
    if (span.Ticks() == INT64_MIN) return Checked(MaxTicks + 1, kind_, "Subtract");
    return AddChecked(ticks_, -span.Ticks(), kind_, "Subtract");
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum = 0;
    // The usual case returns here; a sum that overflows or leaves the range goes to AddChecked,
    // which clamps and logs it.
    if (!__builtin_add_overflow(ticks_, ticks, &sum) && sum >= 0 && sum <= MaxTicks) return DateTime(sum, kind_, Raw{});
    return AddChecked(ticks_, ticks, kind_, "AddTicks");
}

DateTime DateTime::AddDays(double days) const { return AddScaled(*this, days, kTicksPerDay, "AddDays"); }
DateTime DateTime::AddHours(double hours) const { return AddScaled(*this, hours, kTicksPerHour, "AddHours"); }
DateTime DateTime::AddMinutes(double minutes) const { return AddScaled(*this, minutes, kTicksPerMinute, "AddMinutes"); }
DateTime DateTime::AddSeconds(double seconds) const { return AddScaled(*this, seconds, kTicksPerSecond, "AddSeconds"); }
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddScaled(*this, milliseconds, kTicksPerMillisecond, "AddMilliseconds");
}

DateTime DateTime::AddMonths(int months) const {
    const CivilDate date = DateOfTicks(ticks_);
    // Counts months from year 0 in 64 bits, so no int argument can overflow it. January 2026 is
    // 24312; one month back is 24311, which splits into year 2025 and remainder 11, December.
    const std::int64_t monthIndex = static_cast<std::int64_t>(date.year) * 12 + (date.month - 1) + months;
    const std::int64_t year = FloorDiv(monthIndex, 12);
    if (year < 1) return Checked(-1, kind_, "AddMonths");
    if (year > 9999) return Checked(MaxTicks + 1, kind_, "AddMonths");
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    // Moves to the last day when the target month is shorter: January 31, 2026 plus one month is
    // February 28. Adding months one by one can therefore differ from adding them together.
    const int day = std::min(date.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DayNumber(static_cast<int>(year), month, day) * kTicksPerDay + ticks_ % kTicksPerDay, kind_, Raw{});
}

DateTime DateTime::AddYears(int years) const {
    // A shift this large leaves the calendar from any start, and stopping here keeps years * 12
    // within int. Below it AddMonths does the work, so February 29 plus one year becomes February
    // 28.
    if (years > 10000 || years < -10000) return Checked(years < 0 ? -1 : MaxTicks + 1, kind_, "AddYears");
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // An Unspecified value is read as local wall-clock time here, whereas ToLocalTime reads it as
    // UTC. For such a value the two are not inverses, so set the kind first when it is known.
    return AddChecked(ticks_, -LocalOffsetAtLocalTicks(ticks_) * kTicksPerMinute, DateTimeKind::Utc, "ToUniversalTime");
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return AddChecked(ticks_, LocalOffsetAtUtcTicks(ticks_) * kTicksPerMinute, DateTimeKind::Local, "ToLocalTime");
}

// ---- Text -----------------------------------------------------------------------------------

std::string DateTime::ToString() const { return ToString("G", CultureInfo::CurrentCulture()); }

std::string DateTime::ToString(const CultureInfo& culture) const { return ToString("G", culture); }

std::string DateTime::ToString(std::string_view format) const {
    return ToString(format, CultureInfo::CurrentCulture());
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    std::optional<ResolvedFormat> resolved = Resolve(format, culture);
    std::vector<Token> tokens;
    std::string error = "unknown standard format";
    // For an unknown letter the || stops before Tokenize, so error keeps its first text; for a
    // malformed pattern Tokenize replaces it with the reason.
    if (!resolved || !Tokenize(resolved->pattern, tokens, error)) {
        Debug::LogWarningFormat("DateTime: bad format \"{}\" ({}), using \"G\"", format, error);
        resolved = ResolveStandard('G', culture);
        // Needed because a failed Tokenize leaves the tokens it found before the error, and they
        // would be written in front of the "G" text.
        tokens.clear();
        Tokenize(resolved->pattern, tokens, error);
    }
    const DateTime shown = resolved->toUniversal ? ToUniversalTime() : *this;
    // Uses the resolved culture rather than the argument, since formats such as "O" and "R" switch
    // to the invariant one.
    return FormatTokens(shown, tokens, resolved->culture->DateTimeFormat());
}

bool DateTime::TryParse(std::string_view text, const CultureInfo& culture, DateTime& result) {
    return TryParse(text, culture, DateTimeStyles::None, result);
}

bool DateTime::TryParse(std::string_view text, DateTime& result) {
    return TryParse(text, CultureInfo::CurrentCulture(), DateTimeStyles::None, result);
}

bool DateTime::TryParse(std::string_view text, const CultureInfo& culture, DateTimeStyles styles, DateTime& result) {
    text = Trim(text);
    if (text.empty()) return false;
    ParsedParts parts;
    // Text in ISO form is decided here for good: "2026-02-30" has the right shape but no such
    // date, so it fails without trying the culture's patterns.
    if (ParseIso(text, parts)) return BuildDateTime(parts, styles, result);
    // The first pattern that both matches and gives a valid date wins, so the order settles
    // ambiguous text: what fits both month-day and year-month is read as month-day. The letters
    // are all known ones, so the optional below has a value.
    for (const char letter : {'G', 'g', 'd', 'F', 'f', 'D', 'M', 'Y'}) {
        const std::optional<ResolvedFormat> resolved = ResolveStandard(letter, culture);
        if (ParseWithPattern(text, resolved->pattern, culture, true, styles, result)) return true;
    }
    // Dates people write out whatever the culture: "March 7, 2026", "7 March 2026", "2026/3/7".
    for (const std::string_view pattern : {"MMMM d, yyyy", "d MMMM yyyy", "yyyy/M/d", "yyyy/M/d H:mm:ss"}) {
        if (ParseWithPattern(text, pattern, culture, true, styles, result)) return true;
    }
    // HTTP dates (RFC 1123) are in English and in UTC.
    return ParseWithPattern(text, kRfc1123Pattern, CultureInfo::InvariantCulture(), true,
                            styles | DateTimeStyles::AssumeUniversal, result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                             DateTime& result) {
    return TryParseExact(text, format, culture, DateTimeStyles::None, result);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                             DateTimeStyles styles, DateTime& result) {
    if (format.empty()) return false;
    const std::optional<ResolvedFormat> resolved = Resolve(format, culture);
    // An unknown letter gives false here, where ToString would fall back to "G".
    if (!resolved) return false;
    // "U" shows UTC; reading it back means the text is UTC.
    if (resolved->toUniversal) styles = styles | DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;
    // "u" and "R" write UTC with a fixed suffix rather than a zone field.
    if (format == "u" || format == "R" || format == "r") {
        // AssumeUniversal gives the text a UTC zone, and AdjustToUniversal keeps the result in UTC
        // instead of converting it to local time.
        styles = styles | DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal;
    }
    // Strict matching on untrimmed text, so a leading or trailing space fails unless the format
    // has one too.
    return ParseWithPattern(text, resolved->pattern, *resolved->culture, false, styles, result);
}

}  // namespace engine
