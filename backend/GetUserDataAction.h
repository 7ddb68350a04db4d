#pragma once
// Brenic::GetUserDataAction: a state-machine action that reads one backend user-data key of the signed-in
// player. Placed in documents as "Brenic.GetUserDataAction".
//
// - Fields: "key" (text variable, the key to read), "data" (text variable that receives the value),
//   "errorMessage" (text variable), "successEvent", "failureEvent" (event names).
// - On entry it asks the backend with the client's current session. An answer holding the key stores the
//   value in `data`; an answer without it leaves `data` as it was; both send successEvent. An error logs
//   the backend's message, stores it in `errorMessage` and sends failureEvent. Nothing retries.
// - An answer that comes after the state was left (or the machine is gone) is dropped.
#include "platform/tasks/StateAction.h"

namespace Brenic {

class GetUserDataAction : public engine::StateAction {
public:
    static constexpr const char* kTypeName = "Brenic.GetUserDataAction";

    engine::StringVar key;
    engine::StringVar data;
    engine::StringVar errorMessage;
    engine::EventRef successEvent;
    engine::EventRef failureEvent;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnter() override;
};

}  // namespace Brenic
