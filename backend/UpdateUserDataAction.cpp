/*
 * Reads the key and value variables when its state is entered, sends them as a one-entry update,
 * and turns the answer into one of two state-machine events.
 */
#include "backend/UpdateUserDataAction.h"

#include "backend/BackendClient.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/services/BackendError.h"

namespace Brenic {

void UpdateUserDataAction::Fields(engine::FieldVisitor& v) {
    v.Field("key", key);
    v.Field("data", data);
    v.Field("errorMessage", errorMessage);
    v.Field("successEvent", successEvent.name);
    v.Field("failureEvent", failureEvent.name);
}

void UpdateUserDataAction::OnEnter() {
    engine::UpdateUserDataRequest request;
    request.data[Read(key)] = Read(data);
    // `this` is used only while the reply says this state entry still stands (the machine owns the action).
    const engine::StateActionReply reply = Reply();
    // The success callback holds its own copy of the event and the reply, so it needs nothing from
    // the action itself.
    BackendClient::Get().UpdateUserData(
        request,
        [reply, success = successEvent](const engine::UpdateUserDataResult&) {
            if (reply.IsCurrent()) reply.SendEvent(success);
        },
        [this, reply](const engine::BackendError& error) {
            // This test must stay first: Write and failureEvent both go through `this`.
            if (!reply.IsCurrent()) return;
            Write(errorMessage, error.errorMessage);
            reply.SendEvent(failureEvent);
        });
}

}  // namespace Brenic
