/*
 * Turns numbers into text and text into numbers by the rules of a culture, and holds the built-in
 * cultures. A culture is found by normalised name, built on first request and kept for the life of
 * the process; one atomic pointer marks the current one. Formatting goes from FormatNumber or
 * FormatInteger to a standard or custom formatter, and floating-point values pass through a
 * Decimal, so rounding is done on decimal digits and not on the double. Parsing a double rewrites
 * the culture's text in plain ASCII form for std::from_chars, and the parsers write their result
 * only on success.
 */
#include "platform/engine/CultureInfo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

// ---- Culture data ---------------------------------------------------------------------------

const std::array<std::string, 12> kEnglishMonths = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Fills in what the cultures here share (groups of three, ASCII signs, the NaN and infinity names)
// and takes the rest as arguments. In the percent patterns 'n' stands for the number, '%' for the
// percent symbol and '-' for the negative sign; ApplyPercentPattern replaces them.
NumberFormatInfo MakeNumberFormat(std::string decimalSeparator, std::string groupSeparator, std::string percentSymbol,
                                  std::string percentPositive, std::string percentNegative) {
    NumberFormatInfo info;
    info.decimalSeparator = std::move(decimalSeparator);
    info.groupSeparator = std::move(groupSeparator);
    info.groupSize = 3;
    info.negativeSign = "-";
    info.positiveSign = "+";
    info.percentSymbol = std::move(percentSymbol);
    info.percentPositivePattern = std::move(percentPositive);
    info.percentNegativePattern = std::move(percentNegative);
    info.nanSymbol = "NaN";
    info.positiveInfinitySymbol = "Infinity";
    info.negativeInfinitySymbol = "-Infinity";
    return info;
}

DateTimeFormatInfo EnglishDates() {
    DateTimeFormatInfo info;
    info.amDesignator = "AM";
    info.pmDesignator = "PM";
    info.dateSeparator = "/";
    info.timeSeparator = ":";
    info.dayNames = kEnglishDays;
    info.abbreviatedDayNames = kEnglishDaysShort;
    info.monthNames = kEnglishMonths;
    info.abbreviatedMonthNames = kEnglishMonthsShort;
    return info;
}

// Built by a function-local static, so the first caller constructs it, concurrent callers wait,
// and the returned reference stays valid until the process exits. The other culture functions
// follow the same scheme. The date patterns are only stored as text; the number code does not read
// them.
const CultureInfo& Invariant() {
    static const CultureInfo culture = [] {
        DateTimeFormatInfo dates = EnglishDates();
        dates.shortDatePattern = "MM/dd/yyyy";
        dates.longDatePattern = "dddd, dd MMMM yyyy";
        dates.shortTimePattern = "HH:mm";
        dates.longTimePattern = "HH:mm:ss";
        dates.fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
        dates.monthDayPattern = "MMMM dd";
        dates.yearMonthPattern = "yyyy MMMM";
        return CultureInfo("", "iv", false, MakeNumberFormat(".", ",", "%", "n %", "-n %"), std::move(dates));
    }();
    return culture;
}

const CultureInfo& EnglishUnitedStates() {
    static const CultureInfo culture = [] {
        DateTimeFormatInfo dates = EnglishDates();
        dates.shortDatePattern = "M/d/yyyy";
        dates.longDatePattern = "dddd, MMMM d, yyyy";
        dates.shortTimePattern = "h:mm tt";
        dates.longTimePattern = "h:mm:ss tt";
        dates.fullDateTimePattern = "dddd, MMMM d, yyyy h:mm:ss tt";
        dates.monthDayPattern = "MMMM d";
        dates.yearMonthPattern = "MMMM yyyy";
        return CultureInfo("en-US", "en", false, MakeNumberFormat(".", ",", "%", "n%", "-n%"), std::move(dates));
    }();
    return culture;
}

const CultureInfo& EnglishBritain() {
    static const CultureInfo culture = [] {
        DateTimeFormatInfo dates = EnglishDates();
        dates.amDesignator = "am";
        dates.pmDesignator = "pm";
        dates.shortDatePattern = "dd/MM/yyyy";
        dates.longDatePattern = "dddd, d MMMM yyyy";
        dates.shortTimePattern = "HH:mm";
        dates.longTimePattern = "HH:mm:ss";
        dates.fullDateTimePattern = "dddd, d MMMM yyyy HH:mm:ss";
        dates.monthDayPattern = "d MMMM";
        dates.yearMonthPattern = "MMMM yyyy";
        return CultureInfo("en-GB", "en", false, MakeNumberFormat(".", ",", "%", "n%", "-n%"), std::move(dates));
    }();
    return culture;
}

const CultureInfo& FrenchFrance() {
    static const CultureInfo culture = [] {
        DateTimeFormatInfo dates;
        dates.amDesignator = "AM";
        dates.pmDesignator = "PM";
        dates.dateSeparator = "/";
        dates.timeSeparator = ":";
        dates.shortDatePattern = "dd/MM/yyyy";
        dates.longDatePattern = "dddd d MMMM yyyy";
        dates.shortTimePattern = "HH:mm";
        dates.longTimePattern = "HH:mm:ss";
        dates.fullDateTimePattern = "dddd d MMMM yyyy HH:mm:ss";
        dates.monthDayPattern = "d MMMM";
        dates.yearMonthPattern = "MMMM yyyy";
        dates.dayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
        dates.abbreviatedDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
        dates.monthNames = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                            "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
        dates.abbreviatedMonthNames = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                       "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
        // The group separator is the narrow no-break space U+202F, which keeps a number on one
        // line; AcceptedGroupSeparators lets an ordinary space be read in its place.
        return CultureInfo("fr-FR", "fr", false, MakeNumberFormat(",", "\u202F", "%", "n\u202F%", "-n\u202F%"),
                           std::move(dates));
    }();
    return culture;
}

const CultureInfo& GermanGermany() {
    static const CultureInfo culture = [] {
        DateTimeFormatInfo dates;
        dates.amDesignator = "AM";
        dates.pmDesignator = "PM";
        dates.dateSeparator = ".";
        dates.timeSeparator = ":";
        dates.shortDatePattern = "dd.MM.yyyy";
        dates.longDatePattern = "dddd, d. MMMM yyyy";
        dates.shortTimePattern = "HH:mm";
        dates.longTimePattern = "HH:mm:ss";
        dates.fullDateTimePattern = "dddd, d. MMMM yyyy HH:mm:ss";
        dates.monthDayPattern = "d. MMMM";
        dates.yearMonthPattern = "MMMM yyyy";
        dates.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
        dates.abbreviatedDayNames = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
        dates.monthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                            "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        dates.abbreviatedMonthNames = {"Jan.", "Feb.", "März",  "Apr.", "Mai",  "Juni",
                                       "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
        // The separators are the reverse of the English ones: 1234.5 as "N2" is "1.234,50".
        return CultureInfo("de-DE", "de", false, MakeNumberFormat(",", ".", "%", "n\u00A0%", "-n\u00A0%"),
                           std::move(dates));
    }();
    return culture;
}

const CultureInfo& ArabicSaudiArabia() {
    static const CultureInfo culture = [] {
        DateTimeFormatInfo dates;
        dates.amDesignator = "ص";
        dates.pmDesignator = "م";
        dates.dateSeparator = "/";
        dates.timeSeparator = ":";
        dates.shortDatePattern = "dd/MM/yyyy";
        dates.longDatePattern = "dddd، d MMMM yyyy";
        dates.shortTimePattern = "h:mm tt";
        dates.longTimePattern = "h:mm:ss tt";
        dates.fullDateTimePattern = "dddd، d MMMM yyyy h:mm:ss tt";
        dates.monthDayPattern = "d MMMM";
        dates.yearMonthPattern = "MMMM yyyy";
        dates.dayNames = {"الأحد", "الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت"};
        dates.abbreviatedDayNames = dates.dayNames;
        dates.monthNames = {"يناير", "فبراير", "مارس",   "أبريل",  "مايو",   "يونيو",
                            "يوليو", "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
        dates.abbreviatedMonthNames = dates.monthNames;
        // The separators and the percent sign are Arabic, but the formatters write ASCII digits
        // whatever the culture, so the digits stay 0 to 9. ApplyPercentPattern swaps the '%' in
        // the patterns for U+066A.
        return CultureInfo("ar-SA", "ar", true, MakeNumberFormat("\u066B", "\u066C", "\u066A", "n%", "-n%"),
                           std::move(dates));
    }();
    return culture;
}

// Holds a function and not a culture, so the table can be constexpr and a culture is built only
// when its name is asked for.
struct KnownCulture {
    std::string_view lowerName;
    const CultureInfo& (*get)();
};

// The first culture of a language is the one a bare or unknown-region name of it gets.
constexpr KnownCulture kKnownCultures[] = {
    {"", Invariant},         {"en-us", EnglishUnitedStates}, {"en-gb", EnglishBritain},
    {"fr-fr", FrenchFrance}, {"de-de", GermanGermany},       {"ar-sa", ArabicSaudiArabia},
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// "fr_FR.UTF-8@euro" -> "fr-fr".
std::string NormalizeName(std::string_view name) {
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    std::string normalized;
    for (const char c : name) normalized += c == '_' ? '-' : LowerAscii(c);
    return normalized;
}

const CultureInfo* FindNormalized(std::string_view lowerName) {
    if (lowerName == "c" || lowerName == "posix" || lowerName == "invariant") return &Invariant();
    for (const KnownCulture& known : kKnownCultures) {
        if (known.lowerName == lowerName) return &known.get();
    }
    return nullptr;
}

const CultureInfo& FromEnvironment() {
    const std::string name = CultureInfo::NameFromEnvironment();
    return name.empty() ? Invariant() : CultureInfo::GetCultureInfo(name);
}

// The first use, even one that is about to set a culture, reads the environment to give the slot
// its start value. Later changes to the environment variables have no effect on it.
std::atomic<const CultureInfo*>& CurrentSlot() {
    static std::atomic<const CultureInfo*> slot{&FromEnvironment()};
    return slot;
}

// ---- Digits ---------------------------------------------------------------------------------

// A non-negative decimal value 0.d1d2d3... × 10^scale. digits has no leading zeros; empty is zero.
struct Decimal {
    // 123.45 is digits "12345" with scale 3, and 0.00123 is "123" with scale -2.
    std::string digits;
    int scale = 0;
};

// Keeps one form per value, so "1200" and "12" of the same scale become equal and zero is an empty
// string with scale 0. The formatters rely on the empty string to recognise zero.
void StripTrailingZeros(Decimal& value) {
    while (!value.digits.empty() && value.digits.back() == '0') value.digits.pop_back();
    if (value.digits.empty()) value.scale = 0;
}

// From std::to_chars scientific text "d.ddde+XX".
Decimal FromScientific(std::string_view text) {
    // Text "1.2345e+02" gives digits "12345", and exponent 2 becomes scale 3 because the point
    // moves from after the first digit to before it.
    Decimal result;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') result.digits += c;
    }
    int exponent = 0;
    // std::from_chars rejects a leading '+', so it is stepped over; a '-' is left for it to read.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    result.scale = exponent + 1;
    if (result.digits.find_first_not_of('0') == std::string::npos) result.digits.clear();
    StripTrailingZeros(result);
    return result;
}

// Shortest digits that read back as magnitude.
Decimal ShortestDigits(double magnitude) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// magnitude correctly rounded to count significant digits (trailing zeros dropped).
Decimal SignificantDigits(double magnitude, int count) {
    // 767 digits, a point and an exponent of up to five characters come to 773, so 800 is enough
    // and the error code needs no check. The precision passed on counts digits after the point,
    // hence the clamped count minus 1.
    char buffer[800];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                   std::clamp(count, 1, 767) - 1)
                         .ptr;
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// Every digit of magnitude: a double's exact decimal expansion has at most 767 significant digits.
// Rounding from these (RoundDigits) gives .NET's results: correct, with exact ties away from zero
// (2.5 as "F0" is "3", while 2.675 as "F2" is "2.67" because the double lies below the tie).
Decimal ExactDigits(double magnitude) { return SignificantDigits(magnitude, 767); }

// Rounds half away from zero so that `keep` digits stay (keep counts from the first digit; may be
// negative or beyond the digits). Works on the decimal text, as .NET's custom formats do.
void RoundDigits(Decimal& value, int keep) {
    // The cut lies a whole place or more above the first digit, so the result is zero: 0.004 to
    // one decimal has scale -2 and keep -1.
    if (keep < 0) {
        value = {};
        return;
    }
    if (static_cast<std::size_t>(keep) >= value.digits.size()) return;
    // One digit is enough to decide half away from zero, as whatever follows a '5' can only raise
    // it. With keep 0 the first digit decides, so 0.5 becomes 1.
    const bool up = value.digits[static_cast<std::size_t>(keep)] >= '5';
    value.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && value.digits[static_cast<std::size_t>(i)] == '9') {
            value.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++value.digits[static_cast<std::size_t>(i)];
        } else {
            // Each kept digit was 9, or none was kept: 9.96 to two digits goes from "99" to "00",
            // then "100" with scale 2, and the strip below leaves "1", which is 10.
            value.digits.insert(value.digits.begin(), '1');
            ++value.scale;
        }
    }
    StripTrailingZeros(value);
}

// Inserts the group separator every groupSize digits from the right.
std::string Group(std::string_view digits, const NumberFormatInfo& info) {
    // A size of at least 1 keeps the modulo below from dividing by zero. "1234567" gets a
    // separator where 6 and 3 digits are left: "1,234,567".
    const std::size_t size = static_cast<std::size_t>(std::max(info.groupSize, 1));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % size == 0) out += info.groupSeparator;
        out += digits[i];
    }
    return out;
}

bool AllZero(std::string_view text) { return text.find_first_of("123456789") == std::string_view::npos; }

// "F"/"N": fixed point with `decimals` digits after the separator.
std::string FormatFixed(double value, int decimals, bool grouping, const NumberFormatInfo& info) {
    Decimal number = ExactDigits(std::fabs(value));
    // scale digits stand before the point, so this keeps `decimals` digits after it: 1234.567 with
    // two decimals has scale 4 and keeps 6 digits, "123457". A carry can raise the scale, so the
    // parts are cut only afterwards.
    RoundDigits(number, number.scale + decimals);
    std::string integerPart = "0";
    std::string fractionPart;
    if (!number.digits.empty()) {
        const std::size_t scale = static_cast<std::size_t>(std::max(number.scale, 0));
        if (scale > 0) {
            integerPart = number.digits.substr(0, std::min(scale, number.digits.size()));
            // Stripped trailing zeros return here: 1200 is held as "12" with scale 4 and becomes
            // "1200".
            integerPart.resize(scale, '0');
        }
        // Zeros between the point and the first digit: 0.05 has scale -1, so one zero goes before
        // the "5".
        if (number.scale < 0) fractionPart.assign(static_cast<std::size_t>(-number.scale), '0');
        if (number.digits.size() > scale) fractionPart += number.digits.substr(scale);
    }
    fractionPart.resize(static_cast<std::size_t>(decimals), '0');
    std::string out = grouping ? Group(integerPart, info) : integerPart;
    if (!fractionPart.empty()) {
        out += info.decimalSeparator;
        out += fractionPart;
    }
    // The sign depends on the rounded digits, so -0.001 as "F2" is "0.00" and not "-0.00".
    if (std::signbit(value) && !number.digits.empty()) out.insert(0, info.negativeSign);
    return out;
}

// minDigits pads but never cuts: exponent 5 with 3 digits is "E+005", and 300 with 2 is "E+300".
// The signs are ASCII whatever the culture.
std::string ExponentText(char letter, int exponent, int minDigits, bool alwaysSign) {
    std::string out(1, letter);
    if (exponent < 0) {
        out += '-';
    } else if (alwaysSign) {
        out += '+';
    }
    out += fmt::format("{:0{}}", std::abs(exponent), minDigits);
    return out;
}

// "G"/"R": precision 0 means shortest round-trip digits.
std::string FormatGeneral(double value, int precision, char exponentLetter, const NumberFormatInfo& info) {
    Decimal number;
    if (precision <= 0) {
        number = ShortestDigits(std::fabs(value));
    } else {
        number = ExactDigits(std::fabs(value));
        RoundDigits(number, precision);
    }
    // Also covers negative zero, which thus loses its sign.
    if (number.digits.empty()) return "0";
    const int digitCount = static_cast<int>(number.digits.size());
    // Shortest digits still print plainly up to 15 integer digits: 1e14 has scale 15 and is
    // written out, 1e15 has scale 16 and becomes "1E+15". A given precision is itself the limit,
    // so 1234.5 as "G3" is "1.23E+03".
    const int maxDigits = precision <= 0 ? std::max(digitCount, 15) : precision;
    std::string out;
    // Scale -3 is the smallest written plainly: 0.0001 stays as it is, 0.00001 becomes "1E-05".
    if (number.scale > maxDigits || number.scale < -3) {
        out += number.digits[0];
        if (digitCount > 1) {
            out += info.decimalSeparator;
            out.append(number.digits, 1);
        }
        out += ExponentText(exponentLetter, number.scale - 1, 2, true);
    } else if (number.scale <= 0) {
        out = "0" + info.decimalSeparator + std::string(static_cast<std::size_t>(-number.scale), '0') + number.digits;
    } else if (number.scale >= digitCount) {
        out = number.digits + std::string(static_cast<std::size_t>(number.scale - digitCount), '0');
    } else {
        out = number.digits.substr(0, static_cast<std::size_t>(number.scale)) + info.decimalSeparator +
              number.digits.substr(static_cast<std::size_t>(number.scale));
    }
    if (value < 0) out.insert(0, info.negativeSign);
    return out;
}

// "E": d.ddddE+ddd.
std::string FormatExponential(double value, int decimals, char letter, const NumberFormatInfo& info) {
    Decimal number = ExactDigits(std::fabs(value));
    // One digit before the point and `decimals` after it: 1234.5 as "E2" keeps "123" and, with
    // scale 4, has exponent 3, giving "1.23E+003".
    RoundDigits(number, decimals + 1);
    const int exponent = number.digits.empty() ? 0 : number.scale - 1;
    std::string digits = number.digits;
    digits.resize(static_cast<std::size_t>(decimals) + 1, '0');
    std::string out(1, digits[0]);
    if (decimals > 0) {
        out += info.decimalSeparator;
        out.append(digits, 1);
    }
    out += ExponentText(letter, exponent, 3, true);
    if (std::signbit(value) && !number.digits.empty()) out.insert(0, info.negativeSign);
    return out;
}

std::string ApplyPercentPattern(std::string_view pattern, std::string_view number, const NumberFormatInfo& info) {
    std::string out;
    for (const char c : pattern) {
        if (c == 'n') {
            out += number;
        } else if (c == '%') {
            out += info.percentSymbol;
        } else if (c == '-') {
            out += info.negativeSign;
        } else {
            out += c;
        }
    }
    return out;
}

std::string FormatPercent(double value, int decimals, const NumberFormatInfo& info) {
    const double scaled = value * 100.0;
    // Formatted from the magnitude, because the pattern places the sign, not FormatFixed. The
    // negative pattern is chosen only if a nonzero digit survived rounding: -0.00001 as "P2" gives
    // "0.00" and takes the positive one.
    const std::string magnitude = FormatFixed(std::fabs(scaled), decimals, true, info);
    const bool negative = std::signbit(scaled) && !AllZero(magnitude);
    return ApplyPercentPattern(negative ? info.percentNegativePattern : info.percentPositivePattern, magnitude, info);
}

// ---- Custom numeric formats -----------------------------------------------------------------

constexpr std::string_view kPerMille = "\u2030";

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view format) {
    // The views point into `format`, which must outlive them. There is at least one section, since
    // the text after the last ';' is added even when empty; "0.0;" gives "0.0" and an empty second
    // one, which FormatCustom treats as absent.
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// At format[i] == 'E'/'e': the length of an exponent specifier ("E+00"), or 0 if this is a literal.
std::size_t ExponentSpecLength(std::string_view format, std::size_t i) {
    // Needs at least one zero after the optional sign: "E+00" gives 4, while the 'E' of "Each" or
    // of a bare "E+" gives 0 and is printed as text.
    std::size_t j = i + 1;
    if (j < format.size() && (format[j] == '+' || format[j] == '-')) ++j;
    const std::size_t firstZero = j;
    while (j < format.size() && format[j] == '0') ++j;
    return j > firstZero ? j - i : 0;
}

// What the first pass over a section learns before a digit is written. FormatCustomSection needs
// the totals in advance, because the digit a placeholder prints depends on how many placeholders
// come after it.
struct CustomLayout {
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;  // index (from the left) of the first '0' before the point
    int fractionPlaceholders = 0;
    // Position of the last '0' after the point, so "0.0#0#" has 3: the '#' before that '0' must
    // print as well.
    int minimumFractionDigits = 0;
    bool grouping = false;
    // Commas with no digit placeholder between them and the point, or the end of the section. Each
    // divides by 1000, so "0,," shows 1234567 as "1".
    int thousandsScaling = 0;
    int percents = 0;
    int perMilles = 0;
    bool exponent = false;
};

// Walks a section, calling onLiteral for literal text and onSpecial for every other character
// position (placeholders, '.', ',', '%', per mille, exponent), with its length.
template <class Literal, class Special>
void WalkSection(std::string_view section, Literal onLiteral, Special onSpecial) {
    // AnalyzeSection and FormatCustomSection both go through this walk, so the placeholders
    // counted and the placeholders filled are the same ones. `i` moves forward in each branch,
    // which ends the loop.
    std::size_t i = 0;
    while (i < section.size()) {
        const char c = section[i];
        if (c == '\\' && i + 1 < section.size()) {
            onLiteral(section.substr(i + 1, 1));
            i += 2;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            onLiteral(section.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? section.size() : close + 1;
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
            onSpecial(section, i, std::size_t{1});
            ++i;
        } else if (section.substr(i).starts_with(kPerMille)) {
            onSpecial(section, i, kPerMille.size());
            i += kPerMille.size();
        } else if ((c == 'E' || c == 'e') && ExponentSpecLength(section, i) > 0) {
            const std::size_t length = ExponentSpecLength(section, i);
            onSpecial(section, i, length);
            i += length;
        } else {
            onLiteral(section.substr(i, 1));
            ++i;
        }
    }
}

CustomLayout AnalyzeSection(std::string_view section) {
    CustomLayout layout;
    bool seenPoint = false;
    int pendingCommas = 0;
    WalkSection(
        section, [](std::string_view) {},
        [&](std::string_view text, std::size_t i, std::size_t length) {
            const char c = text[i];
            // Only exponent specifiers and the per mille sign, three bytes in UTF-8, are longer
            // than one byte.
            if (length > 1 && c != '0' && c != '#') {
                if (c == 'E' || c == 'e') {
                    layout.exponent = true;
                } else {
                    ++layout.perMilles;
                }
                return;
            }
            switch (c) {
                case '0':
                case '#':
                    if (layout.exponent) return;
                    if (!seenPoint) {
                        // A comma counts as grouping once another digit placeholder follows it
                        // before the point, as in "#,##0"; commas still pending at the point or
                        // the end scale instead.
                        if (pendingCommas > 0 && layout.integerPlaceholders > 0) layout.grouping = true;
                        pendingCommas = 0;
                        if (c == '0' && layout.firstIntegerZero < 0)
                            layout.firstIntegerZero = layout.integerPlaceholders;
                        ++layout.integerPlaceholders;
                    } else {
                        ++layout.fractionPlaceholders;
                        if (c == '0') layout.minimumFractionDigits = layout.fractionPlaceholders;
                    }
                    break;
                case '.':
                    if (!seenPoint) {
                        seenPoint = true;
                        layout.thousandsScaling += pendingCommas;
                        pendingCommas = 0;
                    }
                    break;
                case ',':
                    if (!seenPoint && layout.integerPlaceholders > 0) ++pendingCommas;
                    break;
                case '%': ++layout.percents; break;
                default: break;
            }
        });
    layout.thousandsScaling += pendingCommas;
    return layout;
}

std::string FormatCustomSection(double magnitude, bool negative, std::string_view section,
                                const NumberFormatInfo& info) {
    const CustomLayout layout = AnalyzeSection(section);
    double scaled = magnitude;
    // 0.256 with "0.0%" is scaled to 25.6 before rounding, so the decimals apply to the number
    // shown.
    for (int i = 0; i < layout.percents; ++i) scaled *= 100.0;
    for (int i = 0; i < layout.perMilles; ++i) scaled *= 1000.0;
    for (int i = 0; i < layout.thousandsScaling; ++i) scaled /= 1000.0;

    // Like .NET, work from 15 significant digits.
    Decimal number = std::isfinite(scaled) ? SignificantDigits(scaled, 15) : Decimal{};
    int exponent = 0;
    std::string integerDigits;
    std::string fractionDigits;
    if (layout.exponent) {
        const int leading = std::max(layout.integerPlaceholders, 1);
        RoundDigits(number, leading + layout.fractionPlaceholders);
        if (!number.digits.empty()) {
            // Taken after rounding, so a carry is included. 12345 with "0.00E+00" keeps "123" of
            // scale 5: the exponent is 4 and the scale becomes 1, which prints "1.23E+04".
            exponent = number.scale - leading;
            number.scale = leading;
        }
    } else {
        RoundDigits(number, number.scale + layout.fractionPlaceholders);
    }
    if (!number.digits.empty()) {
        if (number.scale > 0) {
            integerDigits = number.digits.substr(0, std::min<std::size_t>(number.digits.size(), number.scale));
            integerDigits.resize(static_cast<std::size_t>(number.scale), '0');
            if (number.digits.size() > static_cast<std::size_t>(number.scale)) {
                fractionDigits = number.digits.substr(static_cast<std::size_t>(number.scale));
            }
        } else {
            // Values below 1 leave integerDigits empty, and the placeholders decide whether a 0 is
            // shown: 0.5 is "0.5" with "0.0" but ".5" with "#.0".
            fractionDigits = std::string(static_cast<std::size_t>(-number.scale), '0') + number.digits;
        }
    }
    if (fractionDigits.size() > static_cast<std::size_t>(layout.fractionPlaceholders)) {
        fractionDigits.resize(static_cast<std::size_t>(layout.fractionPlaceholders));
    }
    while (!fractionDigits.empty() && fractionDigits.back() == '0' &&
           fractionDigits.size() > static_cast<std::size_t>(layout.minimumFractionDigits)) {
        fractionDigits.pop_back();
    }
    // '0' places are filled and '#' places are not: with "0.0#", 1 prints as "1.0", 1.5 as "1.5"
    // and 1.25 as "1.25".
    if (fractionDigits.size() < static_cast<std::size_t>(layout.minimumFractionDigits)) {
        fractionDigits.resize(static_cast<std::size_t>(layout.minimumFractionDigits), '0');
    }

    const int placeholders = layout.integerPlaceholders;
    const int digitCount = static_cast<int>(integerDigits.size());
    const std::size_t groupSize = static_cast<std::size_t>(std::max(info.groupSize, 1));
    std::string out;
    // fromRight counts the integer digits still to come, so a separator follows the digit when
    // that is a nonzero multiple of the group size: the 1 of 1234567 has 6 after it.
    const auto emitIntegerDigit = [&](int fromRight, char digit) {
        out += digit;
        if (layout.grouping && fromRight > 0 && static_cast<std::size_t>(fromRight) % groupSize == 0) {
            out += info.groupSeparator;
        }
    };
    const auto emitAllIntegerDigits = [&] {
        for (int i = 0; i < digitCount; ++i) emitIntegerDigit(digitCount - 1 - i, integerDigits[i]);
    };
    int integerIndex = 0;
    int fractionIndex = 0;
    bool seenPoint = false;
    // In this second pass literals are copied where they stand and each integer placeholder takes
    // its digit by position from the right, so literals may sit between digits: 5551234 with
    // "000-0000" gives "555-1234".
    WalkSection(
        section, [&](std::string_view literal) { out += literal; },
        [&](std::string_view text, std::size_t i, std::size_t length) {
            const char c = text[i];
            if (length > 1 && (c == 'E' || c == 'e')) {
                // With "E+0" a plus is written for exponents that are not negative; "E-0" and "E0"
                // show only a minus.
                const bool sign = text[i + 1] == '+';
                const std::size_t zerosStart = (text[i + 1] == '+' || text[i + 1] == '-') ? i + 2 : i + 1;
                out += ExponentText(c, exponent, static_cast<int>(i + length - zerosStart), sign);
                return;
            }
            if (length > 1) {
                out += kPerMille;
                return;
            }
            switch (c) {
                case '0':
                case '#':
                    if (!seenPoint) {
                        const int k = integerIndex++;
                        const int fromRight = placeholders - 1 - k;
                        // With more digits than placeholders the surplus goes out at the first
                        // placeholder, so nothing is lost: 12345 with "00-00" prints "12" and "3"
                        // before the dash, giving "123-45".
                        if (k == 0 && digitCount > placeholders) {
                            for (int d = 0; d < digitCount - placeholders; ++d) {
                                emitIntegerDigit(digitCount - 1 - d, integerDigits[d]);
                            }
                        }
                        if (fromRight < digitCount) {
                            emitIntegerDigit(fromRight, integerDigits[digitCount - 1 - fromRight]);
                        } else if (layout.firstIntegerZero >= 0 && k >= layout.firstIntegerZero) {
                            // No digit of the value falls here. From the first '0' on a zero is
                            // written, even for a '#': 5 is "005" with "0##" and "5" with "##0".
                            emitIntegerDigit(fromRight, '0');
                        }
                    } else {
                        const int j = fractionIndex++;
                        if (j < static_cast<int>(fractionDigits.size())) out += fractionDigits[j];
                    }
                    break;
                case '.':
                    if (!seenPoint) {
                        seenPoint = true;
                        // With no integer placeholder, as in ".00", the integer digits would have
                        // no place to print, so they come out before the point: 12.5 gives
                        // "12.50".
                        if (placeholders == 0) emitAllIntegerDigits();
                        // Left out when no fraction digit is shown, so 3 with "0.##" is "3" and
                        // not "3.".
                        if (!fractionDigits.empty()) out += info.decimalSeparator;
                    }
                    break;
                case '%': out += info.percentSymbol; break;
                default: break;  // ',' only groups or scales
            }
        });
    // The sign goes before the literals too, so -5 with "$0" is "-$5". A value that rounded to
    // zeros gets none.
    if (negative && !(AllZero(integerDigits) && AllZero(fractionDigits))) out.insert(0, info.negativeSign);
    return out;
}

std::string FormatCustom(double value, std::string_view format, const NumberFormatInfo& info) {
    const std::vector<std::string_view> sections = SplitSections(format);
    std::string_view section = sections[0];
    bool writeSign = std::signbit(value) && value != 0.0;
    // The negative section shows the sign in its own way, so none is added: -5 with "0.0;(0.0)" is
    // "(5.0)". An empty second section is passed over, and the first one is used with a sign.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        writeSign = false;
    } else if (value == 0.0 && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }
    return FormatCustomSection(std::fabs(value), writeSign, section, info);
}

// ---- Standard format strings ----------------------------------------------------------------

struct StandardFormat {
    char letter;
    int precision;  // -1 when not given
};

// "N2" -> {'N', 2}; nullopt for a custom format. Precision above 99 is taken as 99.
std::optional<StandardFormat> ParseStandardFormat(std::string_view format) {
    if (format.empty()) return StandardFormat{'G', -1};
    const char letter = format[0];
    // A single letter is a standard format even when unknown, so "Q" ends in the warning of
    // FormatDoubleStandard and is not printed as text.
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    // -1 stays apart from 0 because "F" means two decimals and "F0" none.
    int precision = -1;
    for (const char c : format.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        precision = std::min((precision < 0 ? 0 : precision) * 10 + (c - '0'), 99);
    }
    return StandardFormat{letter, precision};
}

std::string FormatSpecial(double value, const NumberFormatInfo& info) {
    if (std::isnan(value)) return info.nanSymbol;
    return value < 0 ? info.negativeInfinitySymbol : info.positiveInfinitySymbol;
}

std::string FormatDoubleStandard(double value, StandardFormat spec, std::string_view format,
                                 const NumberFormatInfo& info, const CultureInfo& culture) {
    const int precision = spec.precision;
    switch (spec.letter) {
        case 'G':
        case 'g': return FormatGeneral(value, precision, spec.letter == 'g' ? 'e' : 'E', info);
        case 'R':
        case 'r': return FormatGeneral(value, 0, 'E', info);
        case 'F':
        case 'f': return FormatFixed(value, precision < 0 ? 2 : precision, false, info);
        case 'N':
        case 'n': return FormatFixed(value, precision < 0 ? 2 : precision, true, info);
        case 'E':
        case 'e': return FormatExponential(value, precision < 0 ? 6 : precision, spec.letter, info);
        case 'P':
        case 'p': return FormatPercent(value, precision < 0 ? 2 : precision, info);
        case 'D':
        case 'd':
        case 'X':
        case 'x':
            // Integer formats accept a double only if it is whole and below 9.2e18, just inside
            // the int64 limit of about 9.223e18, so the cast is defined: 42.0 as "D5" is "00042",
            // while 42.5 logs a warning and prints as "G".
            if (value == std::trunc(value) && std::fabs(value) < 9.2e18) {
                return FormatInteger(static_cast<std::int64_t>(value), format, culture);
            }
            Debug::LogWarningFormat("FormatNumber: \"{}\" needs an integer, got {}; using \"G\"", format,
                                    FormatGeneral(value, 0, 'E', Invariant().NumberFormat()));
            return FormatGeneral(value, 0, 'E', info);
        default:
            Debug::LogWarningFormat("FormatNumber: unknown format \"{}\", using \"G\"", format);
            return FormatGeneral(value, 0, 'E', info);
    }
}

// INT64_MIN has no positive int64; its magnitude still fits an unsigned one.
std::uint64_t Magnitude(std::int64_t value) {
    // Adding 1 before negating keeps the step in range: INT64_MIN becomes INT64_MAX, and the last
    // + 1 is done unsigned, giving 2^63.
    return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
}

}  // namespace

// ---- CultureInfo ----------------------------------------------------------------------------

CultureInfo::CultureInfo(std::string name, std::string language, bool rightToLeft, NumberFormatInfo numberFormat,
                         DateTimeFormatInfo dateTimeFormat)
    : name_(std::move(name)),
      language_(std::move(language)),
      rightToLeft_(rightToLeft),
      numberFormat_(std::move(numberFormat)),
      dateTimeFormat_(std::move(dateTimeFormat)) {}

const CultureInfo& CultureInfo::InvariantCulture() { return Invariant(); }

// Returns null for a language without a region: "fr_FR" is found, "fr" is not. GetCultureInfo is
// the call that falls back.
const CultureInfo* CultureInfo::FindExact(std::string_view name) { return FindNormalized(NormalizeName(name)); }

const CultureInfo& CultureInfo::GetCultureInfo(std::string_view name) {
    const std::string normalized = NormalizeName(name);
    if (const CultureInfo* exact = FindNormalized(normalized)) return *exact;
    // Only the language part is compared from here, so "fr-CA" gets the French data and "en" gets
    // en-US, which stands before en-GB in the table. `language` is a view into `normalized`, which
    // must therefore stay unchanged.
    const std::string_view language = std::string_view(normalized).substr(0, normalized.find('-'));
    for (const KnownCulture& known : kKnownCultures) {
        if (!known.lowerName.empty() && known.lowerName.substr(0, known.lowerName.find('-')) == language) {
            const CultureInfo& culture = known.get();
            Debug::LogFormat("CultureInfo: no data for culture \"{}\", using {}", name, culture.Name());
            return culture;
        }
    }
    Debug::LogWarningFormat("CultureInfo: unknown culture \"{}\", using the invariant culture", name);
    return Invariant();
}

const CultureInfo& CultureInfo::CurrentCulture() { return *CurrentSlot().load(std::memory_order_acquire); }

void CultureInfo::SetCurrentCulture(std::string_view name) { SetCurrentCulture(GetCultureInfo(name)); }

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    // Only the address is stored, so `culture` must outlive its time as the current one; the
    // built-in cultures do. Release here and acquire in CurrentCulture let another thread that
    // sees the pointer also see the finished culture data.
    CurrentSlot().store(&culture, std::memory_order_release);
}

std::string CultureInfo::NameFromEnvironment() {
    const char* value = std::getenv("LC_ALL");
    // An LC_ALL that is set but empty counts as not set, so LANG decides.
    if (value == nullptr || *value == '\0') value = std::getenv("LANG");
    if (value == nullptr) return {};
    std::string_view name(value);
    const std::size_t cut = name.find_first_of(".@");
    if (cut != std::string_view::npos) name = name.substr(0, cut);
    // Tested after the cut, so "C.UTF-8" also counts as no culture. The empty result makes
    // FromEnvironment choose the invariant culture.
    if (name == "C" || name == "POSIX") return {};
    std::string result(name);
    std::replace(result.begin(), result.end(), '_', '-');
    return result;
}

// ---- Formatting -----------------------------------------------------------------------------

std::string FormatNumber(double value, std::string_view format, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.NumberFormat();
    // The digit helpers need a finite number, so NaN and infinity leave before the format string
    // is even looked at.
    if (!std::isfinite(value)) return FormatSpecial(value, info);
    if (const std::optional<StandardFormat> spec = ParseStandardFormat(format)) {
        return FormatDoubleStandard(value, *spec, format, info, culture);
    }
    return FormatCustom(value, format, info);
}

std::string FormatInteger(std::int64_t value, std::string_view format, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.NumberFormat();
    const std::optional<StandardFormat> spec = ParseStandardFormat(format);
    if (!spec) return FormatCustom(static_cast<double>(value), format, info);
    // Standard formats start from the decimal text of the magnitude, so values above 2^53 can keep
    // all their digits. Custom formats go through double and its 15 significant digits.
    const std::string digits = fmt::format("{}", Magnitude(value));
    const std::string sign = value < 0 ? info.negativeSign : std::string();
    const int precision = spec->precision;
    switch (spec->letter) {
        case 'D':
        case 'd': {
            std::string padded = digits;
            // The precision counts digits without the sign: -42 as "D5" is "-00042".
            if (precision > static_cast<int>(padded.size())) padded.insert(0, precision - padded.size(), '0');
            return sign + padded;
        }
        case 'X':
        case 'x': {
            // Negative values print as their 64-bit two's complement, without a sign: -1 is
            // sixteen F's. The letter's case sets the case of the digits, and 255 as "X4" is
            // "00FF".
            std::string hex = spec->letter == 'X' ? fmt::format("{:X}", static_cast<std::uint64_t>(value))
                                                  : fmt::format("{:x}", static_cast<std::uint64_t>(value));
            if (precision > static_cast<int>(hex.size())) hex.insert(0, precision - hex.size(), '0');
            return hex;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            // G<n> with fewer digits than the value rounds, which only the double path does.
            if (precision > 0 && precision < static_cast<int>(digits.size())) break;
            return sign + digits;
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            const bool grouping = spec->letter == 'N' || spec->letter == 'n';
            const int decimals = precision < 0 ? 2 : precision;
            std::string out = sign + (grouping ? Group(digits, info) : digits);
            if (decimals > 0) out += info.decimalSeparator + std::string(static_cast<std::size_t>(decimals), '0');
            return out;
        }
        default: break;
    }
    // "E", "P", a shortening "G" and unknown letters end up here; 1234 as "G2" becomes "1.2E+03".
    // 'D' and 'X' returned above, so FormatDoubleStandard, which calls back for those letters,
    // can't start an endless loop.
    return FormatNumber(static_cast<double>(value), format, culture);
}

// ---- Parsing --------------------------------------------------------------------------------

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

constexpr std::string_view kSpaceLikeSeparators[] = {" ", "\u00A0", "\u202F"};

// The group separators accepted when reading: the culture's, and for a space-like one all of them.
std::vector<std::string_view> AcceptedGroupSeparators(const NumberFormatInfo& info) {
    // With the French separator U+202F, "1 234" typed with an ordinary space is read too. Where
    // the separator is not a space, only the culture's own is accepted. The views may point into
    // `info`, which must outlive the list.
    std::vector<std::string_view> accepted{info.groupSeparator};
    for (const std::string_view space : kSpaceLikeSeparators) {
        if (info.groupSeparator == space) {
            accepted.assign(std::begin(kSpaceLikeSeparators), std::end(kSpaceLikeSeparators));
            break;
        }
    }
    return accepted;
}

// Reads a leading sign; true when negative.
bool ReadSign(std::string_view& text, const NumberFormatInfo& info) {
    // Takes off at most one sign, trying the culture's own before the ASCII one. A second sign, or
    // a space after the first, stays in the text and makes the parse fail.
    if (!info.negativeSign.empty() && text.starts_with(info.negativeSign)) {
        text.remove_prefix(info.negativeSign.size());
        return true;
    }
    if (text.starts_with('-')) {
        text.remove_prefix(1);
        return true;
    }
    if (!info.positiveSign.empty() && text.starts_with(info.positiveSign)) {
        text.remove_prefix(info.positiveSign.size());
    } else if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return false;
}

}  // namespace

bool TryParseDouble(std::string_view text, double& result, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.NumberFormat();
    std::string_view rest = TrimSpaces(text);
    if (rest.empty()) return false;
    if (EqualsIgnoringCase(rest, info.nanSymbol)) {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // Tested before ReadSign, which would take the '-' off and leave text that no longer equals
    // the symbol.
    if (EqualsIgnoringCase(rest, info.negativeInfinitySymbol)) {
        result = -std::numeric_limits<double>::infinity();
        return true;
    }
    const bool negative = ReadSign(rest, info);
    if (EqualsIgnoringCase(rest, info.positiveInfinitySymbol) || EqualsIgnoringCase(rest, "Infinity") ||
        rest == "\u221E") {
        result = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }

    const std::vector<std::string_view> groupSeparators = AcceptedGroupSeparators(info);
    // A copy in the form std::from_chars expects: no group separators, '.' for the point and 'e'
    // for the exponent. German "1.234,5" becomes "1234.5".
    std::string normalized = negative ? "-" : "";
    int integerDigits = 0;
    int fractionDigits = 0;
    // Decimal exponent of the first significant digit, for telling overflow from underflow.
    long long leadingExponent = 0;
    bool seenSignificant = false;
    bool seenPoint = false;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const char c = rest[pos];
        if (IsDigit(c)) {
            normalized += c;
            if (seenPoint) {
                ++fractionDigits;
                if (!seenSignificant && c != '0') {
                    seenSignificant = true;
                    // "0.005" has its first nonzero digit in the third place, so this is -3, as in
                    // 5e-3.
                    leadingExponent = -fractionDigits;
                }
            } else {
                ++integerDigits;
                // Each further integer digit raises the exponent by one: "123" ends at 2, as in
                // 1.23e2.
                if (seenSignificant) ++leadingExponent;
                if (!seenSignificant && c != '0') seenSignificant = true;
            }
            ++pos;
            continue;
        }
        if (!seenPoint && rest.substr(pos).starts_with(info.decimalSeparator)) {
            normalized += '.';
            seenPoint = true;
            pos += info.decimalSeparator.size();
            continue;
        }
        bool grouped = false;
        // Separators are accepted anywhere after the first integer digit and before the point,
        // without checking group size, so "1,2,3" reads as 123 and, in German, "1.5" reads as 15.
        if (!seenPoint && integerDigits > 0) {
            for (const std::string_view separator : groupSeparators) {
                if (!separator.empty() && rest.substr(pos).starts_with(separator)) {
                    pos += separator.size();
                    grouped = true;
                    break;
                }
            }
        }
        if (!grouped) break;
    }
    if (integerDigits + fractionDigits == 0) return false;
    if (pos < rest.size() && (rest[pos] == 'e' || rest[pos] == 'E')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < rest.size() && (rest[pos] == '+' || rest[pos] == '-')) {
            exponentNegative = rest[pos] == '-';
            ++pos;
        }
        long long exponent = 0;
        const std::size_t digitsStart = pos;
        while (pos < rest.size() && IsDigit(rest[pos])) {
            // The cap keeps the counter from overflowing; a million is already far outside the
            // exponents of a double, which end near 308.
            exponent = std::min(exponent * 10 + (rest[pos] - '0'), 1'000'000LL);
            ++pos;
        }
        if (pos == digitsStart) return false;
        normalized += fmt::format("e{}{}", exponentNegative ? "-" : "", exponent);
        leadingExponent += exponentNegative ? -exponent : exponent;
    }
    if (pos != rest.size()) return false;

    double value = 0.0;
    const auto [end, error] = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    // std::from_chars leaves `value` unchanged here and does not say which end of the range was
    // passed, so leadingExponent decides: "1e400" gives infinity and "1e-400" gives zero, each
    // with the sign read earlier.
    if (error == std::errc::result_out_of_range) {
        const double magnitude = leadingExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        value = negative ? -magnitude : magnitude;
    } else if (error != std::errc() || end != normalized.data() + normalized.size()) {
        return false;
    }
    result = value;
    return true;
}

bool TryParseFloat(std::string_view text, float& result, const CultureInfo& culture) {
    double value = 0.0;
    if (!TryParseDouble(text, value, culture)) return false;
    result = static_cast<float>(value);
    return true;
}

bool TryParseInt64(std::string_view text, std::int64_t& result, const CultureInfo& culture) {
    std::string_view rest = TrimSpaces(text);
    // Only digits may follow the sign: group separators, a decimal point and an exponent are
    // refused, so "1,000" fails here although TryParseDouble can read it.
    const bool negative = ReadSign(rest, culture.NumberFormat());
    if (rest.empty()) return false;
    // Negative numbers reach one further, since INT64_MIN is -2^63.
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(INT64_MAX) + 1 : static_cast<std::uint64_t>(INT64_MAX);
    std::uint64_t magnitude = 0;
    for (const char c : rest) {
        if (!IsDigit(c)) return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so nothing wraps. For positive numbers the limit ends in 7:
        // after 922337203685477580 a 7 passes, since (limit - 7) / 10 equals that number, and an 8
        // is refused.
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    // Negated while unsigned, because 2^63, the magnitude of INT64_MIN, has no positive int64.
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool TryParseInt(std::string_view text, int& result, const CultureInfo& culture) {
    std::int64_t value = 0;
    if (!TryParseInt64(text, value, culture)) return false;
    // Fails instead of cutting off high bits: "3000000000" fits an int64 but not a 32-bit int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    result = static_cast<int>(value);
    return true;
}

}  // namespace engine
