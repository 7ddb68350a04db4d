#pragma once
// LocalIntegrate_Listener: a child end of LocalIntegrate_Receiver (the nearest one on its object or above).
// Trigger() tells every listener of that receiver, this one included (each raises OnLocalChange), then
// raises this one's LocalTrigger. Listens from waking until destroyed. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "story/LocalIntegrate_Receiver.h"

class LocalIntegrate_Listener : public engine::ScriptBehaviour {
public:
    LocalIntegrate_Listener() { OptOutOfFrameCalls(); }

    engine::Ref<LocalIntegrate_Receiver> parentReceiver;
    engine::CallList LocalTrigger{this};
    engine::CallList OnLocalChange{this};

    void Trigger();
    void LocalChange(engine::Transform* objTriggered);
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
