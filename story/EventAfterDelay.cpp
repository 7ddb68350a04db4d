/*
 * Counts a delay down in one frame task. Invoke starts that task, or only rewinds the timer when
 * it is already running.
 */
#include "story/EventAfterDelay.h"

#include "platform/tasks/Tasks.h"
#include "story/FrameTimer.h"

void EventAfterDelay::Invoke() {
    timer = delay;
    isInvoking = true;
    if (engine::Tasks::IsRunning(ticking_)) return;
    // The task holds a Ref, so a tick after the component is gone ends the count instead of
    // touching it.
    const engine::Ref<EventAfterDelay> self(this);
    ticking_ = FrameTimer::Start(this, [self](float deltaTime) {
        EventAfterDelay* component = self.Get();
        if (!component || !component->isInvoking) return false;
        component->timer -= deltaTime;
        if (component->timer > 0.0f) return true;
        component->isInvoking = false;
        component->eventToCall.Invoke();
        return false;
    });
}

void EventAfterDelay::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("delay", delay);
    visitor.Field("eventToCall", eventToCall);
}
