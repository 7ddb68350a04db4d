#pragma once
// PeriodicallyEventCall: raises Events again and again, TimeDelay apart (or a uniform draw between TimeMin and
// TimeMax with RandomTimeDelay, drawn anew for every wait), from Invoke until it is killed.
//
// - Invoke starts one loop: it kills whatever this object's periodic layer (ObjectTaskLayer) runs first, so
//   a second Invoke replaces the loop instead of adding one. TriggerEventOnInvoke raises Events at once.
// - A wait of 0 or less ends the loop. AutoKill ends it after KillDelay, without OnPeriodicallyEventEnded;
//   KillManually ends it and raises OnPeriodicallyEventEnded.
// - Step changes do not stop it; destroying the component does. Listener errors are logged and the loop
//   goes on. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class PeriodicallyEventCall : public engine::ScriptBehaviour {
public:
    PeriodicallyEventCall() { OptOutOfFrameCalls(); }

    bool RandomTimeDelay = false;
    float TimeDelay = 0.0f;
    float TimeMin = 0.0f;
    float TimeMax = 0.0f;
    bool AutoKill = false;
    float KillDelay = 0.0f;
    bool TriggerEventOnInvoke = false;
    engine::CallList Events{this};
    engine::CallList OnPeriodicallyEventStarted{this};
    engine::CallList OnEachEventDelayStarted{this};
    engine::CallList OnPeriodicallyEventEnded{this};
    bool isActive = false;

    void Invoke();
    void KillManually();

    void Fields(engine::FieldVisitor& visitor) override;

    int Layer() const;

protected:
    void OnDestroy() override;
};
