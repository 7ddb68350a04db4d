#pragma once
// SceneAnimationEventReset: a SceneAnimationEvent that also puts back what it started: every Invoke
// schedules ResetStateEvent ResetDelay seconds later, restarting that countdown.
//
// - The reset is scheduled even when the object is inactive (the event itself is not raised then).
// - The reset task is tagged Channel when SelfInterrupt is set (so the channel's next holder cancels it),
//   else "DelayedTriggerEvent" (step changes cancel it).
// - InvokeWithCooldown(t) holds the cooldown for ResetDelay + t, so a new round never starts before the
//   reset of the last one.
// - Main thread only.
#include "platform/engine/CallList.h"
#include "platform/tasks/TaskHandle.h"
#include "story/SceneAnimationEvent.h"

class SceneAnimationEventReset : public SceneAnimationEvent {
public:
    float ResetDelay = 0.0f;
    engine::CallList ResetStateEvent{this};

    void Invoke() override;
    void InvokeWithCooldown(float time) override;

    void Fields(engine::FieldVisitor& visitor) override;

private:
    engine::TaskHandle pendingReset_;
};
