/*
 * Builds, combines and prints spans held as one signed 64-bit tick count. The From functions and
 * scaling by a double go through FromDoubleTicks, which does the rounding and range checks in one
 * place. Add and Subtract stay in integers, so they are exact until they saturate.
 */
#include "platform/engine/TimeSpan.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

// Rounds to the nearest tick; saturates out-of-range values and maps NaN to zero, with a warning.
TimeSpan FromDoubleTicks(double ticks, const char* what) {
    // Tested first because NaN would pass both range checks below and reach the integer cast,
    // which is undefined for it.
    if (std::isnan(ticks)) {
        Debug::LogWarningFormat("TimeSpan: {} of NaN, using zero", what);
        return TimeSpan::Zero();
    }
    // Halves round away from zero: 2.5 ticks become 3 and -2.5 become -3.
    const double rounded = std::round(ticks);
    // 2^63 is exactly representable; anything at or beyond it does not fit an int64.
    if (rounded >= 9223372036854775808.0) {
        Debug::LogWarningFormat("TimeSpan: {} out of range, using TimeSpan::MaxValue", what);
        return TimeSpan::MaxValue();
    }
    // Strictly less, because -2^63 itself still fits.
    if (rounded < -9223372036854775808.0) {
        Debug::LogWarningFormat("TimeSpan: {} out of range, using TimeSpan::MinValue", what);
        return TimeSpan::MinValue();
    }
    return TimeSpan(static_cast<std::int64_t>(rounded));
}

}  // namespace

// The tick constants are 64-bit, so each product is widened before multiplying: 90 minutes are
// 54,000,000,000 ticks, far beyond a 32-bit int.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
             milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double days) { return FromDoubleTicks(days * TicksPerDay, "FromDays"); }
TimeSpan TimeSpan::FromHours(double hours) { return FromDoubleTicks(hours * TicksPerHour, "FromHours"); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromDoubleTicks(minutes * TicksPerMinute, "FromMinutes"); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromDoubleTicks(seconds * TicksPerSecond, "FromSeconds"); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromDoubleTicks(milliseconds * TicksPerMillisecond, "FromMilliseconds");
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t sum = 0;
    // A sum overflows only when both signs agree, so the sign of either operand tells which limit
    // was crossed.
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) return other.ticks_ < 0 ? MinValue() : MaxValue();
    return TimeSpan(sum);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t difference = 0;
    // A difference overflows only when the signs differ, so taking away a positive span can only
    // fall below the minimum.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) return other.ticks_ > 0 ? MinValue() : MaxValue();
    return TimeSpan(difference);
}

// Goes through a double, so beyond 2^53 ticks (about 28.5 years) single ticks may be lost.
TimeSpan TimeSpan::operator*(double factor) const {
    return FromDoubleTicks(static_cast<double>(ticks_) * factor, "multiplication");
}

// Dividing by 0.0 gives infinity, which saturates, or NaN for a zero span, which becomes Zero.
TimeSpan TimeSpan::operator/(double divisor) const {
    return FromDoubleTicks(static_cast<double>(ticks_) / divisor, "division");
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so MinValue has a magnitude too.
    const bool negative = ticks_ < 0;
    // Adding 1 before negating avoids overflow: MinValue becomes 2^63 - 1, and the last 1 is added
    // back as unsigned.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
    // Days have no upper unit to wrap into. A span of 36 hours gives 1 day and 36 % 24 = 12 hours,
    // printed as "1.12:00:00".
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t hours = magnitude / TicksPerHour % 24;
    const std::uint64_t minutes = magnitude / TicksPerMinute % 60;
    const std::uint64_t seconds = magnitude / TicksPerSecond % 60;
    const std::uint64_t fraction = magnitude % TicksPerSecond;

    std::string text = negative ? "-" : "";
    if (days != 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    // Seven digits, as a tick is 1e-7 s; the zero padding makes a single tick ".0000001".
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace engine
