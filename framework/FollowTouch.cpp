#include "framework/FollowTouch.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

void FollowTouch::Fields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::Fields(visitor);
    visitor.Field("renderingCamera", renderingCamera);
}

void FollowTouch::Update() {
    engine::Camera* camera = renderingCamera.Get();
    if (!camera || !engine::Input::GetMouseButton(0)) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    transform()->SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}));
    engine::Vector3 local = transform()->localPosition();
    local.z = kLocalZ;
    transform()->SetLocalPosition(local);
}
