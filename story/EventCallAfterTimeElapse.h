#pragma once
// EventCallAfterTimeElapse: a frame-counted timer that raises Event once its target time has elapsed.
//
// - On its first frame the timer is stopped; AutoStart then starts it (ManuallyStart). The target is
//   TimeDelay, or a uniform draw between TimeMin and TimeMax with RandomTimeDelay, taken at every reset.
// - When it fires, AutoReset starts it over at once (OnInternalTimerReset); otherwise it waits for a reset.
// - ManuallyStartWithoutCallback only resets the count: a stopped timer stays stopped.
// - Counting holds while the object is inactive. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tasks/TaskHandle.h"

class EventCallAfterTimeElapse : public engine::ScriptBehaviour {
public:
    EventCallAfterTimeElapse() { OptOutOfFrameCalls(); }

    bool AutoStart = false;
    bool AutoReset = false;
    bool RandomTimeDelay = false;
    float TimeDelay = 0.0f;
    float TimeMin = 0.0f;
    float TimeMax = 0.0f;
    bool isTriggeredOnce = false;
    bool isDisabled = false;
    engine::CallList Event{this};
    engine::CallList OnInternalTimerReset{this};
    engine::CallList OnTimerStarted{this};
    engine::CallList OnTimerReset{this};
    engine::CallList OnTimerKilled{this};
    float t = 0.0f;
    float timer = 0.0f;

    void ResetProperties();
    void ManuallyStart();
    void ManuallyStartWithoutCallback() { ResetProperties(); }
    void ManuallyStop();
    void ManuallyReset();
    void Internal_Reset();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    // Runs the frame count while the timer is started and has not fired.
    void KeepCounting();

    engine::TaskHandle ticking_;
};
