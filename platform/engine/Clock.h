#pragma once
// Clock: the only source of time in the app. Nothing else reads std::chrono clocks or the system
// time: Time (frame times), DateTime::UtcNow/Now and every timed rule go through ActiveClock(), so
// a test that installs a VirtualClock controls every timed behaviour frame by frame.
//
// - MonotonicSeconds never goes backwards; its origin is arbitrary (compare two readings only).
// - UtcUnixMicros is the wall clock, microseconds since 1970-01-01 00:00 UTC. It may jump (the user
//   changes the device time; a test calls VirtualClock::SetUtc).
// - LocalUtcOffsetMinutes(utc) is the local zone's offset at that instant (+60 for UTC+01:00).
// - SetActiveClock does not take ownership; the caller keeps the clock alive while it is installed
//   and restores the real clock (SetActiveClock(nullptr)) before destroying it. Installing a clock
//   is meant for start-up and tests, on the main thread; reading the active clock is safe from any
//   thread. Call Time::Reset() after switching clocks, since frame times compare monotonic readings.
// - VirtualClock is not thread-safe: advance it on the thread that owns the test.
#include <cstdint>

namespace engine {

class DateTime;

class Clock {
public:
    virtual ~Clock();
    virtual double MonotonicSeconds() const = 0;
    virtual std::int64_t UtcUnixMicros() const = 0;
    virtual int LocalUtcOffsetMinutes(std::int64_t utcUnixMicros) const = 0;
};

// The device clocks: std::chrono::steady_clock, std::chrono::system_clock and the system time zone
// (localtime_r / tm_gmtoff, so TZ and daylight saving apply).
class RealClock final : public Clock {
public:
    double MonotonicSeconds() const override;
    std::int64_t UtcUnixMicros() const override;
    int LocalUtcOffsetMinutes(std::int64_t utcUnixMicros) const override;
};

// A clock that moves only when told to. Starts at 2026-01-01 09:00:00 UTC with monotonic time 0 and
// a local offset of 0 minutes unless given otherwise. The local offset is fixed (no daylight saving).
class VirtualClock final : public Clock {
public:
    VirtualClock();
    explicit VirtualClock(std::int64_t utcUnixMicros, int localOffsetMinutes = 0);
    // utc: a Utc DateTime; a Local one is converted with this clock's offset, an Unspecified one is
    // taken as UTC.
    explicit VirtualClock(const DateTime& utc, int localOffsetMinutes = 0);

    double MonotonicSeconds() const override;
    std::int64_t UtcUnixMicros() const override;
    int LocalUtcOffsetMinutes(std::int64_t utcUnixMicros) const override;

    // Moves monotonic and wall time forward together. A negative or non-finite amount is refused
    // with a warning (monotonic time never goes back).
    void Advance(double seconds);

    // Jumps the wall clock only; monotonic time is untouched (as when the user changes the device
    // time, or a test needs "36 hours later" without running 36 hours of frames).
    void SetUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void SetUtc(const DateTime& utc);
    void SetUtcUnixMicros(std::int64_t utcUnixMicros);

    void SetLocalUtcOffsetMinutes(int minutes);
    int LocalUtcOffsetMinutes() const { return localOffsetMinutes_; }

private:
    double monotonic_ = 0.0;
    // Wall time is a base instant plus the seconds advanced since it was set, so that many small
    // Advance steps (1/60 s each) do not pile up rounding to whole microseconds.
    std::int64_t wallBaseMicros_ = 0;
    double wallAdvancedSeconds_ = 0.0;
    int localOffsetMinutes_ = 0;
};

// The installed clock, or the process's RealClock when none is installed.
Clock& ActiveClock();
// Installs clock (not owned); nullptr restores the real clock.
void SetActiveClock(Clock* clock);

}  // namespace engine
