/*
 * Runs a repeating event as a coroutine on a task layer asked for by game object. Invoke clears
 * that layer, then puts the optional kill timer and the loop on it, so one KillLayer ends both.
 * The coroutines hold a Ref to the component and look it up again after each wait, because it may
 * be destroyed meanwhile.
 */
#include "story/PeriodicallyEventCall.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tasks/Tasks.h"
#include "story/ObjectTaskLayer.h"

namespace {

engine::TaskRoutine CallPeriodically(engine::Ref<PeriodicallyEventCall> owner) {
    if (PeriodicallyEventCall* periodic = owner.Get(); periodic && periodic->TriggerEventOnInvoke)
        periodic->Events.Invoke();
    while (true) {
        PeriodicallyEventCall* periodic = owner.Get();
        // isActive is read only before a wait. Clearing the flag alone during a wait still lets
        // that wait's Events through; KillManually stops them by killing the layer.
        if (!periodic || !periodic->isActive) co_return;
        const float wait = periodic->RandomTimeDelay ? engine::Random::Range(periodic->TimeMin, periodic->TimeMax)
                                                     : periodic->TimeDelay;
        // With the default TimeDelay of 0 the loop ends here in its first round, so Events is
        // raised once with TriggerEventOnInvoke and otherwise not at all.
        if (wait <= 0.0f) co_return;
        periodic->OnEachEventDelayStarted.Invoke();
        co_await engine::Tasks::WaitSeconds(wait);
        periodic = owner.Get();
        if (!periodic) co_return;
        periodic->Events.Invoke();
    }
}

// The layer is passed in as a number, so the kill needs no living component.
engine::TaskRoutine KillIt(engine::Ref<PeriodicallyEventCall> owner, float seconds, int layer) {
    co_await engine::Tasks::WaitSeconds(seconds);
    engine::Tasks::KillLayer(layer);  // this task too: nothing awaits after this
    if (PeriodicallyEventCall* periodic = owner.Get()) periodic->isActive = false;
}

}  // namespace

int PeriodicallyEventCall::Layer() const { return ObjectTaskLayer::For(gameObject(), ObjectTaskLayer::Use::Periodic); }

void PeriodicallyEventCall::Invoke() {
    const engine::Ref<PeriodicallyEventCall> self(this);
    isActive = true;
    OnPeriodicallyEventStarted.Invoke();
    // A listener of the start event may have destroyed this component, and Layer() below needs its
    // game object.
    if (!self) return;
    engine::Tasks::KillLayer(Layer());
    if (AutoKill) engine::Tasks::Run(KillIt(self, KillDelay, Layer()), {}, Layer());
    engine::Tasks::Run(CallPeriodically(self), {}, Layer());
}

void PeriodicallyEventCall::KillManually() {
    engine::Tasks::KillLayer(Layer());
    isActive = false;
    // Raised last, so a listener that calls Invoke starts a loop that the kill above no longer
    // reaches.
    OnPeriodicallyEventEnded.Invoke();
}

void PeriodicallyEventCall::OnDestroy() { engine::Tasks::KillLayer(Layer()); }

void PeriodicallyEventCall::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("RandomTimeDelay", RandomTimeDelay);
    visitor.Field("TimeDelay", TimeDelay);
    visitor.Field("TimeMin", TimeMin);
    visitor.Field("TimeMax", TimeMax);
    visitor.Field("AutoKill", AutoKill);
    visitor.Field("KillDelay", KillDelay);
    visitor.Field("TriggerEventOnInvoke", TriggerEventOnInvoke);
    visitor.Field("Events", Events);
    visitor.Field("OnPeriodicallyEventStarted", OnPeriodicallyEventStarted);
    visitor.Field("OnEachEventDelayStarted", OnEachEventDelayStarted);
    visitor.Field("OnPeriodicallyEventEnded", OnPeriodicallyEventEnded);
}
