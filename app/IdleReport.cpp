/*
 * Measures CPU use in three steps taken on Update phases: note the first frame's time, read the
 * CPU clock after settling, then read it again and report. Negative field values mark steps not
 * yet reached, and NextMoment turns them into the due time that both the wake-up request and the
 * phase handler use.
 */
#include "app/IdleReport.h"

#include <time.h>

#include <cstdio>
#include <limits>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace app {

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

IdleReport::IdleReport(double settleSeconds, double measureSeconds)
    : settleSeconds_(settleSeconds), measureSeconds_(measureSeconds) {
    engine::Runtime::Get().AddSystem(this);
}

IdleReport::~IdleReport() { engine::Runtime::Get().RemoveSystem(this); }

// Frame time (unscaled), which keeps with the clock across idle sleeps.
double IdleReport::NextMoment() const {
    // Infinity means never due again, so a finished report asks for no more frames.
    if (done_) return std::numeric_limits<double>::infinity();
    if (startedAt_ < 0) return 0.0;
    if (cpuAtStart_ < 0) return startedAt_ + settleSeconds_;
    return measureFrom_ + measureSeconds_;
}

double IdleReport::SecondsUntilDue() const {
    const double next = NextMoment();
    return next - engine::Time::unscaledTime();
}

void IdleReport::OnPhase(engine::FramePhase phase) {
    if (phase != engine::FramePhase::Update || done_) return;
    const double now = engine::Time::unscaledTime();
    if (startedAt_ < 0) {
        startedAt_ = now;
        return;
    }
    if (now < NextMoment()) return;
    if (cpuAtStart_ < 0) {
        cpuAtStart_ = ProcessCpuSeconds();
        // Counts from the actual frame time, so a late frame doesn't distort the share: 0.05 CPU
        // seconds over 10 seconds prints 0.500.
        measureFrom_ = now;
        return;
    }
    const double cpu = ProcessCpuSeconds() - cpuAtStart_;
    const double seconds = now - measureFrom_;
    std::printf("{\"idle_cpu_percent\": %.3f, \"idle_seconds\": %.1f}\n", seconds > 0 ? 100.0 * cpu / seconds : 0.0,
                seconds);
    std::fflush(stdout);
    done_ = true;
    engine::Application::Quit(0);
}

}  // namespace app
