/*
 * Adds up frame time in t until it reaches the target in timer, then raises Event. A reset zeroes
 * t, chooses the target afresh and clears the fired mark. One frame task does the counting and
 * ends once the timer is stopped or has fired; KeepCounting starts it only when it is needed.
 */
#include "story/EventCallAfterTimeElapse.h"

#include "platform/engine/Random.h"
#include "platform/tasks/Tasks.h"
#include "story/FrameTimer.h"

void EventCallAfterTimeElapse::Start() {
    isDisabled = true;
    if (AutoStart) ManuallyStart();
}

void EventCallAfterTimeElapse::ResetProperties() {
    t = 0.0f;
    isTriggeredOnce = false;
    timer = RandomTimeDelay ? engine::Random::Range(TimeMin, TimeMax) : TimeDelay;
    KeepCounting();
}

void EventCallAfterTimeElapse::ManuallyStart() {
    ResetProperties();
    isDisabled = false;
    // A stopped timer needs this second call: the one inside ResetProperties returned early
    // because isDisabled was still set.
    KeepCounting();
    OnTimerStarted.Invoke();
}

void EventCallAfterTimeElapse::ManuallyStop() {
    isDisabled = true;
    OnTimerKilled.Invoke();
}

void EventCallAfterTimeElapse::ManuallyReset() {
    ResetProperties();
    OnTimerReset.Invoke();
}

void EventCallAfterTimeElapse::Internal_Reset() {
    ResetProperties();
    OnInternalTimerReset.Invoke();
}

void EventCallAfterTimeElapse::KeepCounting() {
    if (isDisabled || isTriggeredOnce || engine::Tasks::IsRunning(ticking_)) return;
    const engine::Ref<EventCallAfterTimeElapse> self(this);
    ticking_ = FrameTimer::Start(this, [self](float deltaTime) {
        EventCallAfterTimeElapse* timer = self.Get();
        if (!timer || timer->isDisabled || timer->isTriggeredOnce) return false;
        timer->t += deltaTime;
        // Fires when t equals or passes the target, so a target of 0 fires on the first tick.
        if (timer->timer > timer->t) return true;
        timer->isTriggeredOnce = true;
        timer->Event.Invoke();
        if (self && timer->AutoReset) timer->Internal_Reset();
        // Read after the listeners ran: an automatic reset has cleared isTriggeredOnce, so the
        // same task goes on, while a stopped or destroyed timer ends it.
        return self && !timer->isDisabled && !timer->isTriggeredOnce;
    });
}

void EventCallAfterTimeElapse::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("AutoStart", AutoStart);
    visitor.Field("AutoReset", AutoReset);
    visitor.Field("RandomTimeDelay", RandomTimeDelay);
    visitor.Field("TimeDelay", TimeDelay);
    visitor.Field("TimeMin", TimeMin);
    visitor.Field("TimeMax", TimeMax);
    visitor.Field("Event", Event);
    visitor.Field("OnInternalTimerReset", OnInternalTimerReset);
    visitor.Field("OnTimerStarted", OnTimerStarted);
    visitor.Field("OnTimerReset", OnTimerReset);
    visitor.Field("OnTimerKilled", OnTimerKilled);
}
