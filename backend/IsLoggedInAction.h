#pragma once
// IsLoggedInAction: a state-machine action that branches on the story menu's login state. Placed in
// documents as "IsLoggedInAction".
//
// - Fields: "yesEvent", "noEvent", "errorEvent" (event names).
// - On entry: no PlayFabManager in the loaded scenes sends errorEvent; otherwise yesEvent when an e-mail
//   account is signed in (PlayFabManager::IsUserLoggedIn) and noEvent when not (the anonymous device
//   login counts as no). Answers at once.
#include "platform/tasks/StateAction.h"

class IsLoggedInAction : public engine::StateAction {
public:
    static constexpr const char* kTypeName = "IsLoggedInAction";

    engine::EventRef yesEvent;
    engine::EventRef noEvent;
    engine::EventRef errorEvent;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnter() override;
};
