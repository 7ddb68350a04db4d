// DateTime and TimeSpan: calendar arithmetic, local vs UTC on a virtual clock, Unix time, limits.
#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/TimeSpan.h"

namespace engine {
namespace {

// Installs a virtual clock at 2026-01-01 09:00 UTC with the given local offset.
class VirtualTime {
public:
    // The member clock is built before the body runs, so the pointer given to SetActiveClock
    // refers to a finished object. It points into this VirtualTime, which has to outlive the reads
    // of the time in a test.
    explicit VirtualTime(int offsetMinutes) : clock(DateTime(2026, 1, 1, 9, 0, 0, DateTimeKind::Utc), offsetMinutes) {
        SetActiveClock(&clock);
    }
    // Clears the active clock before the member it points to is destroyed.
    ~VirtualTime() { SetActiveClock(nullptr); }
    VirtualClock clock;
};

// Prints down to the millisecond, so a difference in finer ticks or in the kind does not show in
// this text.
std::string Ymd(const DateTime& value) { return value.ToString("yyyy-MM-dd HH:mm:ss.fff"); }

TEST(DateTimeTest, PartsRoundTripThroughTicks) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond, dayOfYear;
    };
    // The last column is the day of the year. 29 February is day 60, from 31 + 29, and 31 December
    // is day 366 in leap year 2024 but 365 in 2023.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1},           {1970, 1, 1, 0, 0, 0, 0, 1},
        {2000, 2, 29, 23, 59, 59, 999, 60}, {2023, 12, 31, 12, 30, 15, 250, 365},
        {2024, 12, 31, 1, 2, 3, 4, 366},    {9999, 12, 31, 23, 59, 59, 999, 365},
    };
    for (const Case& c : cases) {
        const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        SCOPED_TRACE(Ymd(value));
        EXPECT_EQ(value.Year(), c.year);
        EXPECT_EQ(value.Month(), c.month);
        EXPECT_EQ(value.Day(), c.day);
        EXPECT_EQ(value.Hour(), c.hour);
        EXPECT_EQ(value.Minute(), c.minute);
        EXPECT_EQ(value.Second(), c.second);
        EXPECT_EQ(value.Millisecond(), c.millisecond);
        EXPECT_EQ(value.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(value.Date(), DateTime(c.year, c.month, c.day));
        // The five-argument TimeSpan begins with days, hence the leading 0.
        EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, c.hour, c.minute, c.second, c.millisecond));
    }
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // A millisecond is 10,000 ticks, so 9,999 more after .999 reach the very last tick of year
    // 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxValue().Ticks());
    // 719,162 days lie between the first day of year 1 and 1970, and each has 864,000,000,000
    // ticks.
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
}

// Day zero of the tick count, 1 January of year 1, is a Monday, while 1 March 2026 checks a
// Sunday. A shifted weekday numbering would fail at several of these dates.
TEST(DateTimeTest, DayOfWeekOfKnownDates) {
    struct Case {
        int year, month, day;
        DayOfWeek expected;
    };
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday},       {1970, 1, 1, DayOfWeek::Thursday}, {2000, 1, 1, DayOfWeek::Saturday},
        {2024, 2, 29, DayOfWeek::Thursday}, {2026, 1, 1, DayOfWeek::Thursday}, {2026, 3, 1, DayOfWeek::Sunday},
        {9999, 12, 31, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime(c.year, c.month, c.day).DayOfWeek(), c.expected) << c.year << "-" << c.month << "-" << c.day;
    }
}

// Century years are leap years only when divisible by 400, so 2000 is one while 1900 and 2100 are
// not.
TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2026));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 12), 31);
    EXPECT_FALSE(DateTime::IsValid(2026, 2, 29));
    EXPECT_TRUE(DateTime::IsValid(2028, 2, 29));
    EXPECT_FALSE(DateTime::IsValid(2026, 4, 31));
    // The fourth argument is the hour, which runs from 0 to 23. 24 is not accepted as the end of
    // the day.
    EXPECT_FALSE(DateTime::IsValid(2026, 1, 1, 24));
}

// The month moves first, and then the day is cut to that month's length. 31 December 2025 plus two
// months lands in February 2026 and becomes the 28th. Going back 13 months from January 2026
// crosses two year boundaries and gives December 2024. The time of day is kept.
TEST(DateTimeTest, AddMonthsClampsTheDayToTheTargetMonth) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    const Case cases[] = {
        {DateTime(2025, 1, 31, 10, 15, 0), 1, DateTime(2025, 2, 28, 10, 15, 0)},
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2025, 12, 31), 2, DateTime(2026, 2, 28)},
        {DateTime(2026, 1, 15), -13, DateTime(2024, 12, 15)},
        {DateTime(2026, 5, 31), 12, DateTime(2027, 5, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ymd(c.start.AddMonths(c.months)), Ymd(c.expected)) << Ymd(c.start) << " + " << c.months;
    }
    // AddYears clamps in the same way: 29 February becomes the 28th in 2025 but stays the 29th in
    // leap year 2028.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29, DateTimeKind::Utc).AddMonths(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, AddingTimeCrossesDayMonthAndLeapYearBoundaries) {
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(2), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime(2023, 2, 28).AddDays(1), DateTime(2023, 3, 1));
    EXPECT_EQ(DateTime(2023, 3, 1).AddDays(-1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 30, 0).AddHours(1), DateTime(2024, 1, 1, 0, 30, 0));
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(0.5), DateTime(2026, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2026, 1, 1).AddMinutes(-1), DateTime(2025, 12, 31, 23, 59, 0));
    // A tick is 100 nanoseconds, so 0.1 seconds is 1,000,000 ticks.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(0.1).Ticks() - DateTime(2026, 1, 1).Ticks(), 1'000'000)
        << "rounds to the nearest tick";
    EXPECT_EQ(DateTime(2026, 1, 1).AddMilliseconds(1500), DateTime(2026, 1, 1, 0, 0, 1, 500));
    EXPECT_EQ(DateTime(2026, 1, 1) + TimeSpan::FromHours(336), DateTime(2026, 1, 15));
}

TEST(DateTimeTest, SubtractionGivesTimeSpansAndComparisonsIgnoreKind) {
    const TimeSpan february = DateTime(2024, 3, 1) - DateTime(2024, 2, 1);
    EXPECT_EQ(february.Days(), 29);
    EXPECT_DOUBLE_EQ(february.TotalHours(), 29 * 24.0);
    // Subtracting a later moment gives a negative span. From 08:00 on the 1st to 09:30 on the 2nd
    // is 25 hours 30 minutes, or -1530 minutes here.
    const TimeSpan back = DateTime(2026, 1, 1, 8, 0, 0) - DateTime(2026, 1, 2, 9, 30, 0);
    EXPECT_DOUBLE_EQ(back.TotalMinutes(), -(25 * 60 + 30));
    EXPECT_LT(DateTime(2026, 1, 1), DateTime(2026, 1, 1, 0, 0, 1));
    // Equality compares ticks alone, which is why other tests check Kind() in a separate line.
    EXPECT_EQ(DateTime(2026, 1, 1, DateTimeKind::Utc), DateTime(2026, 1, 1, DateTimeKind::Local));
    EXPECT_EQ(DateTime(2026, 1, 1) - TimeSpan::FromDays(1), DateTime(2025, 12, 31));
}

// With a 180-minute offset, 09:00 UTC must read as 12:00 local. The literals compared with it have
// no kind, which works because equality ignores it.
TEST(DateTimeTest, NowIsUtcNowShiftedByTheVirtualOffset) {
    VirtualTime time(3 * 60);
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc, DateTime(2026, 1, 1, 9, 0, 0));
    EXPECT_EQ(local, DateTime(2026, 1, 1, 12, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(local.ToLocalTime(), local) << "already local: unchanged";
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 1, 1));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    // Unspecified counts as UTC going to local time, and as local time going to UTC.
    EXPECT_EQ(DateTime(2026, 1, 1, 9, 0, 0).ToLocalTime(), DateTime(2026, 1, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2026, 1, 1, 12, 0, 0).ToUniversalTime(), DateTime(2026, 1, 1, 9, 0, 0));
}

TEST(DateTimeTest, AWestwardOffsetPutsTheLocalDateOnThePreviousDay) {
    VirtualTime time(-5 * 60);
    // 02:00 UTC minus five hours is 21:00 on 31 December. Today() must take its date from local
    // time, or it would answer 1 January.
    time.clock.SetUtc(2026, 1, 1, 2, 0, 0);
    EXPECT_EQ(DateTime::Now(), DateTime(2025, 12, 31, 21, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2025, 12, 31));
    EXPECT_EQ(DateTime::Today().DayOfWeek(), DayOfWeek::Wednesday);
}

TEST(DateTimeTest, SetUtcMakesHoursSinceRulesTestableWithoutRunningFrames) {
    VirtualTime time(60);
    const DateTime claimed = DateTime::UtcNow();
    // 35 hours 59 minutes sits just under a 36-hour limit, the boundary where rounding up to whole
    // hours would give the wrong answer.
    time.clock.SetUtc(claimed.AddHours(35).AddMinutes(59));
    EXPECT_LT((DateTime::UtcNow() - claimed).TotalHours(), 36.0);
    time.clock.SetUtc(claimed.AddHours(336));
    EXPECT_DOUBLE_EQ((DateTime::UtcNow() - claimed).TotalHours(), 336.0);
    // SetUtc moves the calendar time only, so the monotonic count stays at zero despite a jump of
    // 336 hours. Advance then adds its 90 seconds to UTC on top of that jump.
    EXPECT_DOUBLE_EQ(time.clock.MonotonicSeconds(), 0.0);
    time.clock.Advance(90.0);
    EXPECT_DOUBLE_EQ((DateTime::UtcNow() - claimed).TotalSeconds(), 336 * 3600.0 + 90.0);
}

TEST(DateTimeTest, UnixTimeConversions) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1'767'258'000), DateTime(2026, 1, 1, 9, 0, 0));
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'767'258'000'123), DateTime(2026, 1, 1, 9, 0, 0, 123));
    // Whole seconds drop the .999, while the millisecond version on the next line keeps it.
    EXPECT_EQ(DateTime(2026, 1, 1, 9, 0, 0, 999, DateTimeKind::Utc).ToUnixTimeSeconds(), 1'767'258'000);
    EXPECT_EQ(DateTime(2026, 1, 1, 9, 0, 0, 999, DateTimeKind::Utc).ToUnixTimeMilliseconds(), 1'767'258'000'999);
    // Before 1970 the conversion rounds towards the past, not towards zero.
    const DateTime beforeEpoch(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
    // Half a second before the epoch is -0.5, which rounds down to -1. Plain integer division
    // would truncate it to 0.
    EXPECT_EQ(beforeEpoch.ToUnixTimeSeconds(), -1);
    EXPECT_EQ(beforeEpoch.ToUnixTimeMilliseconds(), -500);

    // A local value can be converted only with an offset. 11:00 local minus 120 minutes is 09:00
    // UTC, the same Unix time as above.
    VirtualTime time(120);
    EXPECT_EQ(DateTime(2026, 1, 1, 11, 0, 0, DateTimeKind::Local).ToUnixTimeSeconds(), 1'767'258'000);
}

TEST(DateTimeTest, OutOfRangeValuesClampWithAWarningInsteadOfFailing) {
    Debug::ScopedCapture log;
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddYears(1), DateTime::MaxValue());
    // 1e300 days is far beyond any 64-bit tick count. Converting such a double to an integer is
    // undefined in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(log.Count(LogType::Warning), 4u) << log.Text();

    log.Clear();
    // 2026 is not a leap year. The constructor falls back to MinValue, keeps the requested kind
    // and logs the rejected date.
    const DateTime impossible(2026, 2, 29, DateTimeKind::Utc);
    EXPECT_EQ(impossible, DateTime::MinValue());
    EXPECT_EQ(impossible.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("2026-02-29")) << log.Text();
}

TEST(TimeSpanTest, ComponentsAndTotals) {
    // 36 hours plus 1.25 seconds is 1 day, 12 hours, 1 second and 250 milliseconds. Hours() and
    // the other parts give what remains after the larger units, while the Total methods express
    // the whole span in one unit.
    const TimeSpan span = TimeSpan::FromHours(36) + TimeSpan::FromMilliseconds(1250);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 12);
    EXPECT_EQ(span.Minutes(), 0);
    EXPECT_EQ(span.Seconds(), 1);
    EXPECT_EQ(span.Milliseconds(), 250);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 36 * 3600 + 1.25);

    const TimeSpan negative = TimeSpan::FromMinutes(-90);
    // Each part of a negative span carries the sign, so -90 minutes reads as -1 hour and -30
    // minutes.
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan(0, 90, 0), TimeSpan::FromHours(1.5));
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000) << "rounds to the nearest tick";
    EXPECT_EQ(TimeSpan::FromDays(7) * 2.0, TimeSpan::FromDays(14));
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(14) / TimeSpan::FromDays(7), 2.0);
    EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::FromTicks(1), TimeSpan::MinValue());
    // The magnitude of MinValue is one tick more than MaxValue can hold, so Duration stops at the
    // maximum.
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
}

TEST(TimeSpanTest, ToStringUsesTheConstantFormat) {
    // The day part appears only when it is not zero, and the fraction has either seven digits or
    // none. -49.5 hours is two days and 1:30 behind one minus sign. MinValue ends in 8 where
    // MaxValue ends in 7, so its text cannot be made by negating the ticks in 64 bits.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan::FromSeconds(-1), "-00:00:01"},
        {TimeSpan::FromTicks(15'000), "00:00:00.0015000"},
        {TimeSpan::FromHours(-49.5), "-2.01:30:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& [span, expected] : cases) EXPECT_EQ(span.ToString(), expected);
}

TEST(TimeSpanTest, OutOfRangeAndNaNSaturateWithAWarning) {
    Debug::ScopedCapture log;
    EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-1e20), TimeSpan::MinValue());
    // NaN has no direction in which to saturate, so it becomes zero. It still logs a warning, the
    // third one counted below.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_EQ(log.Count(LogType::Warning), 3u) << log.Text();
}

}  // namespace
}  // namespace engine
