#pragma once
// tolvy::Utils::LockedEvent: a multicast callback list that may be subscribed to, unsubscribed from and
// raised from any thread. Raising copies the handlers under the lock and calls them outside it, so a
// handler may subscribe or unsubscribe; one removed during a raise may still be called by that raise.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace tolvy::Utils {

template <class... Args>
class LockedEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        std::lock_guard lock(mutex_);
        entries_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    bool Remove(Token token) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == token) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    void Invoke(Args... args) const {
        std::vector<std::pair<Token, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = entries_;
        }
        for (auto& entry : copy)
            if (entry.second) entry.second(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> entries_;
    Token lastToken_ = 0;
};

}  // namespace tolvy::Utils
