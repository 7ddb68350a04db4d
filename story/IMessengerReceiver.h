#pragma once
// IMessengerReceiver: a channel endpoint that GlobalMessenger::CreateMaster can make: it names its kind and
// takes its channel before it starts listening.
#include <string>

class IMessengerReceiver {
public:
    virtual ~IMessengerReceiver() = default;
    virtual std::string GetMessengerName() = 0;
    virtual void SetMessengerChannel(const std::string& channel) = 0;
};
