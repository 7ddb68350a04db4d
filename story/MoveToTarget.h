#pragma once
// MoveToTarget: DOPlay tweens its object's world position to target's world position as it is at the call,
// over duration seconds with easeType. Without a target nothing moves. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/tween/Easing.h"

namespace engine {
class Transform;
}

class MoveToTarget : public engine::ScriptBehaviour {
public:
    MoveToTarget() { OptOutOfFrameCalls(); }

    float duration = 1.0f;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::Ref<engine::Transform> target;

    void DOPlay();

    void Fields(engine::FieldVisitor& visitor) override;
};
