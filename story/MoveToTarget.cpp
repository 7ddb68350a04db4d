/*
 * Starts one tween towards a position read once at the call, so a target that moves later is not
 * followed.
 */
#include "story/MoveToTarget.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

void MoveToTarget::DOPlay() {
    engine::Transform* to = target.Get();
    if (!to) return;
    engine::DOMove(transform(), to->position(), duration, false)->SetEase(easeType);
}

void MoveToTarget::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("duration", duration);
    visitor.Field("easeType", easeType);
    visitor.Field("target", target);
}
