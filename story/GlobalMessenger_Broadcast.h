#pragma once
// GlobalMessenger_Broadcast: Send(state) broadcasts a MessageState on Channel (to GlobalMessenger_Receiver).
// Scenes reach Send by name, with the state as the event's value (a MessengerEvent) or a fixed "enum".
#include <string>

#include "page/MessageState.h"
#include "platform/engine/ScriptBehaviour.h"

class GlobalMessenger_Broadcast : public engine::ScriptBehaviour {
public:
    GlobalMessenger_Broadcast() { OptOutOfFrameCalls(); }

    std::string Channel;

    void Send(MessageState state);
    void Fields(engine::FieldVisitor& visitor) override;
};
