/*
 * Stores scene-wired calls as data and runs them through the MethodRegistry. An Invoke first goes
 * through InvokePersistent, which resolves target, receiver and argument for each call in turn,
 * logs what fails and carries on; the code-added listeners follow. Since a call may destroy the
 * list itself, the loop works on local copies and checks a shared alive token after each call. A
 * false result tells the caller that its own object is gone.
 */
#include "platform/engine/CallList.h"

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace engine {

namespace {

// A component stands for the game object it sits on. Null and objects of other types give null,
// which makes Where try its next candidate.
GameObject* ObjectOf(Object* object) {
    if (!object) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object)) return go;
    if (auto* c = dynamic_cast<Component*>(object)) return c->gameObject();
    return nullptr;
}

// "<scene>/<object path>" of the list's owner, else of the call's target.
std::string Where(const Ref<Object>& owner, Object* target) {
    GameObject* go = ObjectOf(owner.Get());
    if (!go) go = ObjectOf(target);
    if (!go) return "(no owner)";
    std::string scene = go->scene().name();
    // An object without a named scene still gets a readable prefix: a scene Menu gives Menu/ and
    // the object's path, a template gives (template)/ and the path.
    if (scene.empty()) scene = go->IsTemplate() ? "(template)" : "(no scene)";
    return scene + "/" + go->Path();
}

// The object that has the method: target itself, or for a game object its first component with it.
Object* Receiver(Object* target, std::string_view method) {
    // The target's own method wins over its components'. A component target is not widened to its
    // siblings: only a game object is searched, in the order of Components().
    if (MethodRegistry::Has(target, method)) return target;
    if (auto* go = dynamic_cast<GameObject*>(target))
        for (Component* c : go->Components())
            if (MethodRegistry::Has(c, method)) return c;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- PersistentCall

PersistentCall PersistentCall::Fixed(Object* target, std::string method, const CallArgument& argument) {
    PersistentCall call;
    call.target = Ref<Object>(target);
    call.method = std::move(method);
    call.SetArgument(argument);
    return call;
}

PersistentCall PersistentCall::WithEventArgument(Object* target, std::string method) {
    PersistentCall call;
    call.target = Ref<Object>(target);
    call.method = std::move(method);
    call.argument = CallArgumentMode::Event;
    return call;
}

// Sets the mode and the one field that belongs to it. The other value fields keep what they held
// before, which does no harm because FixedArgument and Fields pick by mode.
void PersistentCall::SetArgument(const CallArgument& value) {
    using Kind = CallArgument::Kind;
    switch (value.kind()) {
        case Kind::None: argument = CallArgumentMode::None; break;
        case Kind::Int:
            argument = CallArgumentMode::Int;
            intArgument = value.AsInt();
            break;
        case Kind::Float:
            argument = CallArgumentMode::Float;
            floatArgument = value.AsFloat();
            break;
        case Kind::String:
            argument = CallArgumentMode::String;
            stringArgument = value.AsString();
            break;
        case Kind::Bool:
            argument = CallArgumentMode::Bool;
            boolArgument = value.AsBool();
            break;
        case Kind::Object:
            argument = CallArgumentMode::Object;
            objectArgument = value.AsRef();
            break;
        case Kind::Enum: {
            argument = CallArgumentMode::Enum;
            const EnumArgument& e = value.AsEnum();
            // Enum values are kept as text: a value with a name keeps the name, and a nameless
            // value 3 becomes "3".
            enumArgument = e.name.empty() ? std::to_string(e.value) : e.name;
            break;
        }
        case Kind::Vector2:
            argument = CallArgumentMode::Vector2;
            vector2Argument = value.AsVector2();
            break;
    }
}

CallArgument PersistentCall::FixedArgument() const {
    switch (argument) {
        case CallArgumentMode::Int: return CallArgument(intArgument);
        case CallArgumentMode::Float: return CallArgument(floatArgument);
        case CallArgumentMode::String: return CallArgument(stringArgument);
        case CallArgumentMode::Bool: return CallArgument(boolArgument);
        case CallArgumentMode::Object: return CallArgument(objectArgument);
        case CallArgumentMode::Enum: return CallArgument::EnumNamed(enumArgument);
        case CallArgumentMode::Vector2: return CallArgument(vector2Argument);
        // Neither mode has a fixed value, so both fall out to the empty argument; InvokePersistent
        // handles Event before it would ask here.
        case CallArgumentMode::None:
        case CallArgumentMode::Event: break;
    }
    return CallArgument();
}

void PersistentCall::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("method", method);
    // No "arg" is written for a call without an argument; a missing one reads as none.
    if (!v.IsReading() && argument == CallArgumentMode::None) return;
    if (!v.BeginRecord("arg")) return;
    // The kind must be visited before the value: when reading, this line sets argument, and the
    // switch below uses it to choose the field that receives "value".
    v.Field("kind", argument);
    switch (argument) {
        case CallArgumentMode::Int: v.Field("value", intArgument); break;
        case CallArgumentMode::Float: v.Field("value", floatArgument); break;
        case CallArgumentMode::String: v.Field("value", stringArgument); break;
        case CallArgumentMode::Bool: v.Field("value", boolArgument); break;
        case CallArgumentMode::Object: v.Field("value", objectArgument); break;
        case CallArgumentMode::Enum: v.Field("value", enumArgument); break;
        case CallArgumentMode::Vector2: v.Field("value", vector2Argument); break;
        case CallArgumentMode::None:
        case CallArgumentMode::Event: break;
    }
    v.EndRecord();
}

// ---------------------------------------------------------------- CallListBase

CallListBase::CallListBase(Object* owner) : owner_(owner) {}

// alive_ is not copied, so the new list makes its own token. With a shared one, destroying either
// list would mark the other as gone.
CallListBase::CallListBase(const CallListBase& other) : calls(other.calls), owner_(other.owner_) {}

CallListBase& CallListBase::operator=(const CallListBase& other) {
    calls = other.calls;
    owner_ = other.owner_;
    return *this;
}

// The alive token stays with each object: it says whether that object still exists.
CallListBase::CallListBase(CallListBase&& other) noexcept
    : calls(std::move(other.calls)), owner_(std::move(other.owner_)) {}

// Moving the token would also leave other with a null pointer, which its destructor would then
// write through.
CallListBase& CallListBase::operator=(CallListBase&& other) noexcept {
    calls = std::move(other.calls);
    owner_ = std::move(other.owner_);
    return *this;
}

// The flag lives on the heap, so an Invoke still on the stack that holds a copy of the pointer can
// read it after this object is gone.
CallListBase::~CallListBase() { *alive_ = false; }

void CallListBase::Fields(FieldVisitor& v) { v.Field("calls", calls); }

bool CallListBase::InvokePersistent(const CallArgument* eventArgument) {
    // True means the list still exists, not that something ran, so a list without persistent calls
    // still goes on to its listeners.
    if (calls.empty()) return true;
    // Copies: a call may edit this list, or destroy it together with its owner.
    auto alive = alive_;
    const std::vector<PersistentCall> snapshot = calls;
    const Ref<Object> owner = owner_;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        const PersistentCall& call = snapshot[i];
        // Resolved when the call's turn comes, not when the snapshot is made: a target destroyed
        // by call 0 is found missing at call 1 and skipped with a warning.
        Object* target = call.target.Get();
        if (!target) {
            Debug::LogWarning(fmt::format("CallList: {}: call {} to '{}' has no target ({})", Where(owner, nullptr), i,
                                          call.method, call.target.WasDestroyed() ? "it was destroyed" : "none set"));
            continue;
        }
        Object* receiver = Receiver(target, call.method);
        if (!receiver) {
            Debug::LogError(fmt::format("CallList: {}: unknown method '{}' on {} '{}'", Where(owner, target),
                                        call.method, MethodRegistry::TypeName(target), target->name()));
            continue;
        }
        CallArgument argument;
        if (call.argument == CallArgumentMode::Event) {
            // CallList passes null here, so a call in Event mode is logged and skipped in such a
            // list, and the calls after it still run.
            if (!eventArgument) {
                Debug::LogError(fmt::format("CallList: {}: '{}' wants the event's argument, but this event has none",
                                            Where(owner, target), call.method));
                continue;
            }
            argument = *eventArgument;
        } else {
            argument = call.FixedArgument();
        }
        Status status = MethodRegistry::Call(receiver, call.method, argument);
        if (!status.ok())  // the receiver may be gone now: only Refs are looked at
            Debug::LogError(fmt::format("CallList: {}: '{}' failed: {}", Where(owner, call.target.Get()), call.method,
                                        status.error()));
        // From here on this may be a dangling pointer, so the loop uses only locals. If the second
        // of three calls destroys the list, the third doesn't run and the caller skips its
        // listeners.
        if (!*alive) return false;
    }
    return true;
}

// ---------------------------------------------------------------- CallList

void CallList::Invoke() {
    if (!InvokePersistent(nullptr)) return;
    // A local copy, because listeners_.Invoke takes the token by reference and the member would
    // vanish with the list if a listener destroyed it.
    auto alive = AliveToken();
    listeners_.Invoke(alive);
}

namespace detail {
// Rethrowing is how the type behind an exception_ptr is recovered. The pointer must not be null;
// CallListeners calls this from inside a catch block, with the current exception.
void LogListenerException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogException(fmt::format("CallList: a listener threw: {}", e.what()));
    } catch (...) {
        Debug::LogException("CallList: a listener threw an unknown exception");
    }
}
}  // namespace detail

}  // namespace engine
