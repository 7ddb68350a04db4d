/*
 * Sends a named call through NamedCalls and returns the number of components its report counts as
 * called.
 */
#include "story/GenericFuncCall.h"

#include "platform/engine/Debug.h"
#include "platform/engine/NamedCalls.h"

int GenericFuncCall::BroadcastMessageExt(const std::string& methodName, engine::Component* value) {
    // A null value becomes an empty argument, so the operation is called with none rather than
    // with a null object.
    const engine::CallArgument argument =
        value ? engine::CallArgument(static_cast<engine::Object*>(value)) : engine::CallArgument();
    const engine::SendReport report =
        engine::NamedCalls::Send(gameObject(), methodName, argument, engine::SendScope::WithDescendants,
                                 IncludeInactive, engine::Receiver::Optional);
    if (value) engine::Debug::Log("not null");
    return report.called;
}
