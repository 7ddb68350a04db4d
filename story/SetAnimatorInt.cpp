/*
 * Caches the animator and the parameter hash on waking, so later calls write the integer without
 * hashing the name again.
 */
#include "story/SetAnimatorInt.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"

void SetAnimatorInt::Awake() {
    anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    // Changing ParamName after this point does not affect SetValue.
    paramHash = engine::Animator::StringToHash(ParamName);
}

void SetAnimatorInt::SetValue(int x) {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(paramHash, x);
}

void SetAnimatorInt::Fields(engine::FieldVisitor& visitor) { visitor.Field("ParamName", ParamName); }
