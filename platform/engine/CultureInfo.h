#pragma once
// CultureInfo: how numbers and dates are written and read in a culture, shaped like .NET's
// System.Globalization so the app's "ToString(\"N2\")" and "float.TryParse" calls carry over.
//
// Cultures known: the invariant culture (name ""), "en-US", "en-GB", "fr-FR", "de-DE", "ar-SA".
// Names match case-insensitively with '-' or '_' ("fr_FR" works). A name with only a known language
// ("fr", "de-AT") gets that language's culture, with a log line; anything else gets the invariant
// culture with a warning. Culture objects live for the whole process: keep references freely.
//
// CurrentCulture() is the device's culture, read once from LC_ALL or else LANG ("de_DE.UTF-8");
// "C", "POSIX" and unset give the invariant culture. SetCurrentCulture changes it (main thread, e.g.
// start-up and tests); reading it is safe from any thread. Code that writes text another machine
// or a later version must read (files, requests) uses InvariantCulture(), never the current one.
//
// Choices where cultures disagree between platforms (the data follows CLDR unless noted):
// - fr-FR groups digits with U+202F NARROW NO-BREAK SPACE ("1 234,50") and writes "50 %" with the
//   same space; de-DE writes "1.234,50" and "50 %" with U+00A0 NO-BREAK SPACE. When parsing, a group
//   separator that is a space of any of these kinds (or a plain space) accepts all of them.
// - ar-SA uses the Arabic decimal separator U+066B and group separator U+066C with Latin digits (as
//   .NET on ICU does: it never substitutes digits), a plain '-' for the minus sign, and the
//   Gregorian calendar with Arabic month names (not .NET's default Umm al-Qura calendar).
// - NaN and infinities are "NaN", "Infinity", "-Infinity" everywhere; parsing also accepts "∞".
// - A result that rounds to zero is written without a minus sign ("-0.001" as "F2" is "0.00").
//
// Number formats (.NET's):
//   "G", "G<n>", "R" or ""  shortest round-trip text, scientific beyond 15 digits ("1E+15", "1E-05");
//                          G<n> rounds to n significant digits
//   "F<n>" / "N<n>"        n decimals, correctly rounded; N adds group separators (default n = 2)
//   "E<n>"                 d.ddddddE+ddd (default n = 6)
//   "P<n>"                 value × 100 with the culture's percent pattern (default n = 2)
//   "D<n>" / "X<n>"        integers: at least n digits / hexadecimal (a double must be integral,
//                          else it is written as "G" with a warning)
//   custom                 '0' and '#' placeholders, '.', ',' (grouping, or ÷1000 before the point),
//                          '%', "E+0"-style exponents, quoted literals, '\' escapes, and up to three
//                          ';'-separated sections (positive;negative;zero). Like .NET, a custom
//                          format works from the value rounded to 15 significant digits.
// An unknown format letter logs a warning and formats as "G".
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct NumberFormatInfo {
    std::string decimalSeparator;
    std::string groupSeparator;
    int groupSize = 3;
    std::string negativeSign;
    std::string positiveSign;
    std::string percentSymbol;
    // 'n' stands for the number, '%' for the percent symbol, '-' for the negative sign.
    std::string percentPositivePattern;
    std::string percentNegativePattern;
    std::string nanSymbol;
    std::string positiveInfinitySymbol;
    std::string negativeInfinitySymbol;
};

struct DateTimeFormatInfo {
    std::string amDesignator;
    std::string pmDesignator;
    // What '/' and ':' stand for in a custom pattern.
    std::string dateSeparator;
    std::string timeSeparator;
    std::string shortDatePattern;         // "d"
    std::string longDatePattern;          // "D"
    std::string shortTimePattern;         // "t"
    std::string longTimePattern;          // "T"
    std::string fullDateTimePattern;      // "F"
    std::string monthDayPattern;          // "M"
    std::string yearMonthPattern;         // "Y"
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    std::array<std::string, 12> monthNames;  // January first
    std::array<std::string, 12> abbreviatedMonthNames;
};

class CultureInfo {
public:
    static const CultureInfo& InvariantCulture();
    // Never fails: see the header note for unknown names.
    static const CultureInfo& GetCultureInfo(std::string_view name);
    // nullptr for a name that is not exactly one of the known cultures (no fallback, no log).
    static const CultureInfo* FindExact(std::string_view name);

    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(std::string_view name);
    static void SetCurrentCulture(const CultureInfo& culture);
    // The culture name the environment asks for ("fr-FR" from LANG=fr_FR.UTF-8), "" for C/POSIX/unset.
    static std::string NameFromEnvironment();

    // "" for the invariant culture, else "en-US" etc.
    const std::string& Name() const { return name_; }
    // "iv" for the invariant culture, else "en", "fr", ...
    const std::string& TwoLetterISOLanguageName() const { return language_; }
    bool IsRightToLeft() const { return rightToLeft_; }
    const NumberFormatInfo& NumberFormat() const { return numberFormat_; }
    const DateTimeFormatInfo& DateTimeFormat() const { return dateTimeFormat_; }

    CultureInfo(std::string name, std::string language, bool rightToLeft, NumberFormatInfo numberFormat,
                DateTimeFormatInfo dateTimeFormat);
    CultureInfo(const CultureInfo&) = delete;
    CultureInfo& operator=(const CultureInfo&) = delete;

private:
    std::string name_;
    std::string language_;
    bool rightToLeft_ = false;
    NumberFormatInfo numberFormat_;
    DateTimeFormatInfo dateTimeFormat_;
};

// Formats a number with a .NET format string (see the header note).
std::string FormatNumber(double value, std::string_view format,
                         const CultureInfo& culture = CultureInfo::CurrentCulture());
// Exact for every int64: "D", "X", "N", "F" and "G" never go through a double.
std::string FormatInteger(std::int64_t value, std::string_view format,
                          const CultureInfo& culture = CultureInfo::CurrentCulture());

// Integers of any type go to FormatInteger (values above INT64_MAX are not supported).
template <std::integral T>
requires(!std::is_same_v<T, bool>) std::string
    FormatNumber(T value, std::string_view format, const CultureInfo& culture = CultureInfo::CurrentCulture()) {
    return FormatInteger(static_cast<std::int64_t>(value), format, culture);
}

// Accepts optional surrounding whitespace, a leading sign, digits with the culture's group
// separators in the integer part, the culture's decimal separator, an exponent ("1.5e3"), and the
// NaN/infinity symbols. Rejects empty text and anything else ("12abc", "1.2.3"). A magnitude beyond
// double's range gives ±infinity. On failure result is left unchanged.
bool TryParseDouble(std::string_view text, double& result, const CultureInfo& culture = CultureInfo::CurrentCulture());
bool TryParseFloat(std::string_view text, float& result, const CultureInfo& culture = CultureInfo::CurrentCulture());
// Optional surrounding whitespace, a leading sign, digits only; rejects overflow. On failure result
// is left unchanged.
bool TryParseInt(std::string_view text, int& result, const CultureInfo& culture = CultureInfo::CurrentCulture());
bool TryParseInt64(std::string_view text, std::int64_t& result,
                   const CultureInfo& culture = CultureInfo::CurrentCulture());

}  // namespace engine
