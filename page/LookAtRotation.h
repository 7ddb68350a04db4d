#pragma once
// LookAtRotation: turns a 2D object to face the pointer continuously (LookAtMouse) or another object once
// (LookAtObject2D, which stops the following), and back to its starting rotation (ResetRotation).
//
// Facing a point turns the object about z only, so that its local up axis points at the point: a point straight
// above gives 0 degrees, straight to the right -90. The pointer is taken through the story scene's camera (the
// StoryStepMaster on this object or above it), at depth 30. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class LookAtRotation : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::Transform> objToLook;
    bool LookAtMouse = false;

    void SetLookAtMouse(bool isTrue) { LookAtMouse = isTrue; }
    void LookAtObject2D() { LookAtObject2D(objToLook.Get()); }
    void LookAtObject2D(engine::Transform* target);
    void ResetRotation();
    void SetObjToLook(engine::Transform* target) { objToLook = engine::Ref<engine::Transform>(target); }

    // The world rotation that makes an object at `from` face `to` with its up axis.
    static engine::Quaternion Facing(engine::Vector3 from, engine::Vector3 to);

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> cam;
    engine::Quaternion originalRotation;
};
