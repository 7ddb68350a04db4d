#pragma once
// CallList: the calls a scene wires to an event (a Button's onClick), plus listeners added in code.
//
// Persistent calls come from the scene document; each names a target (a game object or a component), a
// method registered in the MethodRegistry and at most one argument:
//
//     "onClick": { "calls": [
//         { "target": "#12", "method": "Open", "arg": { "kind": "string", "value": "Home" } },
//         { "target": "#14", "method": "SetActive", "arg": { "kind": "bool", "value": false } },
//         { "target": "#15", "method": "Close" } ] }
//
// Argument kinds: "none" (or no "arg"), "int", "float", "string", "bool", "object" (value "#id" or
// "@path"), "enum" (value: the name of one of the method's enum values, e.g. "Wrong"), "vector2" (value
// [x, y]), and, in a CallListOf<Arg>, "event": the call receives the value the event was raised with.
//
// - Invoke runs the persistent calls in order, then the listeners in the order they were added.
// - A game object target without the method is searched for its first component that has it.
// - A call whose target is absent or destroyed, whose method is unknown, or that fails (wrong argument,
//   the method threw) logs one line, "CallList: <scene>/<object path>: ...", and the list goes on. The
//   path is the owner's (the component holding the list; give it to the constructor or SetOwner), or the
//   target's when the list has no owner.
// - Safe against changes during Invoke: calls and listeners added meanwhile run next time; a listener
//   removed before its turn is skipped; a call that destroys the list (or its owner) ends the Invoke there.
// - Listener exceptions are caught and logged; nothing escapes Invoke.
// - Copying a list copies its persistent calls and owner, not its listeners.
// - Main thread only.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace engine {

class Object;

// How a persistent call gets its argument: a fixed value of a kind, or the event's own (Event).
enum class CallArgumentMode { None, Int, Float, String, Bool, Object, Event, Enum, Vector2 };

template <>
struct EnumNames<CallArgumentMode> {
    static constexpr std::string_view names[] = {"none",   "int",   "float", "string", "bool",
                                                 "object", "event", "enum",  "vector2"};
};

// One scene-wired call. The value fields not matching `argument` are ignored (and not saved).
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    CallArgumentMode argument = CallArgumentMode::None;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
    Ref<Object> objectArgument;
    std::string enumArgument;  // the value's name (or its number as decimal text)
    Vector2 vector2Argument;

    static PersistentCall Fixed(Object* target, std::string method, const CallArgument& argument = {});
    static PersistentCall WithEventArgument(Object* target, std::string method);

    void SetArgument(const CallArgument& argument);
    // The fixed argument; none in Event mode.
    CallArgument FixedArgument() const;

    void Fields(FieldVisitor& visitor);
};

using ListenerToken = std::uint64_t;

namespace detail {

// Listeners in a shared list, so dispatch survives the list's owner being destroyed by a listener.
template <class... Args>
class CallListeners {
public:
    using Listener = std::function<void(Args...)>;

    ListenerToken Add(Listener listener) {
        const ListenerToken token = ++nextToken_;
        entries_->push_back(Entry{token, std::move(listener), false});
        return token;
    }
    bool Remove(ListenerToken token) {
        for (auto& e : *entries_)
            if (e.token == token && !e.removed) {
                e.removed = true;
                Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& e : *entries_) e.removed = true;
        Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : *entries_) n += e.removed ? 0 : 1;
        return n;
    }
    // alive reads false once the owning list is destroyed; dispatch stops there.
    void Invoke(const std::shared_ptr<bool>& alive, Args... args);

private:
    struct Entry {
        ListenerToken token;
        Listener listener;
        bool removed;
    };
    void Compact() {
        if (dispatching_ == 0) std::erase_if(*entries_, [](const Entry& e) { return e.removed; });
    }

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    ListenerToken nextToken_ = 0;
    int dispatching_ = 0;
};

// Logs a listener's exception (keeps fmt and Debug out of this header).
void LogListenerException(const std::exception_ptr& error);

template <class... Args>
void CallListeners<Args...>::Invoke(const std::shared_ptr<bool>& alive, Args... args) {
    auto entries = entries_;
    const std::size_t count = entries->size();
    ++dispatching_;
    for (std::size_t i = 0; i < count && i < entries->size(); ++i) {
        if ((*entries)[i].removed) continue;
        auto listener = (*entries)[i].listener;  // a copy: the list may grow or go away while it runs
        try {
            listener(args...);
        } catch (...) {
            LogListenerException(std::current_exception());
        }
        if (!*alive) return;  // this object is gone: touch nothing of it
    }
    --dispatching_;
    Compact();
}

}  // namespace detail

// What CallList and CallListOf share: the persistent calls, the owner, the call loop.
class CallListBase {
public:
    explicit CallListBase(Object* owner = nullptr);
    CallListBase(const CallListBase& other);
    CallListBase& operator=(const CallListBase& other);
    CallListBase(CallListBase&& other) noexcept;
    CallListBase& operator=(CallListBase&& other) noexcept;
    ~CallListBase();

    // The object named in log lines (normally the component holding the list).
    void SetOwner(Object* owner) { owner_ = Ref<Object>(owner); }

    std::vector<PersistentCall> calls;

    void AddPersistentCall(PersistentCall call) { calls.push_back(std::move(call)); }
    std::size_t PersistentCallCount() const { return calls.size(); }

    void Fields(FieldVisitor& visitor);

protected:
    // Runs the persistent calls; eventArgument is null for a list without one. Returns false when the list
    // was destroyed by a call (the caller must then return without touching it).
    bool InvokePersistent(const CallArgument* eventArgument);
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

private:
    Ref<Object> owner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A list for events without an argument (Button.onClick).
class CallList final : public CallListBase {
public:
    using Listener = std::function<void()>;
    CallList() = default;
    explicit CallList(Object* owner) : CallListBase(owner) {}

    void Invoke();

    ListenerToken AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    bool RemoveListener(ListenerToken token) { return listeners_.Remove(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

    CallList(const CallList& other) : CallListBase(other) {}
    CallList& operator=(const CallList& other) {
        CallListBase::operator=(other);
        return *this;
    }
    CallList(CallList&&) noexcept = default;
    CallList& operator=(CallList&&) noexcept = default;

private:
    detail::CallListeners<> listeners_;
};

// A list for events with a value (Toggle's bool, Slider's float, InputField's string). Arg is int, float,
// bool, std::string, an enum, Vector2 or a pointer to an object type. Calls marked "event" receive the
// value.
template <class Arg>
class CallListOf final : public CallListBase {
    static_assert(std::is_constructible_v<CallArgument, Arg>,
                  "CallListOf takes int, float, bool, string, enum, Vector2 or object pointers");

public:
    using Listener = std::function<void(Arg)>;
    CallListOf() = default;
    explicit CallListOf(Object* owner) : CallListBase(owner) {}

    void Invoke(Arg value) {
        const CallArgument argument(value);
        if (!InvokePersistent(&argument)) return;
        auto alive = AliveToken();
        listeners_.Invoke(alive, value);
    }

    ListenerToken AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    bool RemoveListener(ListenerToken token) { return listeners_.Remove(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

    CallListOf(const CallListOf& other) : CallListBase(other) {}
    CallListOf& operator=(const CallListOf& other) {
        CallListBase::operator=(other);
        return *this;
    }
    CallListOf(CallListOf&&) noexcept = default;
    CallListOf& operator=(CallListOf&&) noexcept = default;

private:
    detail::CallListeners<Arg> listeners_;
};

}  // namespace engine
