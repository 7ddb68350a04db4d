#pragma once
// IdleReport: the app's own CPU share while left alone, for the idle benchmark (--idle-report SECONDS).
//
// - Made before the real-time loop runs, on the main thread; removes itself from the runtime when destroyed.
// - After settleSeconds of frame time it reads the process's CPU time (every thread: the embedded backend,
//   the network and audio threads too), and again measureSeconds later; then it prints one line on stdout,
//   {"idle_cpu_percent": P, "idle_seconds": S}, and asks the app to quit.
// - It is a timer like any other: due at those two moments and nothing in between, so it costs the idle
//   app two frames.
#include "platform/engine/Runtime.h"

namespace app {

class IdleReport final : public engine::FrameSystem {
public:
    IdleReport(double settleSeconds, double measureSeconds);
    ~IdleReport() override;
    IdleReport(const IdleReport&) = delete;
    IdleReport& operator=(const IdleReport&) = delete;

    void OnPhase(engine::FramePhase phase) override;
    double SecondsUntilDue() const override;

private:
    double NextMoment() const;

    double settleSeconds_;
    double measureSeconds_;
    double startedAt_ = -1.0;  // frame time of the first frame seen
    double cpuAtStart_ = -1.0;
    double measureFrom_ = 0.0;
    bool done_ = false;
};

}  // namespace app
