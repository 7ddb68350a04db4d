/*
 * Sends a call by name in two passes. Collect first gathers the target's components as Refs, then
 * Send asks MethodRegistry about each one and calls those that have the name, counting successes
 * and failures. The EngineMessages functions go through the same Send, limited to the object
 * itself, and differ in whether an answer is required.
 */
#include "platform/engine/NamedCalls.h"

#include <vector>

#include <fmt/format.h>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// Appends go's own components before descending. An inactive child cuts off its whole subtree,
// even grandchildren whose own flag is on, because activeSelf is tested before the walk goes
// deeper; isRoot exempts the object sent to.
void Collect(GameObject* go, bool descendants, bool includeInactive, bool isRoot, std::vector<Ref<Component>>& out) {
    if (!isRoot && !includeInactive && !go->activeSelf()) return;
    for (Component* component : go->Components()) out.emplace_back(component);
    if (!descendants) return;
    Transform* transform = go->transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        if (Transform* child = transform->GetChild(i)) Collect(child->gameObject(), true, includeInactive, false, out);
    }
}

}  // namespace

SendReport NamedCalls::Send(GameObject* target, std::string_view name, const CallArgument& argument, SendScope scope,
                            bool includeInactive, Receiver receiver) {
    SendReport report;
    if (!target || !target->IsAlive()) {
        Debug::LogError(fmt::format("NamedCalls: '{}' was sent to an object that is gone", name));
        return report;
    }
    const std::string path = target->Path();
    // Taken first: a call may add or destroy components; a destroyed one reads absent and is skipped.
    std::vector<Ref<Component>> components;
    Collect(target, scope == SendScope::WithDescendants, includeInactive, true, components);
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        // Call returns an error for a name the component lacks, so without the Has test every
        // component that doesn't answer would be counted and logged as a failure.
        if (!component || !MethodRegistry::Has(component, name)) continue;
        if (Status called = MethodRegistry::Call(component, name, argument); called.ok()) {
            ++report.called;
        } else {
            ++report.failed;
            Debug::LogError(fmt::format("NamedCalls: '{}' on {} ({}) failed: {}", name, component->gameObject()->Path(),
                                        MethodRegistry::TypeName(component), called.error()));
        }
    }
    // A failed call still counts as an answer: with called 0 and failed 1 nothing more is logged
    // here.
    if (report.called == 0 && report.failed == 0 && receiver == Receiver::Required)
        Debug::LogError(fmt::format("NamedCalls: no component of {} answers '{}'", path, name));
    return report;
}

// Matches the whole name, case included. The result points into the static table, so callers may
// keep it.
const EngineMessage* EngineMessages::Find(std::string_view name) {
    for (const EngineMessage& message : kFixed)
        if (message.name == name) return &message;
    return nullptr;
}

SendReport EngineMessages::SendTo(GameObject* target, const EngineMessage& message, const CallArgument& argument) {
    return NamedCalls::Send(target, message.name, argument, SendScope::ObjectOnly, false, message.receiver);
}

SendReport EngineMessages::SendTargetMessage(GameObject* target, std::string_view name, const CallArgument& argument) {
    return NamedCalls::Send(target, name, argument, SendScope::ObjectOnly, false, Receiver::Required);
}

}  // namespace engine
