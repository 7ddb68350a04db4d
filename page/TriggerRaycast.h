#pragma once
// TriggerRaycast: a fan of 2D rays that fires once when it meets a listed part.
//
// - Every frame while armed (isDisable false) it casts totalRay rays of rayLength towards the transform's
//   left (-right), from origins spread evenly over rayBaseWidth along its up direction, centred on its
//   position (one ray: from the centre; none with totalRay 0).
// - The first ray whose hit carries a TriggerableObject on a listed Target object logs the object's name,
//   calls that object's TriggerEnter(this transform, this), runs the zone's effects with Enter and disarms
//   the fan until EnabledManually.
// - A listed object without an ITriggerComponent is a scene error: it is logged once when the fan starts and
//   skipped.
// Main thread only.
#include <vector>

#include "page/TriggerZoneBase.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {
class GameObject;
}

class TriggerRaycast : public TriggerZoneBase {
public:
    float rayLength = 1.0f;
    float rayBaseWidth = 1.0f;
    int totalRay = 1;
    bool isDisable = false;
    std::vector<engine::Ref<engine::GameObject>> Target;

    void DisabledManually() { isDisable = true; }
    void EnabledManually() { isDisable = false; }
    // Where this frame's rays start, in casting order.
    std::vector<engine::Vector2> RayOrigins() const;

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Start() override;
    void Update() override;
};
