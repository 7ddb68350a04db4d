#include "story/GlobalMessenger_Broadcast.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/tasks/MessageBus.h"

// Scenes wire a MessengerEvent (or any event, with a fixed "enum" argument) to Send.
static const bool registered =
    engine::MethodRegistry::Register<GlobalMessenger_Broadcast>("Send", &GlobalMessenger_Broadcast::Send);

void GlobalMessenger_Broadcast::Send(MessageState state) { engine::MessageBus::Broadcast(Channel, state); }

void GlobalMessenger_Broadcast::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Channel", Channel);
}
