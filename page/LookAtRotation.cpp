/*
 * Turns an object about z towards a point, either each frame towards the pointer or once towards a
 * target. Both ways compute the angle with Facing and write the world rotation. Awake must run
 * first, since it supplies the camera that Update needs and the rotation that ResetRotation
 * restores.
 */
#include "page/LookAtRotation.h"

#include <cmath>
#include <numbers>

#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "story/StoryStepMaster.h"

engine::Quaternion LookAtRotation::Facing(engine::Vector3 from, engine::Vector3 to) {
    // The angle is measured from the x axis, so 90 is taken off to aim the up axis: from (0, 0) to
    // (1, 1) gives 45 - 90 = -45 degrees. Two equal points give atan2(0, 0) = 0, hence -90.
    const float degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
    return engine::Quaternion::Euler(0, 0, degrees - 90.0f);
}

void LookAtRotation::Awake() {
    if (auto* master = GetComponentInParent<StoryStepMaster>(true)) cam = engine::Ref<engine::Camera>(master->Cam());
    originalRotation = transform()->rotation();
}

void LookAtRotation::Update() {
    if (!LookAtMouse || !cam) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Vector3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 30.0f});
    transform()->SetRotation(Facing(transform()->position(), world));
}

void LookAtRotation::LookAtObject2D(engine::Transform* target) {
    // Following stops even when target is null; the object then keeps its present rotation.
    LookAtMouse = false;
    if (target) transform()->SetRotation(Facing(transform()->position(), target->position()));
}

// LookAtMouse is left as it is, so while following is on the next Update turns the object again.
void LookAtRotation::ResetRotation() { transform()->SetRotation(originalRotation); }

void LookAtRotation::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("objToLook", objToLook);
    visitor.Field("LookAtMouse", LookAtMouse);
}

void LookAtRotation::RegisterMethods() {
    using engine::MethodRegistry;
    using T = LookAtRotation;
    static const bool registered =
        MethodRegistry::Register<T>("SetLookAtMouse", &T::SetLookAtMouse) &&
        MethodRegistry::Register<T>("LookAtObject2D", static_cast<void (T::*)()>(&T::LookAtObject2D)) &&
        MethodRegistry::Register<T>("ResetRotation", &T::ResetRotation) &&
        MethodRegistry::Register<T>("SetObjToLook", &T::SetObjToLook);
    (void)registered;
}
