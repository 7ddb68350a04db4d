/*
 * Each frame, takes the pressed pointer's screen position, converts it through the camera and
 * moves the object there. Without a camera or a press the frame ends early and the object keeps
 * its last position.
 */
#include "framework/FollowTouch.h"

#include <optional>

#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

void FollowTouch::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("renderingCamera", renderingCamera);
}

namespace {

// The primary pointer while it is pressed: the first finger on the screen, else the left mouse button.
std::optional<engine::Vector2> PressedPointer() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // A finger that has just lifted does not end the search: control falls through to the
        // mouse test below.
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            return touch.position;
    }
    if (engine::Input::GetMouseButton(0)) return engine::Input::mousePosition();
    return std::nullopt;
}

}  // namespace

void FollowTouch::Update() {
    engine::Camera* camera = renderingCamera.Get();
    if (!camera) return;
    const std::optional<engine::Vector2> pressed = PressedPointer();
    if (!pressed) return;
    const engine::Vector2 pointer = *pressed;
    transform()->SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f}));
    // SetPosition writes all three axes, so the depth is corrected afterwards: a local result of
    // (2, 3, -10) becomes (2, 3, -0.58).
    engine::Vector3 local = transform()->localPosition();
    local.z = kLocalZ;
    transform()->SetLocalPosition(local);
}
