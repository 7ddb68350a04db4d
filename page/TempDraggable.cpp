#include "page/TempDraggable.h"

#include <algorithm>

#include "framework/MPInput.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

void TempDraggable::Awake() {
    if (!instance) instance = engine::Ref<TempDraggable>(this);
}

void TempDraggable::FixedUpdate() {
    if (!dragging) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 pointer = MPInput::GetTouchLocation();
    const engine::Vector3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, zOffset});
    const float t = std::clamp(engine::Time::deltaTime() * movingSpeed, 0.0f, 1.0f);
    const engine::Vector3 position = transform()->position();
    transform()->SetPosition(position + (target - position) * t);
}

void TempDraggable::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("zOffset", zOffset);
    visitor.Field("movingSpeed", movingSpeed);
}
