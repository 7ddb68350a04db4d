#pragma once
// ZQD::UserReviewPopUp::ChainCompletion: what runs when the review chain ends (the recommendation panel),
// held by whichever popup of the chain is open. It runs exactly once: Run lets go of the action, and
// HandTo moves it to the chain's next popup, so the popup that handed it on can no longer run it.
//
//     manager->CompletionCallback = [] { ... };                // set by the popup factory
//     CompletionCallback.HandTo(rating->CompletionCallback);   // an answer that opens the next step
//     CompletionCallback.Run();                                // an answer that ends the chain
//
// A popup of the chain that goes without an answer runs what it still holds, so the chain ends on every
// way out. Main thread only.
#include <functional>
#include <type_traits>
#include <utility>

namespace ZQD::UserReviewPopUp {

class ChainCompletion {
public:
    ChainCompletion() = default;
    // Set like an action field: `CompletionCallback = [] { ... };`.
    template <class Action>
    requires(!std::is_same_v<std::decay_t<Action>, ChainCompletion> &&
             std::is_constructible_v<std::function<void()>, Action>) ChainCompletion(Action&& action)
        : action_(std::forward<Action>(action)) {}  // NOLINT(google-explicit-constructor)

    explicit operator bool() const { return static_cast<bool>(action_); }

    // Runs the action if this one still holds it; later calls do nothing.
    void Run() {
        std::function<void()> action = std::move(action_);
        action_ = nullptr;
        if (action) action();
    }
    // The next step holds the action from now on (replacing what it held); this one holds nothing.
    void HandTo(ChainCompletion& next) {
        if (&next == this) return;
        next.action_ = std::move(action_);
        action_ = nullptr;
    }

private:
    std::function<void()> action_;
};

}  // namespace ZQD::UserReviewPopUp
