/*
 * Listeners are kept per channel name in one process-wide table, and a broadcast calls them
 * directly, in the order they were added, before Dispatch returns. AddListener hands out the token
 * that Unlisten later searches for. Dispatch works on a copy of the channel's list, so a callback
 * may add or remove listeners or clear the bus. There is no locking, so calls must not overlap
 * across threads.
 */
#include "platform/tasks/MessageBus.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Demangle.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {

struct Listener {
    MessageBus::Token token = 0;
    // Points at a type_info object, which lives until the program ends.
    const std::type_info* payload = nullptr;
    std::function<void(const std::any&)> call;
    bool removed = false;
};

struct Bus final : FrameSystem {
    // Shared entries: a broadcast walks a snapshot, and a removal marks the entry so the snapshot skips it.
    std::map<std::string, std::vector<std::shared_ptr<Listener>>, std::less<>> channels;
    // Both report sets hold what has already been logged; Clear empties them, so the same message
    // can appear again afterwards.
    std::set<std::string, std::less<>> reportedEmpty;
    std::set<std::pair<std::string, std::string>> reportedMismatch;
    // Clear leaves this counter alone, so a token kept from before a Clear can never match a newer
    // listener.
    MessageBus::Token nextToken = 0;

    Bus() { Runtime::Get().AddSystem(this); }
    void Reset() override { Clear(); }

    void Clear() {
        // Marking comes before the map is emptied: a broadcast in progress still holds these
        // entries in its snapshot and would otherwise go on calling them.
        for (auto& [name, listeners] : channels)
            for (auto& l : listeners) l->removed = true;
        channels.clear();
        reportedEmpty.clear();
        reportedMismatch.clear();
    }
};

Bus& TheBus() {
    static Bus* bus = new Bus();  // never destroyed: the runtime keeps a pointer to it
    return *bus;
}

std::string Readable(const std::type_info& payload) {
    // "std::tuple<State>" reads better as "State".
    std::string name = Demangle(payload);
    const std::string prefix = "std::tuple<";
    // An empty tuple, "std::tuple<>", leaves nothing between the brackets and is reported as "no
    // payload".
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() && name.back() == '>')
        name = name.substr(prefix.size(), name.size() - prefix.size() - 1);
    return name.empty() ? "no payload" : name;
}

}  // namespace

MessageBus::Token MessageBus::AddListener(std::string_view channel, const std::type_info& payload, Call call) {
    Bus& bus = TheBus();
    auto listener = std::make_shared<Listener>();
    // Incremented before use, so the first token is 1 and 0 can mean "no listener".
    listener->token = ++bus.nextToken;
    listener->payload = &payload;
    listener->call = std::move(call);
    auto it = bus.channels.find(channel);
    if (it == bus.channels.end())
        it = bus.channels.emplace(std::string(channel), std::vector<std::shared_ptr<Listener>>{}).first;
    // A listener added during a broadcast on its channel is not in that snapshot and first hears
    // the next one.
    it->second.push_back(listener);
    return listener->token;
}

bool MessageBus::Unlisten(Token token) {
    if (token == 0) return false;
    Bus& bus = TheBus();
    // The token does not say which channel it belongs to, so the channels are searched in turn.
    for (auto it = bus.channels.begin(); it != bus.channels.end(); ++it) {
        auto& listeners = it->second;
        for (auto l = listeners.begin(); l != listeners.end(); ++l) {
            if ((*l)->token != token) continue;
            (*l)->removed = true;
            listeners.erase(l);
            // Erasing the channel also ends the life of the listeners reference and of the
            // iterator, so the function must return at once.
            if (listeners.empty()) bus.channels.erase(it);
            return true;
        }
    }
    return false;
}

bool MessageBus::Dispatch(std::string_view channel, const std::type_info& payload, const std::any& value) {
    Bus& bus = TheBus();
    auto it = bus.channels.find(channel);
    if (it == bus.channels.end() || it->second.empty()) {
        // emplace reports true only for a name not yet in the set, which limits the warning to the
        // first time.
        if (bus.reportedEmpty.emplace(channel).second)
            Debug::LogWarning(
                fmt::format("MessageBus: nobody listens on channel '{}'; the broadcast is dropped "
                            "(reported once per channel)",
                            channel));
        return false;
    }
    // Copies shared pointers, not callbacks. A callback may change or erase the channel's list, so
    // neither it nor the iterator is used after this.
    const std::vector<std::shared_ptr<Listener>> snapshot = it->second;
    bool delivered = false;
    for (const auto& listener : snapshot) {
        // Tested just before each call, because an earlier callback in this same broadcast may
        // have removed this listener.
        if (listener->removed) continue;
        // Compares the type_info objects and not their addresses, since one type may have several
        // such objects across modules. A mismatch skips only this listener and does not count as
        // delivery.
        if (*listener->payload != payload) {
            if (bus.reportedMismatch
                    .emplace(std::string(channel), std::string(listener->payload->name()) + "|" + payload.name())
                    .second)
                Debug::LogError(
                    fmt::format("MessageBus: channel '{}' has a listener for {} but a broadcast of {}; "
                                "that listener is skipped",
                                channel, Readable(*listener->payload), Readable(payload)));
            continue;
        }
        auto call = listener->call;  // the listener may unlisten itself while it runs
        call(value);
        delivered = true;
    }
    return delivered;
}

std::size_t MessageBus::ListenerCount(std::string_view channel) {
    Bus& bus = TheBus();
    auto it = bus.channels.find(channel);
    // Counts listeners of every payload type, so a nonzero count does not promise that a given
    // broadcast will be delivered.
    return it == bus.channels.end() ? 0 : it->second.size();
}

void MessageBus::Clear() { TheBus().Clear(); }

}  // namespace engine
