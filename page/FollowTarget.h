#pragma once
// FollowTarget: keeps its object on Target's world position, every frame. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class FollowTarget : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::Transform> Target;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;
};
