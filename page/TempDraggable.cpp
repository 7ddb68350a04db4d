#include "page/TempDraggable.h"

#include <algorithm>

#include "framework/MPInput.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

void TempDraggable::Awake() {
    if (!instance) instance = engine::Ref<TempDraggable>(this);
}

bool TempDraggable::PointerTarget(engine::Vector3& target) const {
    const engine::Vector2 pointer = MPInput::GetTouchLocation();
    // A lens on a canvas follows the finger on the canvas's own plane, through the camera that canvas is
    // drawn with (none for a screen canvas): the main camera's world point is somewhere else entirely once
    // the magnifier draws the overlay's canvas through its own camera.
    auto* parent = transform()->parent() ? dynamic_cast<engine::RectTransform*>(transform()->parent()) : nullptr;
    if (engine::Canvas* canvas = parent ? GetComponentInParent<engine::Canvas>() : nullptr)
        return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(parent, pointer, canvas->eventCamera(),
                                                                                target);
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    target = camera->ScreenToWorldPoint({pointer.x, pointer.y, zOffset});
    return true;
}

void TempDraggable::FixedUpdate() {
    // The step that runs between the finger's lift and the pointer-up event has no finger to follow (its
    // location reads as the screen's corner): the lens stays where it was let go.
    if (!dragging || !MPInput::GetTouched()) return;
    engine::Vector3 target;
    if (!PointerTarget(target)) return;
    const float t = std::clamp(engine::Time::deltaTime() * movingSpeed, 0.0f, 1.0f);
    const engine::Vector3 position = transform()->position();
    transform()->SetPosition(position + (target - position) * t);
}

void TempDraggable::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("zOffset", zOffset);
    visitor.Field("movingSpeed", movingSpeed);
}
