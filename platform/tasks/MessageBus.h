#pragma once
// MessageBus: string-keyed channels between objects that do not know each other. A listener subscribes a
// typed handler to a channel name; a broadcast on that channel calls every handler whose payload type is
// the broadcast's (after decay: Listen<State>(...) hears Broadcast(channel, State::X)).
//
// - Order: handlers run in the order they were added, synchronously, inside Broadcast.
// - During a broadcast a handler may listen or unlisten (on any channel, itself included): a handler
//   added during a broadcast is not called by it; one removed before its turn is not called.
// - A broadcast on a channel with no listener logs one warning the first time per channel and returns
//   false; the caller goes on. A listener of another payload type on the channel is skipped, with one
//   error line per channel and payload type (a scene wiring fault, not something to stop for).
// - Listen returns a token; Unlisten(token) removes that one entry. The listener removes its own handlers
//   (a component in OnDisable or OnDestroy); Runtime::Reset drops them all.
// - Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

namespace detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class... A>
struct IsStdFunction<std::function<void(A...)>> : std::true_type {};
}  // namespace detail

class MessageBus {
public:
    using Token = std::uint64_t;

    template <class... Args>
    static Token Listen(std::string_view channel, std::function<void(Args...)> handler) {
        using Payload = std::tuple<std::decay_t<Args>...>;
        if (!handler) return 0;
        return AddListener(channel, typeid(Payload), [handler = std::move(handler)](const std::any& payload) {
            std::apply(handler, std::any_cast<const Payload&>(payload));
        });
    }
    // Deduces the payload from a lambda or function: Listen("LongPress", [](State s) { ... }).
    template <class F>
    requires(!detail::IsStdFunction<std::decay_t<F>>::value) static Token
        Listen(std::string_view channel, F&& handler) {
        return Listen(channel, std::function(std::forward<F>(handler)));
    }

    static bool Unlisten(Token token);

    // Calls the channel's handlers of this payload type. False (and at most one warning per channel)
    // when nobody listens there.
    template <class... Args>
    static bool Broadcast(std::string_view channel, Args&&... args) {
        using Payload = std::tuple<std::decay_t<Args>...>;
        return Dispatch(channel, typeid(Payload), std::any(Payload(std::forward<Args>(args)...)));
    }

    // Handlers on the channel (of any payload type).
    static std::size_t ListenerCount(std::string_view channel);
    // Drops every handler and forgets which channels were reported (Runtime::Reset calls it).
    static void Clear();

private:
    using Call = std::function<void(const std::any&)>;

    static Token AddListener(std::string_view channel, const std::type_info& payload, Call call);
    static bool Dispatch(std::string_view channel, const std::type_info& payload, const std::any& value);
};

}  // namespace engine
