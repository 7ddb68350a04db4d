// Culture-aware number and date formatting and parsing, and the cultures themselves.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/CultureInfo.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"

namespace engine {
namespace {

// Looks a test's culture up by exact name. An unknown name records a non-fatal failure carrying
// that name and then yields the invariant culture, so a misspelt table row fails the test without
// a null dereference and the remaining rows still run.
const CultureInfo& Culture(const char* name) {
    const CultureInfo* culture = CultureInfo::FindExact(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture != nullptr ? *culture : CultureInfo::InvariantCulture();
}

// Two loops walk this list, one for numbers and one for dates, and both read text back in the
// culture that wrote it. A culture added here must therefore be able to parse its own output.
constexpr const char* kAllCultures[] = {"", "en-US", "en-GB", "fr-FR", "de-DE", "ar-SA"};

// Restores the current culture and environment, and runs on a virtual clock at UTC+02:00 so that
// zone conversions have something to convert.
class CultureTest : public ::testing::Test {
protected:
    // Keeps the address of the current culture, not a copy, so that TearDown can hand the same
    // object back. The clock goes in before the test body runs, because the body reads local time
    // and zone offsets through it.
    void SetUp() override {
        savedCulture_ = &CultureInfo::CurrentCulture();
        SetActiveClock(&clock_);
    }
    // Runs even when an ASSERT has ended the test body early. The active clock is cleared here
    // because clock_ is destroyed with the fixture soon afterwards, and the engine would otherwise
    // keep a pointer to a dead object.
    void TearDown() override {
        CultureInfo::SetCurrentCulture(*savedCulture_);
        SetActiveClock(nullptr);
    }
    // 09:00 UTC plus 120 minutes makes local time 11:00, and the expected local values in the date
    // tests are worked out from that offset. GoogleTest builds a new fixture for each test, so a
    // test that changes the offset does not affect the next one.
    VirtualClock clock_{DateTime(2026, 1, 1, 9, 0, 0, DateTimeKind::Utc), 120};

private:
    const CultureInfo* savedCulture_ = nullptr;
};

// ---- Numbers --------------------------------------------------------------------------------

struct NumberCase {
    const char* culture;
    // A double even where a row is written as 42, so the table exercises the floating-point
    // formatter. Integer arguments have their own test, IntegersFormatExactly.
    double value;
    const char* format;
    const char* expected;
};

TEST_F(CultureTest, FormatNumberTable) {
    // Some rows need working out. 0.125 is exact in binary, so F2 sees a true tie and gives 0.13,
    // while 2.675 is stored slightly below its decimal value and gives 2.67. The trailing comma in
    // "#,##0," divides by a thousand: 1234567 becomes 1234.567 and prints as 1,235. A second
    // section replaces the automatic minus sign, so -3.5 prints as (3.50). E2 writes a three-digit
    // exponent, whereas G writes two digits.
    const NumberCase cases[] = {
        // Grouping and decimal separators per culture. fr-FR groups with U+202F, de-DE with '.'.
        {"", 1234.5, "N2", "1,234.50"},
        {"en-US", 1234.5, "N2", "1,234.50"},
        {"en-GB", 1234.5, "N2", "1,234.50"},
        {"fr-FR", 1234.5, "N2", "1\u202F234,50"},
        {"de-DE", 1234.5, "N2", "1.234,50"},
        {"ar-SA", 1234.5, "N2", "1\u066C234\u066B50"},
        {"en-US", -1234567.891, "N1", "-1,234,567.9"},
        {"en-US", 1234567.891, "N0", "1,234,568"},
        {"de-DE", 1234567.891, "N", "1.234.567,89"},
        {"en-US", 999.999, "N2", "1,000.00"},
        // Fixed point: exact value, ties away from zero; a zero result has no minus sign.
        {"en-US", 2.5, "F0", "3"},
        {"en-US", -2.5, "F0", "-3"},
        {"en-US", 0.125, "F2", "0.13"},
        {"en-US", 2.675, "F2", "2.67"},
        {"en-US", -0.001, "F2", "0.00"},
        {"en-US", 3.0, "F", "3.00"},
        {"fr-FR", 3.14159, "F3", "3,142"},
        {"de-DE", 1234.5, "F1", "1234,5"},
        {"en-US", 0.000123, "F9", "0.000123000"},
        // General: shortest round trip, scientific beyond 15 digits or below 1E-04.
        {"", 0.1 + 0.2, "G", "0.30000000000000004"},
        {"", 1e15, "G", "1E+15"},
        {"", 1e14, "G", "100000000000000"},
        {"", 1e-5, "G", "1E-05"},
        {"", 0.0001, "G", "0.0001"},
        {"", -42.0, "", "-42"},
        {"", 123.456, "G4", "123.5"},
        {"", 1234.5, "G2", "1.2E+03"},
        {"de-DE", 0.5, "G", "0,5"},
        {"", 12345.678, "E2", "1.23E+004"},
        // Percent patterns differ by culture.
        {"", 0.5, "P0", "50 %"},
        {"en-US", 0.5, "P0", "50%"},
        {"en-US", -0.1234, "P1", "-12.3%"},
        {"fr-FR", 0.5, "P0", "50\u202F%"},
        {"de-DE", 0.125, "P1", "12,5\u00A0%"},
        // Custom formats.
        {"en-US", 1234.5, "0.00", "1234.50"},
        {"de-DE", 1234.5, "0.00", "1234,50"},
        {"en-US", 1234.5, "#,##0.00", "1,234.50"},
        {"en-US", 2.0, "0.#", "2"},
        {"en-US", 2.25, "0.#", "2.3"},
        {"en-US", 42, "00000", "00042"},
        {"en-US", 0.0, "#", ""},
        {"en-US", 0.0, "0", "0"},
        {"en-US", 0.25, "0%", "25%"},
        {"en-US", 1234567.0, "#,##0,", "1,235"},
        {"en-US", -3.5, "0.00;(0.00)", "(3.50)"},
        {"en-US", 0.0, "0.00;(0.00);zero", "zero"},
        {"en-US", -3.5, "0.0", "-3.5"},
        {"en-US", 12345.0, "0.0E+00", "1.2E+04"},
        {"en-US", 5.0, "'#'0", "#5"},
        {"en-US", 5551234567.0, "(###) ###-####", "(555) 123-4567"},
        {"en-US", 0.5, ".00", ".50"},
        {"en-US", 12.5, ".00", "12.50"},
        // D on an integral double; infinities and NaN.
        {"en-US", 42.0, "D3", "042"},
        {"en-US", std::numeric_limits<double>::quiet_NaN(), "N2", "NaN"},
        {"en-US", -std::numeric_limits<double>::infinity(), "F2", "-Infinity"},
    };
    // EXPECT lets the remaining rows run after a mismatch. Since the rows share one assertion, the
    // message has to say which culture, value and format failed.
    for (const NumberCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format, Culture(c.culture)), c.expected)
            << "culture \"" << c.culture << "\", " << c.value << " as \"" << c.format << "\"";
    }
}

// Integers must not pass through double on their way to text. INT64_MAX would round to
// 9223372036854775808 there, so the final 807 shows that the digits come from the integer itself.
TEST_F(CultureTest, IntegersFormatExactly) {
    const CultureInfo& us = Culture("en-US");
    EXPECT_EQ(FormatNumber(42, "D5", us), "00042");
    // The precision of D counts digits and leaves out the sign, so -42 with D4 is five characters
    // long.
    EXPECT_EQ(FormatNumber(-42, "D4", us), "-0042");
    EXPECT_EQ(FormatNumber(7, "D", us), "7");
    // The case of the format letter sets the case of the hex digits: X4 gives 00FF and x gives ff.
    EXPECT_EQ(FormatNumber(255, "X4", us), "00FF");
    EXPECT_EQ(FormatNumber(255u, "x", us), "ff");
    EXPECT_EQ(FormatNumber(INT64_MAX, "N0", us), "9,223,372,036,854,775,807");
    // The magnitude of INT64_MIN is one more than INT64_MAX, so a formatter that simply negated
    // the value in 64 signed bits would overflow.
    EXPECT_EQ(FormatNumber(INT64_MIN, "G", us), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(7, "F2", Culture("fr-FR")), "7,00");
    EXPECT_EQ(FormatNumber(1234567, "N0", Culture("fr-FR")), "1\u202F234\u202F567");
    EXPECT_EQ(FormatNumber(3, "0.0", us), "3.0");
    EXPECT_EQ(FormatNumber(1, "P0", us), "100%");
}

TEST_F(CultureTest, BadNumberFormatsFallBackToGeneralWithAWarning) {
    Debug::ScopedCapture log;
    EXPECT_EQ(FormatNumber(1.5, "Q2", Culture("en-US")), "1.5");
    EXPECT_EQ(FormatNumber(1.5, "D2", Culture("en-US")), "1.5");
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << log.Text();
}

// Leaves out the culture argument on both the formatting and the parsing side, so both must pick
// up the current culture. The comma in "2,5" is a decimal separator only because de-DE has been
// set first. The fixture puts the earlier culture back.
TEST_F(CultureTest, FormatNumberDefaultsToTheCurrentCulture) {
    CultureInfo::SetCurrentCulture("de-DE");
    EXPECT_EQ(FormatNumber(1234.5, "N2"), "1.234,50");
    double parsed = 0;
    EXPECT_TRUE(TryParseDouble("2,5", parsed));
    EXPECT_DOUBLE_EQ(parsed, 2.5);
}

struct ParseCase {
    const char* culture;
    const char* text;
    double expected;
};

// Parsing is more lenient than formatting. Surrounding white space, a leading plus, an exponent
// and missing digits on one side of the decimal separator are all accepted. French grouping is
// read with an ordinary space, U+00A0 or U+202F, although N2 writes U+202F.
TEST_F(CultureTest, TryParseDoubleAcceptsTheCulturesNumbers) {
    const ParseCase cases[] = {
        {"en-US", " 42 ", 42},
        {"en-US", "\t-1.5\n", -1.5},
        {"en-US", "+3", 3},
        {"en-US", "1,234.5", 1234.5},
        {"en-US", ".5", 0.5},
        {"en-US", "5.", 5},
        {"en-US", "1e3", 1000},
        {"en-US", "1.5E-2", 0.015},
        {"en-US", "0.30000000000000004", 0.1 + 0.2},
        {"", "1234.5", 1234.5},
        {"fr-FR", "1,5", 1.5},
        {"fr-FR", "1 234,5", 1234.5},
        {"fr-FR", "1\u202F234,5", 1234.5},
        {"fr-FR", "1\u00A0234,5", 1234.5},
        {"de-DE", "1.234,5", 1234.5},
        {"de-DE", "-0,25", -0.25},
        {"ar-SA", "1\u066B5", 1.5},
        {"ar-SA", "1\u066C234\u066B5", 1234.5},
    };
    for (const ParseCase& c : cases) {
        // No row expects -999, so a parse that returned true without storing a result would still
        // be caught by the comparison.
        double value = -999;
        EXPECT_TRUE(TryParseDouble(c.text, value, Culture(c.culture))) << c.culture << " \"" << c.text << "\"";
        EXPECT_DOUBLE_EQ(value, c.expected) << c.culture << " \"" << c.text << "\"";
    }
    double value = 0;
    const CultureInfo& us = Culture("en-US");
    EXPECT_TRUE(TryParseDouble("NaN", value, us));
    // NaN compares unequal to itself, so EXPECT_EQ could not check this result.
    EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(TryParseDouble("-Infinity", value, us));
    EXPECT_EQ(value, -std::numeric_limits<double>::infinity());
    // A number outside the range of double still counts as parsed. 1e400 is above the largest
    // finite double, about 1.8e308, and becomes infinity.
    EXPECT_TRUE(TryParseDouble("1e400", value, us));
    EXPECT_EQ(value, std::numeric_limits<double>::infinity());
    // Too small for a double, so the result is zero. The comparison holds for either sign of zero,
    // because -0.0 == 0.0.
    EXPECT_TRUE(TryParseDouble("-1e-400", value, us));
    EXPECT_EQ(value, 0.0);
}

// Separators count only in their own culture: "1.5" fails in French, and "1 000" fails in en-US,
// where a space does not group. A group separator cannot come before the first digit, which rules
// out ",5". "0x10" is listed because the C library's strtod would read it as hexadecimal.
TEST_F(CultureTest, TryParseDoubleRejectsJunkAndLeavesTheResultAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"en-US", "12abc"}, {"en-US", ""},      {"en-US", "   "},  {"en-US", "1.2.3"}, {"en-US", "abc"},
        {"en-US", "-"},     {"en-US", "1e"},    {"en-US", ",5"},   {"en-US", "1 000"}, {"en-US", "0x10"},
        {"fr-FR", "1.5"},   {"de-DE", "1,2,3"}, {"ar-SA", "1,5,"},
    };
    for (const auto& [culture, text] : cases) {
        // Set again for each row, so the check below shows that this particular failed call left
        // its output alone.
        double value = 7.0;
        EXPECT_FALSE(TryParseDouble(text, value, Culture(culture))) << culture << " \"" << text << "\"";
        EXPECT_EQ(value, 7.0);
    }
}

// Integer parsing is stricter than TryParseDouble: it takes white space, one sign and digits, but
// neither "1,000" nor "4.0", even though en-US uses both separators and the second value is whole.
TEST_F(CultureTest, TryParseIntAcceptsSignedDigitsAndRejectsOverflow) {
    const CultureInfo& us = Culture("en-US");
    int value = 0;
    EXPECT_TRUE(TryParseInt(" 42 ", value, us));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(TryParseInt("+7", value, us));
    EXPECT_EQ(value, 7);
    // The range check has to take the sign into account. The digits 2147483648 are valid after a
    // minus and rejected without one.
    EXPECT_TRUE(TryParseInt("-2147483648", value, us));
    EXPECT_EQ(value, INT32_MIN);
    EXPECT_TRUE(TryParseInt("007", value, us));
    EXPECT_EQ(value, 7);
    // The first two entries lie one step beyond each end of the range. The twenty-digit one does
    // not fit in 64 bits either, so a parser that only narrowed a 64-bit total at the end could
    // wrap around and accept it.
    for (const char* bad :
         {"2147483648", "-2147483649", "12abc", "", " ", "4.0", "1,000", "-", "99999999999999999999"}) {
        value = 5;
        EXPECT_FALSE(TryParseInt(bad, value, us)) << '"' << bad << '"';
        EXPECT_EQ(value, 5);
    }
    // The same limits at 64 bits, where no wider standard integer type is available to hold an
    // overflowing total.
    std::int64_t wide = 0;
    EXPECT_TRUE(TryParseInt64("9223372036854775807", wide, us));
    EXPECT_EQ(wide, INT64_MAX);
    EXPECT_TRUE(TryParseInt64("-9223372036854775808", wide, us));
    EXPECT_EQ(wide, INT64_MIN);
    EXPECT_FALSE(TryParseInt64("9223372036854775808", wide, us));
}

// Formats and parses each value in the same culture. G and R must give back the identical double,
// while N2 and F4 may lose digits to rounding.
TEST_F(CultureTest, NumbersRoundTripInEveryCulture) {
    for (const char* name : kAllCultures) {
        const CultureInfo& culture = Culture(name);
        // The values strain different parts of the path. 0.1 + 0.2 needs 17 significant digits,
        // 6.02214076e23 gives long grouped text, and -1e-7 rounds to zero in N2 and F4.
        for (const double value : {0.0, -1.5, 1234567.125, 0.1 + 0.2, 6.02214076e23, -1e-7}) {
            for (const char* format : {"G", "R", "N2", "F4"}) {
                const std::string text = FormatNumber(value, format, culture);
                double parsed = 0;
                // ASSERT stops here on a failed parse, since parsed would still hold its initial 0
                // and could match the 0.0 case by accident.
                ASSERT_TRUE(TryParseDouble(text, parsed, culture)) << name << " \"" << text << "\"";
                if (format[0] == 'G' || format[0] == 'R') {
                    EXPECT_EQ(parsed, value) << name << " \"" << text << "\"";
                } else {
                    // N2 turns 1234567.125 into 1234567.13, which is 0.005 away and within the
                    // tolerance. Near 6e23 neighbouring doubles are about 67 million apart, so for
                    // that value the tolerance in effect demands the same double.
                    EXPECT_NEAR(parsed, value, 0.01) << name << " \"" << text << "\"";
                }
            }
        }
    }
}

// ---- Cultures -------------------------------------------------------------------------------

TEST_F(CultureTest, CultureNamesMatchLooselyAndUnknownOnesFallBack) {
    // The lookup treats an underscore as a hyphen and ignores case, but Name() returns the
    // culture's own spelling.
    EXPECT_EQ(CultureInfo::GetCultureInfo("fr_FR").Name(), "fr-FR");
    EXPECT_EQ(CultureInfo::GetCultureInfo("EN-us").Name(), "en-US");
    EXPECT_EQ(CultureInfo::GetCultureInfo("").Name(), "");
    // Compares addresses, so the lookup must return the shared invariant object and not an equal
    // copy.
    EXPECT_EQ(&CultureInfo::GetCultureInfo("C"), &CultureInfo::InvariantCulture());
    EXPECT_EQ(CultureInfo::InvariantCulture().TwoLetterISOLanguageName(), "iv");
    EXPECT_TRUE(CultureInfo::GetCultureInfo("ar-SA").IsRightToLeft());
    EXPECT_EQ(CultureInfo::FindExact("xx-YY"), nullptr);
    // FindExact does not fall back to the language. The same name passed to GetCultureInfo below
    // resolves to de-DE.
    EXPECT_EQ(CultureInfo::FindExact("de-AT"), nullptr);

    Debug::ScopedCapture log;
    // With no de-AT entry, the German language part selects de-DE. That leaves one log message
    // below warning level.
    EXPECT_EQ(CultureInfo::GetCultureInfo("de-AT").Name(), "de-DE");
    EXPECT_EQ(log.Count(), 1u) << log.Text();
    EXPECT_EQ(log.Count(LogType::Warning), 0u) << "a known language is not a problem";
    // Empties the capture so that the next count covers only the unknown-language lookup.
    log.Clear();
    // Neither the name nor its language is known, so the result is the invariant culture, with a
    // warning that must quote the requested name.
    EXPECT_EQ(&CultureInfo::GetCultureInfo("xx-YY"), &CultureInfo::InvariantCulture());
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("xx-YY")) << log.Text();
}

TEST_F(CultureTest, CurrentCultureIsSettableAndTheEnvironmentNamesIt) {
    CultureInfo::SetCurrentCulture("fr-FR");
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "fr-FR");
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "");

    // Copies the text into a std::string, because the pointer from getenv may become invalid once
    // setenv changes the variable. The optional keeps an unset variable apart from one that is set
    // but empty, which the restore step needs.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> lcAll = saved("LC_ALL");
    const std::optional<std::string> lang = saved("LANG");
    // Both variables are set to different cultures to show that LC_ALL wins. The encoding suffix
    // is dropped and the underscore becomes a hyphen, so de_DE.UTF-8 gives de-DE.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(CultureInfo::NameFromEnvironment(), "de-DE");
    // An empty LC_ALL counts as not set, and the choice passes to LANG.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(CultureInfo::NameFromEnvironment(), "fr-FR");
    // The C locale maps to the invariant culture's name. LC_ALL must still be empty here, or LANG
    // would not be consulted.
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(CultureInfo::NameFromEnvironment(), "");
    unsetenv("LANG");
    EXPECT_EQ(CultureInfo::NameFromEnvironment(), "");
    // The environment belongs to the whole process, so both variables go back to their earlier
    // state for later tests. One that did not exist is removed, not set to empty.
    lcAll ? setenv("LC_ALL", lcAll->c_str(), 1) : unsetenv("LC_ALL");
    lang ? setenv("LANG", lang->c_str(), 1) : unsetenv("LANG");
}

// ---- Dates ----------------------------------------------------------------------------------

struct DateFormatCase {
    const char* culture;
    const char* format;
    const char* expected;
};

TEST_F(CultureTest, DateTimeFormatTable) {
    // The single-digit month, day, minute and second show whether a pattern pads, and hour 14
    // shows whether it uses a 12-hour or 24-hour clock.
    const DateTime value(2026, 3, 7, 14, 5, 9, 123);  // a Saturday
    // A lone letter is a standard format, so "d" prints the whole short date, and "%d" is needed
    // to get just the day, 7. A slash stands for the culture's date separator, which is why
    // dd/MM/yyyy prints dots in de-DE. Lower-case f cuts digits off without rounding, so ff gives
    // 12 for .123, and upper-case F drops trailing zeros. The Z of "u" is literal text: the time
    // is not converted.
    const DateFormatCase cases[] = {
        {"", "G", "03/07/2026 14:05:09"},
        {"", "d", "03/07/2026"},
        {"", "D", "Saturday, 07 March 2026"},
        {"", "t", "14:05"},
        {"", "T", "14:05:09"},
        {"", "g", "03/07/2026 14:05"},
        {"", "M", "March 07"},
        {"", "Y", "2026 March"},
        {"", "s", "2026-03-07T14:05:09"},
        {"", "o", "2026-03-07T14:05:09.1230000"},
        {"", "u", "2026-03-07 14:05:09Z"},
        {"", "R", "Sat, 07 Mar 2026 14:05:09 GMT"},
        {"en-US", "G", "3/7/2026 2:05:09 PM"},
        {"en-US", "", "3/7/2026 2:05:09 PM"},
        {"en-US", "d", "3/7/2026"},
        {"en-US", "D", "Saturday, March 7, 2026"},
        {"en-US", "t", "2:05 PM"},
        {"en-US", "f", "Saturday, March 7, 2026 2:05 PM"},
        {"en-US", "s", "2026-03-07T14:05:09"},
        {"en-GB", "G", "07/03/2026 14:05:09"},
        {"en-GB", "D", "Saturday, 7 March 2026"},
        {"en-GB", "h:mm tt", "2:05 pm"},
        {"fr-FR", "G", "07/03/2026 14:05:09"},
        {"fr-FR", "D", "samedi 7 mars 2026"},
        {"fr-FR", "ddd dd MMM yyyy", "sam. 07 mars 2026"},
        {"de-DE", "G", "07.03.2026 14:05:09"},
        {"de-DE", "D", "Samstag, 7. März 2026"},
        {"de-DE", "dd/MM/yyyy", "07.03.2026"},
        {"ar-SA", "G", "07/03/2026 2:05:09 م"},
        {"ar-SA", "D", "السبت، 7 مارس 2026"},
        // Custom patterns.
        {"", "yyyy-MM-dd HH:mm:ss.fff", "2026-03-07 14:05:09.123"},
        {"", "yy M d h H tt t", "26 3 7 2 14 PM P"},
        {"", "ddd dddd MMM MMMM", "Sat Saturday Mar March"},
        {"", "'Day' d \"of\" MMMM", "Day 7 of March"},
        {"", "\\d\\d dd", "dd 07"},
        {"", "%d", "7"},
        {"", "%M", "3"},
        {"", "HH:mm:ss.FFFF", "14:05:09.123"},
        {"", "yyyyy", "02026"},
        {"", "ff fffffff", "12 1230000"},
    };
    for (const DateFormatCase& c : cases) {
        EXPECT_EQ(value.ToString(c.format, Culture(c.culture)), c.expected)
            << "culture \"" << c.culture << "\", format \"" << c.format << "\"";
    }
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    // A 12-hour clock has no hour 0. Hour 0 prints as 12 AM and hour 12 as 12 PM, so taking the
    // hour modulo 12 is not enough by itself.
    EXPECT_EQ(DateTime(2026, 3, 7, 0, 30, 0).ToString("hh:mm tt", invariant), "12:30 AM");
    EXPECT_EQ(DateTime(2026, 3, 7, 12, 30, 0).ToString("h:mm tt", invariant), "12:30 PM");
    EXPECT_EQ(DateTime(2026, 3, 7, 14, 5, 9).ToString("ss.FFF", invariant), "09") << "no point before nothing";
    // Year 5 tells the year widths apart: yyyy pads to four digits, yy to two, and y not at all.
    EXPECT_EQ(DateTime(5, 1, 2).ToString("yyyy yy y", invariant), "0005 05 5");
}

// The "o" format shows the kind as its suffix: Z for UTC, the offset for local and nothing for
// unspecified. The zzz, zz and z specifiers write a numeric offset even for UTC.
TEST_F(CultureTest, ZoneSpecifiersFollowTheKind) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    const DateTime utc(2026, 3, 7, 14, 5, 9, DateTimeKind::Utc);
    const DateTime local(2026, 3, 7, 14, 5, 9, DateTimeKind::Local);
    const DateTime unspecified(2026, 3, 7, 14, 5, 9);
    EXPECT_EQ(utc.ToString("o", invariant), "2026-03-07T14:05:09.0000000Z");
    EXPECT_EQ(local.ToString("o", invariant), "2026-03-07T14:05:09.0000000+02:00");
    EXPECT_EQ(unspecified.ToString("o", invariant), "2026-03-07T14:05:09.0000000");
    EXPECT_EQ(utc.ToString("zzz|zz|z", invariant), "+00:00|+00|+0");
    EXPECT_EQ(local.ToString("zzz|zz|z", invariant), "+02:00|+02|+2");
    // The offset is read from the clock when the text is made and is not stored in the value, so
    // the same local object that printed +02:00 now prints -03:30. The "U" check below depends on
    // this too: 14:05:09 plus 3:30 is 17:35:09.
    clock_.SetLocalUtcOffsetMinutes(-(3 * 60 + 30));
    EXPECT_EQ(local.ToString("%K", invariant), "-03:30");
    // "U" shows the universal time with the full pattern.
    EXPECT_EQ(local.ToString("U", Culture("en-US")), "Saturday, March 7, 2026 5:35:09 PM");
}

TEST_F(CultureTest, BadDateFormatsFallBackToGeneralWithAWarning) {
    const DateTime value(2026, 3, 7, 14, 5, 9);
    // Each format is unusable in its own way: an unknown letter, an unclosed quote, a backslash
    // with nothing after it, eight f's where a tick allows seven digits, and a percent sign with
    // no specifier.
    for (const char* bad : {"q", "'unterminated", "yyyy\\", "ffffffff", "%"}) {
        // A new capture for each format keeps the count at exactly one warning per call.
        Debug::ScopedCapture log;
        EXPECT_EQ(value.ToString(bad, CultureInfo::InvariantCulture()), "03/07/2026 14:05:09") << bad;
        EXPECT_EQ(log.Count(LogType::Warning), 1u) << bad << "\n" << log.Text();
    }
}

// The dates lie at the edges: the first and last years, a leap day, and times at noon and just
// after midnight, where a misread AM or PM would move the result by twelve hours.
TEST_F(CultureTest, DatesWrittenWithToStringParseBackInTheSameCulture) {
    const DateTime values[] = {
        DateTime(2026, 1, 1),
        DateTime(2026, 12, 31, 23, 59, 59),
        DateTime(2026, 3, 7, 12, 0, 0),
        DateTime(2026, 3, 7, 0, 0, 1),
        DateTime(2024, 2, 29, 12, 34, 56),
        DateTime(1, 1, 1, 13, 0, 0),
        DateTime(9999, 12, 31, 23, 59, 59),
    };
    for (const char* name : kAllCultures) {
        const CultureInfo& culture = Culture(name);
        // ToString() and the two-argument TryParse below take no culture, so both depend on this
        // setting.
        CultureInfo::SetCurrentCulture(culture);
        for (const DateTime& value : values) {
            const std::string text = value.ToString();
            DateTime parsed;
            ASSERT_TRUE(DateTime::TryParse(text, parsed)) << name << " \"" << text << "\"";
            EXPECT_EQ(parsed, value) << name << " \"" << text << "\"";
            // The text carries no zone, so no kind can be recovered. It is checked separately
            // because == on DateTime ignores the kind.
            EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
            // The culture's other standard patterns read back to their precision.
            for (const char* format : {"g", "d", "D", "f", "F"}) {
                const std::string other = value.ToString(format, culture);
                ASSERT_TRUE(DateTime::TryParse(other, culture, parsed))
                    << name << " " << format << " \"" << other << "\"";
                const bool hasTime = format[0] != 'd' && format[0] != 'D';
                // Works out what each pattern can preserve. Lower-case g and f omit seconds, so
                // 12:34:56 must come back as 12:34:00, while F keeps them and d and D leave only
                // the date.
                const DateTime expected =
                    hasTime ? value.AddSeconds(format[0] == 'F' ? 0 : -value.Second()) : value.Date();
                EXPECT_EQ(parsed, expected) << name << " " << format << " \"" << other << "\"";
            }
        }
    }
}

TEST_F(CultureTest, RoundTripFormatKeepsTicksAndKind) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    // 1234567 ticks is 0.1234567 seconds, which fills all seven fraction digits. Parsing that
    // stopped at milliseconds would lose the last four.
    const DateTime utc = DateTime(2026, 3, 7, 14, 5, 9, DateTimeKind::Utc).AddTicks(1234567);
    DateTime parsed;
    // Without RoundtripKind the trailing Z would make the parser convert the result to local time,
    // two hours later here.
    ASSERT_TRUE(DateTime::TryParse(utc.ToString("o", invariant), invariant, DateTimeStyles::RoundtripKind, parsed));
    EXPECT_EQ(parsed.Ticks(), utc.Ticks());
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    ASSERT_TRUE(
        DateTime::TryParseExact(utc.ToString("o", invariant), "o", invariant, DateTimeStyles::RoundtripKind, parsed));
    EXPECT_EQ(parsed.Ticks(), utc.Ticks());
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);

    // The text now ends in +02:00. Default parsing converts it to UTC and back using the clock's
    // same offset, so the ticks are unchanged and the kind is Local.
    const DateTime local = utc.ToLocalTime();
    ASSERT_TRUE(DateTime::TryParse(local.ToString("o", invariant), invariant, parsed));
    EXPECT_EQ(parsed.Ticks(), local.Ticks());
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
}

// The kind of the expected value matters as well as its time, because the test compares the two as
// "o" text.
struct DateParseCase {
    const char* culture;
    const char* text;
    DateTimeStyles styles;
    DateTime expected;
};

TEST_F(CultureTest, TryParseReadsIsoAndTheCulturesPatterns) {
    using enum DateTimeKind;
    const DateTimeStyles none = DateTimeStyles::None;
    // The zone rows go through UTC. 09:05:07+05:30 is 03:35:07 UTC and so 05:35:07 local, and
    // 23:30-02 is 01:30 UTC on the next day and so 03:30 local on 1 February. The Assume styles
    // supply a zone for text that has none: 09:00 assumed local and adjusted to universal becomes
    // 07:00 UTC. The culture rows show the leniency: en-US also takes a 24-hour time, a two-digit
    // year, and month names in either order.
    const DateParseCase cases[] = {
        {"", "2026-01-31", none, DateTime(2026, 1, 31)},
        {"", " 2026-01-31T09:05:07 ", none, DateTime(2026, 1, 31, 9, 5, 7)},
        {"", "2026-01-31 09:05", none, DateTime(2026, 1, 31, 9, 5, 0)},
        {"", "2026-01-31T09:05:07.25", none, DateTime(2026, 1, 31, 9, 5, 7, 250)},
        // With a zone: converted to local time (UTC+02:00 here) unless the styles say otherwise.
        {"", "2026-01-31T09:05:07Z", none, DateTime(2026, 1, 31, 11, 5, 7, Local)},
        {"", "2026-01-31T09:05:07+05:30", none, DateTime(2026, 1, 31, 5, 35, 7, Local)},
        {"", "2026-01-31T09:05:07-0800", none, DateTime(2026, 1, 31, 19, 5, 7, Local)},
        {"", "2026-01-31T23:30:00-02", none, DateTime(2026, 2, 1, 3, 30, 0, Local)},
        {"", "2026-01-31T09:05:07+05:30", DateTimeStyles::AdjustToUniversal, DateTime(2026, 1, 31, 3, 35, 7, Utc)},
        {"", "2026-01-31T09:05:07Z", DateTimeStyles::RoundtripKind, DateTime(2026, 1, 31, 9, 5, 7, Utc)},
        {"", "2026-01-31 09:00", DateTimeStyles::AssumeUniversal, DateTime(2026, 1, 31, 11, 0, 0, Local)},
        {"", "2026-01-31 09:00", DateTimeStyles::AssumeLocal, DateTime(2026, 1, 31, 9, 0, 0, Local)},
        {"", "2026-01-31 09:00", DateTimeStyles::AssumeLocal | DateTimeStyles::AdjustToUniversal,
         DateTime(2026, 1, 31, 7, 0, 0, Utc)},
        // The culture's own patterns, read leniently.
        {"", "01/31/2026 21:05:07", none, DateTime(2026, 1, 31, 21, 5, 7)},
        {"", "1/31/2026 21:05", none, DateTime(2026, 1, 31, 21, 5, 0)},
        {"en-US", "1/31/2026 9:05:07 PM", none, DateTime(2026, 1, 31, 21, 5, 7)},
        {"en-US", "01/31/2026 09:05 pm", none, DateTime(2026, 1, 31, 21, 5, 0)},
        {"en-US", "12/31/2026 12:00:00 AM", none, DateTime(2026, 12, 31)},
        {"en-US", "1/31/2026 21:05:07", none, DateTime(2026, 1, 31, 21, 5, 7)},
        {"en-US", "1/31/26", none, DateTime(2026, 1, 31)},
        {"en-US", "saturday, january 31, 2026", none, DateTime(2026, 1, 31)},
        {"en-US", "Sat, Jan 31, 2026", none, DateTime(2026, 1, 31)},
        {"en-US", "January 31, 2026", none, DateTime(2026, 1, 31)},
        {"en-US", "31 Jan 2026", none, DateTime(2026, 1, 31)},
        {"en-US", "2026/1/31 9:05:07", none, DateTime(2026, 1, 31, 9, 5, 7)},
        {"fr-FR", "Sat, 31 Jan 2026 09:05:07 GMT", DateTimeStyles::AdjustToUniversal,
         DateTime(2026, 1, 31, 9, 5, 7, Utc)},
        {"en-GB", "31/01/2026 09:05:07", none, DateTime(2026, 1, 31, 9, 5, 7)},
        {"fr-FR", "31/01/2026 09:05", none, DateTime(2026, 1, 31, 9, 5, 0)},
        {"fr-FR", "samedi 31 janvier 2026", none, DateTime(2026, 1, 31)},
        {"de-DE", "31.01.2026 09:05:07", none, DateTime(2026, 1, 31, 9, 5, 7)},
        {"de-DE", "2026-01-31", none, DateTime(2026, 1, 31)},
        {"ar-SA", "31/01/2026 9:05:07 م", none, DateTime(2026, 1, 31, 21, 5, 7)},
    };
    for (const DateParseCase& c : cases) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, Culture(c.culture), c.styles, parsed))
            << c.culture << " \"" << c.text << "\"";
        // Compares the round-trip text and not the DateTime values, since equality ignores the
        // kind and a UTC result would pass for a local one.
        EXPECT_EQ(parsed.ToString("o", CultureInfo::InvariantCulture()),
                  c.expected.ToString("o", CultureInfo::InvariantCulture()))
            << c.culture << " \"" << c.text << "\"";
    }
}

// Some rows look valid but break a rule. 31 January 2026 is a Saturday, so naming Friday
// contradicts the date, and 13:00:00 PM is not a 12-hour time. In the last row, subtracting the
// one-hour offset from 00:30 on the first day gives a moment before the earliest DateTime.
TEST_F(CultureTest, TryParseRejectsImpossibleOrMalformedDates) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"", "   "},
        {"", "yesterday"},
        {"", "2026-02-30"},
        {"", "2026-01-31T25:00"},
        {"", "2026-01-31T09:05:07+15:00"},
        {"", "2026-01-31T09:05Z junk"},
        {"", "31/01/2026"},
        {"en-US", "13/31/2026"},
        {"en-US", "1/31/2026 13:00:00 PM"},
        {"en-US", "Friday, January 31, 2026"},
        {"en-US", "1/31/2026 9:05:07 XM"},
        {"fr-FR", "01/31/2026"},
        {"de-DE", "31/01/2026"},
        {"", "0001-01-01T00:30:00+01:00"},
    };
    for (const auto& [culture, text] : cases) {
        // A date that no row contains, so the check below proves a failed parse did not touch its
        // output.
        DateTime parsed(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, Culture(culture), parsed)) << culture << " \"" << text << "\"";
        EXPECT_EQ(parsed, DateTime(2000, 1, 1));
    }
}

TEST_F(CultureTest, TryParseExactFollowsTheFormatStrictly) {
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseExact("2026-01-31 09:05", "yyyy-MM-dd HH:mm", invariant, parsed));
    EXPECT_EQ(parsed, DateTime(2026, 1, 31, 9, 5, 0));
    // MM needs two digits, unlike the lenient TryParse. The single M used below accepts one.
    EXPECT_FALSE(DateTime::TryParseExact("2026-1-31 09:05", "yyyy-MM-dd HH:mm", invariant, parsed));
    EXPECT_FALSE(DateTime::TryParseExact(" 2026-01-31 09:05", "yyyy-MM-dd HH:mm", invariant, parsed));
    ASSERT_TRUE(DateTime::TryParseExact("2026-1-5", "yyyy-M-d", invariant, parsed));
    EXPECT_EQ(parsed, DateTime(2026, 1, 5));
    // With no separators, the fixed widths of yyyy, MM and dd are what divide the digits.
    ASSERT_TRUE(DateTime::TryParseExact("20260131", "yyyyMMdd", invariant, parsed));
    EXPECT_EQ(parsed, DateTime(2026, 1, 31));
    // MMM matches the culture's abbreviated name including its full stop, so the full name
    // "janvier" is rejected further down.
    ASSERT_TRUE(DateTime::TryParseExact("31 janv. 2026", "dd MMM yyyy", Culture("fr-FR"), parsed));
    EXPECT_EQ(parsed, DateTime(2026, 1, 31));
    EXPECT_FALSE(DateTime::TryParseExact("31 janvier 2026", "dd MMM yyyy", Culture("fr-FR"), parsed));
    // The F specifiers make the fraction optional along with the point before it, so both this
    // text and the one with .5 fit the pattern.
    ASSERT_TRUE(DateTime::TryParseExact("12:00:00", "HH:mm:ss.FFF", invariant, parsed));
    ASSERT_TRUE(DateTime::TryParseExact("12:00:00.5", "HH:mm:ss.FFF", invariant, parsed));
    EXPECT_EQ(parsed.Millisecond(), 500);
    // A time alone is today, in local time (the virtual clock reads 2026-01-01 11:00 local).
    ASSERT_TRUE(DateTime::TryParseExact("09:05", "HH:mm", invariant, parsed));
    EXPECT_EQ(parsed, DateTime(2026, 1, 1, 9, 5, 0));
    ASSERT_TRUE(DateTime::TryParseExact("9:05 PM", "t", Culture("en-US"), parsed));
    EXPECT_EQ(parsed.TimeOfDay(), TimeSpan(21, 5, 0));
    // The h specifier takes hours of a 12-hour clock, so 21 fails even though PM agrees with it.
    EXPECT_FALSE(DateTime::TryParseExact("21:05 PM", "h:mm tt", Culture("en-US"), parsed));
    // The "u" format marks its result as UTC and leaves the time as written, without the local
    // conversion that TryParse applies to a trailing Z.
    ASSERT_TRUE(DateTime::TryParseExact("2026-03-07 14:05:09Z", "u", invariant, parsed));
    EXPECT_EQ(parsed, DateTime(2026, 3, 7, 14, 5, 9));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);
    // An unknown format makes exact parsing fail, whereas ToString falls back to the general
    // pattern.
    EXPECT_FALSE(DateTime::TryParseExact("2026", "q", invariant, parsed));
    EXPECT_FALSE(DateTime::TryParseExact("2026", "", invariant, parsed));
}

}  // namespace
}  // namespace engine
