#include "story/GlobalMessenger_Broadcast.h"

#include "platform/engine/RefField.h"
#include "platform/tasks/MessageBus.h"

void GlobalMessenger_Broadcast::Send(MessageState state) { engine::MessageBus::Broadcast(Channel, state); }

void GlobalMessenger_Broadcast::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Channel", Channel);
}
