/*
 * Rewrites its own position from Target's in Update; with Target unset or gone, it stays put.
 */
#include "page/FollowTarget.h"

#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"

void FollowTarget::Update() {
    if (Target) transform()->SetPosition(Target->position());
}

void FollowTarget::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("Target", Target);
}
