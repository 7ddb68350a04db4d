/*
 * Stores one bool and announces each write as a bool and as an int, so that listeners of either
 * type can follow it.
 */
#include "page/ConditionTrueFalse.h"

#include "platform/engine/MethodRegistry.h"

void ConditionTrueFalse::SetIsOn(bool value) {
    // A listener of the first event may destroy this component; self tells whether the second list
    // still exists.
    const engine::Ref<ConditionTrueFalse> self(this);
    // Stored before the events, so a listener that calls IsOn or GetState already sees the new
    // value.
    isOn = value;
    OnConditionChangedBool.Invoke(value);
    if (self) OnConditionChangedFloat.Invoke(value ? 1 : 0);
}

void ConditionTrueFalse::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("isOn", isOn);
    visitor.Field("OnConditionChangedBool", OnConditionChangedBool);
    visitor.Field("OnConditionChangedFloat", OnConditionChangedFloat);
}

void ConditionTrueFalse::RegisterMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<ConditionTrueFalse>("SetState", &ConditionTrueFalse::SetState) &&
        MethodRegistry::Register<ConditionTrueFalse>("SetState_True", &ConditionTrueFalse::SetState_True) &&
        MethodRegistry::Register<ConditionTrueFalse>("SetState_False", &ConditionTrueFalse::SetState_False);
    (void)registered;
}
