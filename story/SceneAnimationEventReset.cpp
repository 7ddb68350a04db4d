/*
 * Adds a reset countdown to each Invoke, kept in its own handle, so KillDelayManually stops the
 * event but not the reset.
 */
#include "story/SceneAnimationEventReset.h"

#include "platform/tasks/Tasks.h"

void SceneAnimationEventReset::Invoke() {
    const engine::Ref<SceneAnimationEventReset> self(this);
    // The base call must come first: with SelfInterrupt it kills every task on Channel, which
    // would include a reset scheduled before it.
    SceneAnimationEvent::Invoke();
    if (!self) return;
    engine::Tasks::Kill(pendingReset_);
    pendingReset_ = engine::Tasks::Delay(
        ResetDelay,
        [self] {
            if (SceneAnimationEventReset* holder = self.Get()) holder->ResetStateEvent.Invoke();
        },
        SelfInterrupt ? Channel : std::string(kDelayedEventTag));
}

void SceneAnimationEventReset::InvokeWithCooldown(float time) {
    // With ResetDelay 2 and time 3, the next cooldown call is accepted after 5 seconds.
    SceneAnimationEvent::InvokeWithCooldown(ResetDelay + time);
}

void SceneAnimationEventReset::Fields(engine::FieldVisitor& visitor) {
    SceneAnimationEvent::Fields(visitor);
    visitor.Field("ResetDelay", ResetDelay);
    visitor.Field("ResetStateEvent", ResetStateEvent);
}
