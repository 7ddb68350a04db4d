/*
 * While a touch is held, turns its screen position into a world point each frame and logs when the
 * collider found there carries the obstacle tag; it changes no game state.
 */
#include "names_game/ColliderDetection.h"

#include "framework/MPInput.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace ZQD::NamesOfAllah {

void ColliderDetection::Update() {
    if (!MPInput::GetTouched()) return;
    // A camera set in the scene wins over the main one; with neither, the frame is skipped.
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!camera) return;
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // One collider comes back and the tag is tested on that one alone, so layerMask decides which
    // colliders compete.
    engine::Collider2D* found = engine::Physics2D::OverlapCircle({world.x, world.y}, circleRadius, layerMask);
    if (found && found->CompareTag("Obstracle")) engine::Debug::Log("Obstracle");
}

void ColliderDetection::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("circleRadius", circleRadius);
    visitor.Field("layerMask", layerMask);
}

}  // namespace ZQD::NamesOfAllah
