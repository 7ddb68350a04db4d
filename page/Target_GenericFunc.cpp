/*
 * Passes a method name on to the target's object, optionally with one argument taken from this
 * component's own fields. The three senders resolve the target at the moment of the call, so
 * changing it affects the next send.
 */
#include "page/Target_GenericFunc.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/NamedCalls.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

namespace {
// An unset target becomes a null object here, which leaves the reporting to Send.
engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& target) {
    engine::Transform* transform = target.Get();
    return transform ? transform->gameObject() : nullptr;
}
}  // namespace

void Target_GenericFunc::Trigger(const std::string& method) { engine::NamedCalls::Send(ObjectOf(target), method); }

// Time is read when the call is made, so it must be set beforehand.
void Target_GenericFunc::Trigger_WithDuration(const std::string& method) {
    engine::NamedCalls::Send(ObjectOf(target), method, engine::CallArgument(Time));
}

void Target_GenericFunc::Trigger_WithBool(const std::string& method) {
    engine::NamedCalls::Send(ObjectOf(target), method, engine::CallArgument(isTrue));
}

void Target_GenericFunc::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Time", Time);
    visitor.Field("isTrue", isTrue);
    visitor.Field("Event", Event);
    visitor.Field("target", target);
}

void Target_GenericFunc::RegisterMethods() {
    using engine::MethodRegistry;
    using Self = Target_GenericFunc;
    // Trigger is overloaded, so the cast selects the version taking a name; the plain Trigger() is
    // not registered. The static local makes registration run once.
    static const bool registered =
        MethodRegistry::Register<Self>("SetTarget", &Self::SetTarget) &&
        MethodRegistry::Register<Self>("Trigger", static_cast<void (Self::*)(const std::string&)>(&Self::Trigger)) &&
        MethodRegistry::Register<Self>("Trigger_WithDuration", &Self::Trigger_WithDuration) &&
        MethodRegistry::Register<Self>("Trigger_WithBool", &Self::Trigger_WithBool);
    (void)registered;
}
