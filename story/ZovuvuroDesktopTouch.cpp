/*
 * Polls the pointer against the object's 2-D colliders and turns a hit into a state machine event,
 * using the machine that Start looked up.
 */
#include "story/ZovuvuroDesktopTouch.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/tasks/StateMachine.h"

void ZovuvuroDesktopTouch::Start() { fsm = engine::Ref<engine::StateMachine>(GetComponent<engine::StateMachine>()); }

void ZovuvuroDesktopTouch::Update() {
    engine::StateMachine* machine = fsm.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!machine || !camera) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
    for (engine::Collider2D* collider : GetComponents<engine::Collider2D>())
        if (collider->isActiveAndEnabled() && collider->OverlapPoint({world.x, world.y})) {
            machine->SendEvent(kHoldingEvent);
            // Leaving at the first hit limits it to one event a frame, even when several colliders
            // lie under the pointer.
            return;
        }
}
