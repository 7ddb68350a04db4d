#pragma once
// NearestObject: follows which of several targets lies nearest to its object, every frame.
//
// - GetClosestObj(): the target whose world position is nearest to the own (straight-line distance in 3D;
//   on a tie the earlier target wins; targets that are gone are passed over; none when no target is left).
//   When that differs from currentNearestObj, it becomes currentNearestObj and OnObjectChange is raised with
//   it, so a change is reported once, whether a frame or a scene event found it first.
// - Main thread only.
#include <vector>

#include "platform/engine/CallList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class Transform;
}

class NearestObject : public engine::ScriptBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> targetObjects;
    engine::Ref<engine::Transform> currentNearestObj;
    engine::CallListOf<engine::Transform*> OnObjectChange{this};

    engine::Transform* GetClosestObj();

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Update() override;
};
