#pragma once
// GlobalMessenger_Receiver: from its first frame until destroyed, raises Complete, Wrong or OnStay for each
// MessageState broadcast on Channel.
#include <string>

#include "page/MessageState.h"
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/MessageBus.h"

class GlobalMessenger_Receiver : public engine::ScriptBehaviour {
public:
    GlobalMessenger_Receiver() { OptOutOfFrameCalls(); }

    std::string Channel;
    engine::CallList Complete{this};
    engine::CallList Wrong{this};
    engine::CallList OnStay{this};

    void OnReceive(MessageState state);
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::MessageBus::Token token_ = 0;
};
