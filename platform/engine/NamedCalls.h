#pragma once
// NamedCalls: calls an operation by name on every component of an object, and optionally of everything
// below it, for scene-wired "send this name" components and for the messages the engine sends itself.
//
// - Only operations registered with MethodRegistry under that name are reached; nothing else of a
//   component can be called by name.
// - Components are tried in hierarchy order (the object's own first, in component order, then its children
//   depth first). Scope::WithDescendants walks the children; inactive descendants are visited only with
//   includeInactive (an inactive object itself is still sent to: its components exist).
// - Every component that has the name is called, whatever an earlier one did: a call that fails (wrong
//   argument kind, an exception) is logged as one error line naming the object's path, the component type
//   and the name, and the next component is tried.
// - With Receiver::Required, a send that reaches no component logs one error line with the object and
//   the name. Receiver::Optional stays silent (a tap on a sprite nobody answers).
// - A null or destroyed object logs an error and calls nothing. Main thread only.
//
// The names the engine itself sends by message or delayed call are listed in EngineMessages below; the
// components that answer them register their operations under exactly these names.
#include <array>
#include <string_view>

#include "platform/engine/MethodRegistry.h"

namespace engine {

class GameObject;

enum class SendScope { ObjectOnly, WithDescendants };
enum class Receiver { Required, Optional };

struct SendReport {
    int called = 0;  // components whose operation ran to its end
    int failed = 0;  // components whose operation was found but failed (each logged)
};

class NamedCalls {
public:
    static SendReport Send(GameObject* target, std::string_view name, const CallArgument& argument = {},
                           SendScope scope = SendScope::ObjectOnly, bool includeInactive = false,
                           Receiver receiver = Receiver::Required);
};

// A name the engine sends: what it carries, how it is sent, and whether some component must answer.
struct EngineMessage {
    std::string_view name;
    CallArgument::Kind argument;
    enum class Route { Message, DelayedCall } route;
    Receiver receiver;
};

struct EngineMessages {
    // The front-most tap's message to the tapped sprite's object and its parent (the pointer event it
    // stands for is fresh and never read, so none is passed).
    static constexpr std::string_view PointerClickCalledManually = "OnPointerClick_CalledManually";
    // A draggable part's delayed calls to itself after it snapped onto a target.
    static constexpr std::string_view RestoreState = "RestoreState";
    static constexpr std::string_view OnExiting = "OnExiting";
    // The long-press ring's delayed call to itself after a completed press.
    static constexpr std::string_view Completed = "Completed";

    static constexpr std::array<EngineMessage, 4> kFixed{{
        {PointerClickCalledManually, CallArgument::Kind::None, EngineMessage::Route::Message, Receiver::Optional},
        {RestoreState, CallArgument::Kind::None, EngineMessage::Route::DelayedCall, Receiver::Required},
        {OnExiting, CallArgument::Kind::None, EngineMessage::Route::DelayedCall, Receiver::Required},
        {Completed, CallArgument::Kind::None, EngineMessage::Route::DelayedCall, Receiver::Required},
    }};

    // The target messenger's three sends: a scene-chosen name to every component of its target object,
    // with no argument, with its duration (float) or with its flag (bool); some component must answer.
    static constexpr std::array<CallArgument::Kind, 3> kTargetMessageArguments{
        CallArgument::Kind::None, CallArgument::Kind::Float, CallArgument::Kind::Bool};

    // The fixed entry of that name, or nullptr.
    static const EngineMessage* Find(std::string_view name);
    // Sends a fixed engine message to every component of target (see kFixed for the receiver rule).
    static SendReport SendTo(GameObject* target, const EngineMessage& message, const CallArgument& argument = {});
    // The target messenger's send: receiver required, no descendants.
    static SendReport SendTargetMessage(GameObject* target, std::string_view name, const CallArgument& argument = {});
};

}  // namespace engine
