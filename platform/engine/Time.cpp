/*
 * Turns readings of the active clock into the published frame times, all kept in one process-wide
 * TimeState reached through State(). BeginFrame measures the real delta, scales it and adds it to
 * an accumulator. FixedStepsDue tells how many whole steps the accumulator covers, and
 * EndFixedStep takes one step out at a time. PassIdleTime does the same bookkeeping in one go for
 * a stretch without frames. Nothing here takes a lock.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"

namespace engine {

namespace {

constexpr double kDefaultFixedDeltaTime = 0.02;
constexpr double kDefaultMaximumDeltaTime = 0.3333;
// Keeps the step well above zero, since the step count comes from dividing by it.
constexpr double kMinimumFixedDeltaTime = 0.0001;
// Slack for "a whole step is due": 0.1 s of frames must give five 0.02 s steps even though neither
// is exact in binary.
constexpr double kStepTolerance = 1e-9;
// How much of each new delta smoothDeltaTime takes in.
constexpr double kSmoothing = 0.2;

// The member defaults are the state after a reset; only the clock reading has to be filled in.
struct TimeState {
    bool started = false;  // the first BeginFrame since Reset has run
    double startupMonotonic = 0.0;
    // PassIdleTime also pushes this forward, so idle time is not measured a second time.
    double lastFrameMonotonic = 0.0;

    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double smoothDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    // Scaled seconds that no fixed step has used up yet.
    double fixedAccumulator = 0.0;
    int frameCount = 0;
    bool inFixedStep = false;

    double timeScale = 1.0;
    double fixedDeltaTime = kDefaultFixedDeltaTime;
    double maximumDeltaTime = kDefaultMaximumDeltaTime;
};

TimeState MakeInitialState() {
    TimeState state;
    state.startupMonotonic = ActiveClock().MonotonicSeconds();
    return state;
}

// Built on first use, so the startup reading is taken then and not during static initialisation.
TimeState& State() {
    static TimeState state = MakeInitialState();
    return state;
}

}  // namespace

void Time::BeginFrame() {
    TimeState& state = State();
    const double now = ActiveClock().MonotonicSeconds();
    double unscaled = 0.0;
    if (state.started) {
        // A clock switched without Reset can read earlier than the last frame: count that as 0.
        unscaled = std::clamp(now - state.lastFrameMonotonic, 0.0, state.maximumDeltaTime);
    }
    state.started = true;
    state.lastFrameMonotonic = now;
    // Ends a step that was begun but not ended, so its flag cannot carry into the new frame.
    state.inFixedStep = false;

    state.unscaledDeltaTime = unscaled;
    state.deltaTime = unscaled * state.timeScale;
    state.unscaledTime += unscaled;
    state.time += state.deltaTime;
    state.fixedAccumulator += state.deltaTime;
    // frameCount is not raised yet, so the first two frames take the raw delta; otherwise the
    // first frame's 0 would drag the average down. Later, a smoothed 0.02 and a new delta of 0.07
    // give 0.03.
    state.smoothDeltaTime = state.frameCount <= 1
                                ? state.deltaTime
                                : state.smoothDeltaTime + (state.deltaTime - state.smoothDeltaTime) * kSmoothing;
    ++state.frameCount;
}

// Caps the accumulator but pays nothing off. The count drops after each EndFixedStep, so a loop
// has to read it once up front and not as its running bound.
int Time::FixedStepsDue() {
    TimeState& state = State();
    const double step = state.fixedDeltaTime;
    // With the defaults, 0.3333 / 0.02 is 16.665, so one frame runs at most 16 steps and keeps at
    // most 0.32 s.
    const double maximumSteps = std::max(1.0, std::floor(state.maximumDeltaTime / step + kStepTolerance));
    // Drop what lies beyond one frame's allowance rather than owing it to later frames.
    state.fixedAccumulator = std::min(state.fixedAccumulator, maximumSteps * step);
    return static_cast<int>(std::floor(state.fixedAccumulator / step + kStepTolerance));
}

void Time::BeginFixedStep() { State().inFixedStep = true; }

void Time::EndFixedStep() {
    TimeState& state = State();
    state.inFixedStep = false;
    state.fixedTime += state.fixedDeltaTime;
    // The tolerance can grant a step that is a hair short of whole, which would leave a tiny
    // negative remainder without the max.
    state.fixedAccumulator = std::max(0.0, state.fixedAccumulator - state.fixedDeltaTime);
}

// Example at scale 1 with a 0.02 step: 0.01 s left over plus 1 s idle makes 1.01 s owed, so 50
// steps move fixedTime by 1 s and 0.01 s stays.
void Time::PassIdleTime(double seconds) {
    TimeState& state = State();
    // Written as a negated comparison so that NaN is refused as well.
    if (!state.started || !(seconds > 0.0) || state.inFixedStep) return;
    const double scaled = seconds * state.timeScale;
    state.lastFrameMonotonic += seconds;
    state.unscaledTime += seconds;
    state.time += scaled;
    // Nobody runs fixed steps while idle (a FixedUpdate would have kept the loop ticking), so the steps
    // that fell in the stretch are paid off at once rather than owed to the next frame.
    const double step = state.fixedDeltaTime;
    const double owed = state.fixedAccumulator + scaled;
    const double steps = std::floor(owed / step + kStepTolerance);
    state.fixedTime += steps * step;
    state.fixedAccumulator = std::max(0.0, owed - steps * step);
}

// Clears started along with the rest, and takes the startup reading from whichever clock is active
// at this moment.
void Time::Reset() { State() = MakeInitialState(); }

float Time::deltaTime() {
    const TimeState& state = State();
    return static_cast<float>(state.inFixedStep ? state.fixedDeltaTime : state.deltaTime);
}

float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::smoothDeltaTime() { return static_cast<float>(State().smoothDeltaTime); }

double Time::time() {
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedTime : state.time;
}

double Time::unscaledTime() { return State().unscaledTime; }

// Reads the clock on each call, so it moves on within a frame. The max covers a clock switched to
// one that reads earlier than the startup reading.
double Time::realtimeSinceStartup() {
    return std::max(0.0, ActiveClock().MonotonicSeconds() - State().startupMonotonic);
}

double Time::fixedTime() { return State().fixedTime; }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

float Time::timeScale() { return static_cast<float>(State().timeScale); }

// Takes effect from the next BeginFrame or PassIdleTime; the current frame's deltas are already
// computed.
void Time::SetTimeScale(float scale) {
    if (std::isnan(scale) || scale < 0.0f) {
        Debug::LogWarningFormat("Time: timeScale {} is not allowed, using 0", scale);
        scale = 0.0f;
    }
    State().timeScale = scale;
}

float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }

void Time::SetFixedDeltaTime(double seconds) {
    TimeState& state = State();
    if (std::isnan(seconds) || seconds < kMinimumFixedDeltaTime) {
        Debug::LogWarningFormat("Time: fixedDeltaTime {} is too small, using {}", seconds, kMinimumFixedDeltaTime);
        seconds = kMinimumFixedDeltaTime;
    }
    state.fixedDeltaTime = seconds;
    // Keeps maximumDeltaTime >= fixedDeltaTime, so a frame's allowance covers at least one step. A
    // step of 0.5 lifts the default 0.3333 to 0.5, and a smaller step later does not lower it
    // again.
    state.maximumDeltaTime = std::max(state.maximumDeltaTime, seconds);
}

float Time::maximumDeltaTime() { return static_cast<float>(State().maximumDeltaTime); }

void Time::SetMaximumDeltaTime(double seconds) {
    TimeState& state = State();
    // NaN compares false with everything, so it needs its own test.
    if (std::isnan(seconds) || seconds < state.fixedDeltaTime) {
        Debug::LogWarningFormat("Time: maximumDeltaTime {} is below fixedDeltaTime, using {}", seconds,
                                state.fixedDeltaTime);
        seconds = state.fixedDeltaTime;
    }
    state.maximumDeltaTime = seconds;
}

}  // namespace engine
