/*
 * Turns MessageState broadcasts into scene events by listening on the MessageBus from Start until
 * OnDestroy. Channel is read once, in Start, so it must be set before then; a later change does
 * not move the subscription.
 */
#include "story/GlobalMessenger_Receiver.h"

#include "platform/engine/Ref.h"

void GlobalMessenger_Receiver::Start() {
    const engine::Ref<GlobalMessenger_Receiver> self(this);
    token_ = engine::MessageBus::Listen(Channel, [self](MessageState state) {
        if (GlobalMessenger_Receiver* receiver = self.Get()) receiver->OnReceive(state);
    });
}

// The token is still 0 if the object goes before Start has run.
void GlobalMessenger_Receiver::OnDestroy() { engine::MessageBus::Unlisten(token_); }

void GlobalMessenger_Receiver::OnReceive(MessageState state) {
    // There is no default case, so a value outside these three raises nothing.
    switch (state) {
        case MessageState::Complete: Complete.Invoke(); break;
        case MessageState::Wrong: Wrong.Invoke(); break;
        case MessageState::OnStay: OnStay.Invoke(); break;
    }
}

void GlobalMessenger_Receiver::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Channel", Channel);
    visitor.Field("Complete", Complete);
    visitor.Field("Wrong", Wrong);
    visitor.Field("OnStay", OnStay);
}
