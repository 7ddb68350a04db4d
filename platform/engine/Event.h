#pragma once
// Multicast event. Handlers are called in the order they were added.
//
// - Add appends: a handler added twice is called twice.
// - Remove drops one matching entry (the last one added), so "remove, then add" leaves exactly one.
// - Handlers are matched by the token Add returns, or by an owner/tag pair for handlers bound to an
//   object (AddBound / RemoveBound); plain lambdas can only be removed through their token.
// - Safe during dispatch: a handler added while the event is being raised is not called by that raise;
//   a handler removed during the raise is not called if it has not run yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    // Adds a handler; returns a token that identifies this one entry.
    Token Add(Handler handler) { return AddEntry(std::move(handler), nullptr, 0); }

    // Adds a handler identified by (owner, tag) — typically an object and a method id — so that
    // the same pair can later be removed without keeping the token.
    Token AddBound(const void* owner, std::uintptr_t tag, Handler handler) {
        return AddEntry(std::move(handler), owner, tag);
    }

    // Removes one entry: the most recently added one with this token.
    bool Remove(Token token) {
        return RemoveWhere([&](const Entry& e) { return e.token == token; });
    }
    // Removes one entry bound to (owner, tag), the most recently added.
    bool RemoveBound(const void* owner, std::uintptr_t tag) {
        return RemoveWhere([&](const Entry& e) { return e.owner == owner && e.tag == tag && owner != nullptr; });
    }
    // Removes every entry bound to owner.
    void RemoveAllBound(const void* owner) {
        for (auto& e : state_->entries)
            if (e.owner == owner && owner != nullptr) e.removed = true;
        Compact(*state_);
    }
    void Clear() {
        for (auto& e : state_->entries) e.removed = true;
        Compact(*state_);
    }

    Token operator+=(Handler handler) { return Add(std::move(handler)); }
    bool operator-=(Token token) { return Remove(token); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : state_->entries) n += e.removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        // Only the shared state is touched after a handler runs: a handler may destroy this event's owner.
        auto state = state_;
        ++state->dispatchDepth;
        const std::size_t count = state->entries.size();  // entries added during dispatch are not called
        for (std::size_t i = 0; i < count && i < state->entries.size(); ++i) {
            if (state->entries[i].removed) continue;
            auto handler = state->entries[i].handler;  // copy: the vector may grow while it runs
            handler(args...);
        }
        --state->dispatchDepth;
        Compact(*state);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
        const void* owner;
        std::uintptr_t tag;
        bool removed = false;
    };

    struct State {
        std::vector<Entry> entries;
        int dispatchDepth = 0;
    };

    Token AddEntry(Handler handler, const void* owner, std::uintptr_t tag) {
        Token token = ++nextToken_;
        state_->entries.push_back(Entry{token, std::move(handler), owner, tag});
        return token;
    }
    template <class Pred>
    bool RemoveWhere(Pred pred) {
        auto& entries = state_->entries;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->removed && pred(*it)) {
                it->removed = true;
                Compact(*state_);
                return true;
            }
        }
        return false;
    }
    static void Compact(State& state) {
        if (state.dispatchDepth > 0) return;
        std::erase_if(state.entries, [](const Entry& e) { return e.removed; });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    Token nextToken_ = 0;
};

}  // namespace engine
