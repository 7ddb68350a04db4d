/*
 * Records each review call and answers it through the main-thread queue. Both public calls go
 * through Answer, which fixes the result at once and leaves delivery to PostAfterFrame. The
 * recorded calls, the error to report and a generation number share one state object, and a reset
 * moves the generation on.
 */
#include "platform/services/StoreReview.h"

#include "platform/engine/Runtime.h"
#include "platform/net/MainThreadDispatcher.h"

namespace engine {

namespace {

struct State {
    std::vector<std::string> recorded;
    std::string failure;
    // Answers posted before a reset carry an older generation and are dropped.
    int generation = 0;
};

State& TheState() {
    static State state;
    return state;
}

// Runs action in a frame after the one it was asked in (or the next frame, asked between frames).
void PostAfterFrame(int askedIn, int generation, std::function<void()> action) {
    MainThreadDispatcher::Post([askedIn, generation, action = std::move(action)]() mutable {
        if (TheState().generation != generation) return;
        // Asked in frame 12, an action that comes up while the count is still 12 is posted again
        // and runs once the count reads 13.
        if (Runtime::Get().FrameCount() > askedIn)
            action();
        else
            PostAfterFrame(askedIn, generation, std::move(action));
    });
}

void Answer(const char* method, StoreReview::Callback callback) {
    State& state = TheState();
    // Recorded before the callback is checked, so a call without one still shows up.
    state.recorded.emplace_back(method);
    if (!callback) return;
    MainThreadDispatcher::Install();
    // The outcome is settled here, so changing the error later does not alter answers already
    // waiting.
    Status status = state.failure.empty() ? Ok() : Status(Error(state.failure));
    PostAfterFrame(Runtime::Get().FrameCount(), state.generation,
                   [status = std::move(status), callback = std::move(callback)] { callback(status); });
}

}  // namespace

void StoreReview::RequestReview(Callback callback) { Answer("RequestReview", std::move(callback)); }

void StoreReview::LaunchReview(Callback callback) { Answer("LaunchReview", std::move(callback)); }

void StoreReview::SetStandInError(std::string error) { TheState().failure = std::move(error); }

void StoreReview::SetFailureForTests(std::string error) { SetStandInError(std::move(error)); }

const std::vector<std::string>& StoreReview::Recorded() { return TheState().recorded; }

void StoreReview::ResetForTests() {
    State& state = TheState();
    // The generation must outlive the cleared state: going back to 0 would let answers posted
    // under generation 0 match again.
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
}

}  // namespace engine
