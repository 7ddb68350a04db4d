/*
 * Sends one request on entry and turns its reply into a variable write followed by an event. Both
 * reply handlers first check that the entry is still current, and only then touch the action's
 * members.
 */
#include "backend/GetUserDataAction.h"

#include <string>

#include "backend/BackendClient.h"
#include "platform/engine/Debug.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/services/BackendError.h"

namespace Brenic {

void GetUserDataAction::Fields(engine::FieldVisitor& v) {
    v.Field("key", key);
    v.Field("data", data);
    v.Field("errorMessage", errorMessage);
    v.Field("successEvent", successEvent.name);
    v.Field("failureEvent", failureEvent.name);
}

void GetUserDataAction::OnEnter() {
    // Read once and captured, so the reply is searched for the key that was requested even if the
    // variable changes meanwhile.
    const std::string asked = Read(key);
    engine::GetUserDataRequest request;
    request.keys = {asked};
    // Actions live as long as their machine; the reply tells whether this entry still stands, and only
    // then is `this` used.
    const engine::StateActionReply reply = Reply();
    BackendClient::Get().GetUserData(
        request,
        [this, reply, asked](const engine::GetUserDataResult& result) {
            if (!reply.IsCurrent()) return;
            // Written before the event is sent, so whatever the event triggers already finds the
            // new value.
            if (auto found = result.data.find(asked); found != result.data.end()) Write(data, found->second.value);
            reply.SendEvent(successEvent);
        },
        [this, reply](const engine::BackendError& error) {
            if (!reply.IsCurrent()) return;
            engine::Debug::LogError(error.errorMessage);
            Write(errorMessage, error.errorMessage);
            reply.SendEvent(failureEvent);
        });
}

}  // namespace Brenic
