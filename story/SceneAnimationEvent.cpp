/*
 * Funnels the ways of invoking a scene event into InvokeAfter, which drops the holder's own
 * waiting call and then either raises Events at once or hands a delayed raise to the task system.
 * pending_ keeps the handle of the latest delayed raise, and KillDelayManually and IsPending act
 * on that handle alone. Delayed callbacks look the holder up through a Ref when they run, because
 * it may be destroyed during the wait.
 */
#include "story/SceneAnimationEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/store/Math.h"
#include "platform/tasks/Tasks.h"
#include "story/EventsManager.h"

void SceneAnimationEvent::Invoke() { InvokeAfter(Delay); }

void SceneAnimationEvent::InvokeWithDelay(float delay) { InvokeAfter(delay); }

void SceneAnimationEvent::InvokeAfter(float delay) {
    // Returning before the kill means that a call on an inactive object leaves an earlier pending
    // invocation running.
    if (!gameObject()->activeInHierarchy()) return;
    engine::Tasks::Kill(pending_);
    const engine::Ref<SceneAnimationEvent> self(this);
    auto raise = [self] {
        if (SceneAnimationEvent* holder = self.Get()) holder->Events.Invoke();
    };
    if (SelfInterrupt) {
        engine::Tasks::KillByTag(Channel);
        pending_ = engine::Tasks::Delay(delay, raise, Channel, EventsManager::kEventChannelLayer);
        return;
    }
    if (engine::Mathf::Approximately(delay, 0.0f)) {
        // Nothing touches the holder after this call, since a listener may destroy it.
        Events.Invoke();
        return;
    }
    pending_ = engine::Tasks::Delay(delay, raise, Uninterruptible ? std::string() : std::string(kDelayedEventTag));
}

void SceneAnimationEvent::InvokeWithCooldown(float time) {
    if (!isAllowToInvoke) return;
    const engine::Ref<SceneAnimationEvent> self(this);
    Invoke();
    if (!self) return;  // the event destroyed its own holder
    // The cooldown runs from the call, not from the raise: with Delay 2 and time 3, Events is
    // raised at 2 seconds and the next call is accepted at 3.
    isAllowToInvoke = false;
    engine::Tasks::Delay(time, [self] {
        if (SceneAnimationEvent* holder = self.Get()) holder->isAllowToInvoke = true;
    });
}

void SceneAnimationEvent::KillDelayManually() { engine::Tasks::Kill(pending_); }

bool SceneAnimationEvent::IsPending() const { return engine::Tasks::IsRunning(pending_); }

void SceneAnimationEvent::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Delay", Delay);
    visitor.Field("Uninterruptible", Uninterruptible);
    visitor.Field("SelfInterrupt", SelfInterrupt);
    visitor.Field("Channel", Channel);
    visitor.Field("Events", Events);
}

void SceneAnimationEvent::RegisterMethods() {
    using engine::MethodRegistry;
    // The static local makes registration run once, however often the method is called.
    static const bool registered =
        MethodRegistry::Register<SceneAnimationEvent>(
            "Invoke", static_cast<void (SceneAnimationEvent::*)()>(&SceneAnimationEvent::Invoke)) &&
        MethodRegistry::Register<SceneAnimationEvent>("InvokeWithDelay", &SceneAnimationEvent::InvokeWithDelay) &&
        MethodRegistry::Register<SceneAnimationEvent>("InvokeWithCooldown", &SceneAnimationEvent::InvokeWithCooldown) &&
        MethodRegistry::Register<SceneAnimationEvent>("KillDelayManually", &SceneAnimationEvent::KillDelayManually);
    (void)registered;
}
