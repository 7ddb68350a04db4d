/*
 * Caches the animator and the trigger's hash on waking, so firing it later needs no hashing of the
 * name.
 */
#include "story/SetAnimatorTrigger.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

void SetAnimatorTrigger::Awake() {
    anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    paramHash = engine::Animator::StringToHash(ParamName);
}

void SetAnimatorTrigger::SetTrigger() {
    // With no live animator the request is dropped, not kept for later.
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(paramHash);
}

void SetAnimatorTrigger::Fields(engine::FieldVisitor& visitor) { visitor.Field("ParamName", ParamName); }
