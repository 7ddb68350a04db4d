/*
 * Keeps the recorded calls and flags in one process-wide state and answers permission prompts
 * through the main-thread dispatcher. A prompt fixes its answer, frame and generation when asked,
 * and the posted action puts itself back in the queue until a later frame is reached.
 */
#include "platform/services/PushService.h"

#include "platform/engine/Runtime.h"
#include "platform/net/MainThreadDispatcher.h"

namespace engine {

namespace {

struct State {
    std::vector<PushService::Call> recorded;
    std::string appIdentifier;
    bool initialized = false;
    bool subscribed = false;
    bool refusePermission = false;
    // Answers posted before a reset carry an older generation and are dropped.
    int generation = 0;
};

// Built on first use, so it is ready whatever order static objects are constructed in.
State& TheState() {
    static State state;
    return state;
}

void Record(std::string method, std::string argument) {
    TheState().recorded.push_back(PushService::Call{std::move(method), std::move(argument)});
}

// Runs action in a frame after the one it was asked in (or the next frame, asked between frames).
void PostAfterFrame(int askedIn, int generation, std::function<void()> action) {
    MainThreadDispatcher::Post([askedIn, generation, action = std::move(action)]() mutable {
        // Checked before the frame, so a dropped answer is not posted again either.
        if (TheState().generation != generation) return;
        // Asked in frame 10, an action run while the count is still 10 is posted again; at 11 it
        // runs.
        if (Runtime::Get().FrameCount() > askedIn)
            action();
        else
            PostAfterFrame(askedIn, generation, std::move(action));
    });
}

}  // namespace

void PushService::Initialize(const std::string& appIdentifier) {
    State& state = TheState();
    state.appIdentifier = appIdentifier;
    state.initialized = true;
    Record("Initialize", appIdentifier);
}

bool PushService::IsInitialized() { return TheState().initialized; }

void PushService::PromptForPermission(std::function<void(bool accepted)> callback) {
    Record("PromptForPermission", "");
    // A prompt without a callback is still recorded, but nothing is queued.
    if (!callback) return;
    MainThreadDispatcher::Install();
    // Read now, so changing the setting later does not alter an answer already pending.
    const bool accepted = !TheState().refusePermission;
    PostAfterFrame(Runtime::Get().FrameCount(), TheState().generation,
                   [accepted, callback = std::move(callback)] { callback(accepted); });
}

void PushService::SetSubscription(bool subscribed) {
    TheState().subscribed = subscribed;
    Record("SetSubscription", subscribed ? "true" : "false");
}

bool PushService::IsSubscribed() { return TheState().subscribed; }

void PushService::SetRefusePermissionForTests(bool refuse) { TheState().refusePermission = refuse; }

void PushService::OpenNotificationForTests(const PushNotification& notification) {
    OnNotificationOpened.Invoke(notification);
}

const std::vector<PushService::Call>& PushService::Recorded() { return TheState().recorded; }

void PushService::ResetForTests() {
    State& state = TheState();
    // Carried over the wipe below, which would otherwise put the count back to 0 and let answers
    // posted under generation 0 match again.
    const int generation = state.generation + 1;
    state = State{};
    state.generation = generation;
    OnNotificationOpened.Clear();
}

}  // namespace engine
