#pragma once
// Brenic::UpdateUserDataAction: a state-machine action that writes one backend user-data key of the
// signed-in player. Placed in documents as "Brenic.UpdateUserDataAction".
//
// - Fields: "key", "data" (text variables: the key and the value to write), "errorMessage" (text
//   variable), "successEvent", "failureEvent" (event names).
// - On entry it sends {key: data} with the client's current session. Success sends successEvent; an error
//   stores the backend's message in `errorMessage` and sends failureEvent, without logging. Nothing
//   retries. An answer that comes after the state was left (or the machine is gone) is dropped.
#include "platform/tasks/StateAction.h"

namespace Brenic {

class UpdateUserDataAction : public engine::StateAction {
public:
    static constexpr const char* kTypeName = "Brenic.UpdateUserDataAction";

    engine::StringVar key;
    engine::StringVar data;
    engine::StringVar errorMessage;
    engine::EventRef successEvent;
    engine::EventRef failureEvent;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnter() override;
};

}  // namespace Brenic
