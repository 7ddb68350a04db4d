#pragma once
// EventAfterDelay: raises eventToCall once, `delay` seconds of frames after Invoke; a second Invoke restarts
// the countdown. The countdown holds still while the object is inactive. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"

class EventAfterDelay : public engine::ScriptBehaviour {
public:
    EventAfterDelay() { OptOutOfFrameCalls(); }

    float delay = 1.0f;
    engine::CallList eventToCall{this};
    bool isInvoking = false;
    float timer = 0.0f;

    void Invoke();

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::TaskHandle ticking_;
};
