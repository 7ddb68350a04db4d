#pragma once
// SetTriggerParamOnClick: a pointer click on its object sets the trigger Param on the animator of the same
// object (taken when it wakes; without one, clicks do nothing).
#include "framework/AnimatorControllerTriggerParameter.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"

class SetTriggerParamOnClick : public engine::ScriptBehaviour, public engine::IPointerClickHandler {
public:
    SetTriggerParamOnClick() { OptOutOfFrameCalls(); }

    AnimatorControllerTriggerParameter Param;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override { animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

private:
    engine::Ref<engine::Animator> animator_;
};
