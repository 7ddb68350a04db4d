/*
 * Each call fires the same trigger whichever way the flag turns, and the flag flips even when the
 * object has no animator.
 */
#include "story/AnimationBlendToggle.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

void AnimationBlendToggle::Awake() { anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

void AnimationBlendToggle::ToggleBool() {
    toggle = !toggle;
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(Parameter);
}

void AnimationBlendToggle::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("Parameter", Parameter);
    visitor.Field("toggle", toggle);
}
