#pragma once
// LocalIntegrate_Receiver: the parent end of a parent-child notification without the message bus:
// TriggerLocalChange(obj) raises OnChange(obj) for every LocalIntegrate_Listener below it.
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Transform.h"

class LocalIntegrate_Receiver : public engine::ScriptBehaviour {
public:
    LocalIntegrate_Receiver() { OptOutOfFrameCalls(); }

    engine::Event<engine::Transform*> OnChange;

    void TriggerLocalChange(engine::Transform* objTriggered) { OnChange.Invoke(objTriggered); }
};
