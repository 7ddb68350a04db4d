#pragma once
// ConditionTrueFalse: a switch that scene events set and conditions read. Every write of IsOn (also through the
// SetState operations) stores the value and raises OnConditionChangedBool(value), then OnConditionChangedFloat
// (1 for on, 0 for off), even when the value did not change. Main thread only.
#include "platform/engine/CallList.h"
#include "platform/engine/ScriptBehaviour.h"

class ConditionTrueFalse : public engine::ScriptBehaviour {
public:
    ConditionTrueFalse() { OptOutOfFrameCalls(); }

    bool isOn = false;
    engine::CallListOf<bool> OnConditionChangedBool{this};
    engine::CallListOf<int> OnConditionChangedFloat{this};

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetState(bool newValue) { SetIsOn(newValue); }
    bool GetState() const { return isOn; }
    void SetState_True() { SetIsOn(true); }
    void SetState_False() { SetIsOn(false); }

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();
};
