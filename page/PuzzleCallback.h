#pragma once
// PuzzleCallback<Args...>: a code-side callback of the puzzle family (a puzzle's OnCorrect or OnReset, a card's
// OnComplete). An engine::Event whose every listener runs inside a guard:
//
// - listeners are called in the order they were added; a listener added twice runs twice;
// - a listener that throws is written to the log as one line naming the owning component and the callback,
//   and the listeners after it still run, so the puzzle that raised it goes on;
// - Add returns a token for Remove; the callback is never cleared by its owner.
// Main thread only.
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace page_detail {
// "<type> <scene>/<path>: a listener of <callback> threw: <what>".
void LogListenerError(const engine::Ref<engine::Object>& owner, const char* callback, const std::exception_ptr& error);
}  // namespace page_detail

template <class... Args>
class PuzzleCallback {
public:
    using Handler = std::function<void(Args...)>;
    using Token = typename engine::Event<Args...>::Token;

    PuzzleCallback(engine::Object* owner, const char* name) : owner_(owner), name_(name) {}
    // The owner's copy gets its own (empty) listener list.
    PuzzleCallback(const PuzzleCallback&) = delete;
    PuzzleCallback& operator=(const PuzzleCallback&) = delete;

    Token Add(Handler handler) {
        return event_.Add(
            [owner = engine::Ref<engine::Object>(owner_), name = name_, handler = std::move(handler)](Args... args) {
                try {
                    handler(args...);
                } catch (...) {
                    page_detail::LogListenerError(owner, name, std::current_exception());
                }
            });
    }
    bool Remove(Token token) { return event_.Remove(token); }
    std::size_t Count() const { return event_.Count(); }
    bool Empty() const { return event_.Empty(); }

    void Invoke(Args... args) { event_.Invoke(args...); }
    void operator()(Args... args) { Invoke(args...); }

private:
    engine::Object* owner_;
    const char* name_;
    engine::Event<Args...> event_;
};
