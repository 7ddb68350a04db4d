#pragma once
// DateTime: a date and time of day in ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian),
// plus a DateTimeKind, shaped like .NET's System.DateTime because the app's rules and stored
// timestamps are written in those terms.
//
// - UtcNow/Now/Today read ActiveClock(): Now is UtcNow shifted by the clock's local offset.
// - Comparisons and subtraction look at the ticks only, never the kind (as in .NET): compare two
//   values of the same kind, e.g. both from UtcNow.
// - ToLocalTime treats Unspecified as UTC; ToUniversalTime and the Unix-time conversions treat
//   Unspecified as local (the .NET rules). Values parsed from text without a zone are Unspecified.
// - Bad input never throws: a constructor given an impossible date logs a warning and gives
//   MinValue (of the requested kind); arithmetic that leaves 0001..9999 logs and clamps to
//   MinValue/MaxValue. The Add* functions round to the nearest tick.
// - ToString/TryParse formats are .NET's: custom ("yyyy-MM-dd HH:mm", "dddd d MMMM", quoted literals,
//   backslash escapes) and standard ("d", "D", "t", "T", "f", "F", "g", "G", "M", "Y", "s", "o",
//   "u", "U", "R"). A value written with ToString() (format "G") in a culture parses back with
//   TryParse in that culture, to the second; "o" round-trips to the tick (kind too, with
//   DateTimeStyles::RoundtripKind). TryParse converts text with 'Z' or an offset to local time
//   (Kind Local) unless the styles say otherwise. Calendars are Gregorian in every culture.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/TimeSpan.h"

namespace engine {

class CultureInfo;

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// How parsing treats time zones; combine with |. See DateTime::TryParse.
enum class DateTimeStyles : unsigned {
    None = 0,
    // Text without a zone is local time (Kind Local).
    AssumeLocal = 1u << 0,
    // Text without a zone is UTC (then converted like text ending in 'Z').
    AssumeUniversal = 1u << 1,
    // A result with a known zone is given in UTC (Kind Utc) instead of local time.
    AdjustToUniversal = 1u << 2,
    // Text ending in 'Z' gives Kind Utc unchanged; an offset still converts to local time.
    RoundtripKind = 1u << 3,
};

constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // MinValue, Unspecified.
    constexpr DateTime() = default;
    // ticks outside 0..MaxTicks are clamped, with a warning.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified, Raw{}); }
    // 1970-01-01 00:00:00, Utc.
    static DateTime UnixEpoch();

    static bool IsLeapYear(int year);
    // 28..31; 0 (with a warning) for a month outside 1..12.
    static int DaysInMonth(int year, int month);
    // True when the parts name a real date and time (year 1..9999).
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind, Raw{}); }

    // Results are Utc.
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);
    static DateTime FromUnixTimeMicroseconds(std::int64_t microseconds);
    // Of the UTC instant (Local and Unspecified are converted first); rounded towards the past.
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;
    std::int64_t ToUnixTimeMicroseconds() const;

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    // 1..366.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan span) const;
    DateTime Subtract(TimeSpan span) const;
    TimeSpan Subtract(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    // The day is clamped to the target month: Jan 31 + 1 month is Feb 28 (29 in a leap year).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Through ActiveClock()'s local offset. See the note above on Unspecified.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "G" in CultureInfo::CurrentCulture().
    std::string ToString() const;
    std::string ToString(const CultureInfo& culture) const;
    // In CultureInfo::CurrentCulture().
    std::string ToString(std::string_view format) const;
    // An unknown one-letter format or a malformed custom format logs a warning and formats as "G".
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

    // Accepts, around optional whitespace: ISO 8601 ("2026-01-31", "2026-01-31T09:05[:07[.1234567]]"
    // with 'T' or a space, then optionally "Z" or "+hh:mm"/"+hhmm"/"+hh"), and the culture's own
    // patterns "G", "g", "d", "F", "f", "D", "M", "Y" read leniently: one- or two-digit fields, names
    // in any letter case (full or abbreviated), the AM/PM designator optional (hours are then 0..23),
    // fractional seconds allowed; also "March 7, 2026", "7 March 2026" (in the culture's month names),
    // "2026/3/7[ 14:05:09]" and RFC 1123 ("Sat, 07 Mar 2026 14:05:09 GMT", read as UTC).
    static bool TryParse(std::string_view text, const CultureInfo& culture, DateTime& result);
    static bool TryParse(std::string_view text, const CultureInfo& culture, DateTimeStyles styles, DateTime& result);
    // In CultureInfo::CurrentCulture().
    static bool TryParse(std::string_view text, DateTime& result);
    // The text must match format (a standard letter or a custom pattern) exactly: "MM" wants two
    // digits, "M" one or two, names must be spelled as the culture does (letter case aside). Missing
    // date parts default to today (time only) or the current year (no year).
    static bool TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                              DateTime& result);
    static bool TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                              DateTimeStyles styles, DateTime& result);

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Subtract(span); }
    TimeSpan operator-(const DateTime& other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    struct Raw {};
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, Raw) : ticks_(ticks), kind_(kind) {}

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
