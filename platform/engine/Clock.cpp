/*
 * Time reaches callers through one atomic pointer: ActiveClock returns the clock stored there, or
 * a process-wide device clock when the pointer is null. The device clock asks the system on each
 * call. The settable clock answers from stored numbers: Advance moves monotonic and wall time
 * together, while the SetUtc overloads end in SetUtcUnixMicros and move wall time only.
 */
#include "platform/engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000;

// 2026-01-01 09:00:00 UTC.
constexpr std::int64_t kDefaultVirtualStartMicros = 1'767'258'000LL * 1'000'000;

std::atomic<Clock*> installedClock{nullptr};

RealClock& TheRealClock() {
    static RealClock clock;
    return clock;
}

// Ticks are 100 ns; unix micros are 1 µs.
std::int64_t UtcMicrosOf(const DateTime& value, int localOffsetMinutes) {
    std::int64_t micros = (value.Ticks() - DateTime::UnixEpoch().Ticks()) / 10;
    // Local time is ahead of UTC by the offset, so the offset is subtracted: 10:00 at +60 minutes
    // becomes 09:00 UTC.
    if (value.Kind() == DateTimeKind::Local) micros -= localOffsetMinutes * kMicrosPerMinute;
    return micros;
}

}  // namespace

Clock::~Clock() = default;

double RealClock::MonotonicSeconds() const {
    // Measured from the first reading, so the value stays small and precise as a double.
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

std::int64_t RealClock::UtcUnixMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int RealClock::LocalUtcOffsetMinutes(std::int64_t utcUnixMicros) const {
    std::int64_t seconds = utcUnixMicros / 1'000'000;
    // Division truncates toward zero, so instants before 1970 with a fraction need one second
    // less: -1 µs gives 0, corrected to -1.
    if (utcUnixMicros % 1'000'000 < 0) --seconds;
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

VirtualClock::VirtualClock() : VirtualClock(kDefaultVirtualStartMicros, 0) {}

VirtualClock::VirtualClock(std::int64_t utcUnixMicros, int localOffsetMinutes)
    : wallBaseMicros_(utcUnixMicros), localOffsetMinutes_(localOffsetMinutes) {}

VirtualClock::VirtualClock(const DateTime& utc, int localOffsetMinutes)
    : wallBaseMicros_(UtcMicrosOf(utc, localOffsetMinutes)), localOffsetMinutes_(localOffsetMinutes) {}

double VirtualClock::MonotonicSeconds() const { return monotonic_; }

std::int64_t VirtualClock::UtcUnixMicros() const {
    // Rounding happens once per reading, on the total: sixty steps of 1/60 s give 1,000,000 µs,
    // where rounding each to 16,667 would give 1,000,020.
    return wallBaseMicros_ + static_cast<std::int64_t>(std::llround(wallAdvancedSeconds_ * 1e6));
}

int VirtualClock::LocalUtcOffsetMinutes(std::int64_t /*utcUnixMicros*/) const { return localOffsetMinutes_; }

void VirtualClock::Advance(double seconds) {
    // NaN compares false with 0, so the finite check is what keeps it out of both sums.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        Debug::LogWarningFormat("VirtualClock: refusing to advance by {} s (time only moves forward)", seconds);
        return;
    }
    monotonic_ += seconds;
    wallAdvancedSeconds_ += seconds;
}

void VirtualClock::SetUtc(int year, int month, int day, int hour, int minute, int second) {
    SetUtc(DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc));
}

void VirtualClock::SetUtc(const DateTime& utc) { SetUtcUnixMicros(UtcMicrosOf(utc, localOffsetMinutes_)); }

void VirtualClock::SetUtcUnixMicros(std::int64_t utcUnixMicros) {
    wallBaseMicros_ = utcUnixMicros;
    wallAdvancedSeconds_ = 0.0;
}

void VirtualClock::SetLocalUtcOffsetMinutes(int minutes) { localOffsetMinutes_ = minutes; }

Clock& ActiveClock() {
    // Acquire pairs with the release in SetActiveClock, so a thread that sees the pointer also
    // sees the clock as it was when installed.
    Clock* clock = installedClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : TheRealClock();
}

void SetActiveClock(Clock* clock) { installedClock.store(clock, std::memory_order_release); }

}  // namespace engine
