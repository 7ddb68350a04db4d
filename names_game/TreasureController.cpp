/*
 * Runs the closed box on one flag, canOpenTreasure: while it is true, a coroutine keeps starting
 * shakes and Update looks for a touch on the box. Such a touch goes to Tap, which clears the flag,
 * ends the tween and raises the static event that other code subscribes to.
 */
#include "names_game/TreasureController.h"

#include "framework/MPInput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace ZQD::NamesOfAllah {

void TreasureController::Start() {
    triggerQueries_.Acquire();
    StartCoroutine(PlayBoxVibrateAnim());
}

engine::Routine TreasureController::PlayBoxVibrateAnim() {
    // The flag is read once per round, so after a tap the coroutine wakes from its last wait and
    // ends without another shake.
    while (canOpenTreasure) {
        // Two loops of 0.3 s take 0.6 s, which leaves the box at rest for 0.9 s of each 1.5 s
        // round.
        engine::DOShakeRotation(transform(), kShakeSeconds, engine::Vector3{0, 0, kShakeDegrees}, kShakeVibrato,
                                kShakeRandomness, true)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(2, engine::LoopType::Yoyo);
        co_await engine::WaitForSeconds(kShakeEverySeconds);
    }
}

void TreasureController::Update() {
    if (!canOpenTreasure || !MPInput::GetTouchBegan()) return;
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    const engine::Vector3 world =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : engine::Vector3(screen.x, screen.y, 0.0f);
    // All colliders under the point are checked, so another one overlapping the box does not
    // swallow the tap.
    for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y}, engine::Physics2D::AllLayers))
        if (hit->gameObject() == gameObject()) {
            Tap();
            return;
        }
}

void TreasureController::Tap() {
    if (!canOpenTreasure) return;
    // Cleared before the event is raised, so a handler that leads back to Tap returns at the test
    // above.
    canOpenTreasure = false;
    // The shake has to end before the rotation is reset, or its next step would turn the box
    // again.
    engine::Tweens::Kill(transform());
    transform()->SetRotation(engine::Quaternion());
    OpenTreasure.Invoke();
}

void TreasureController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("canOpenTreasure", canOpenTreasure);
    visitor.Field("mainCamera", mainCamera);
}

}  // namespace ZQD::NamesOfAllah
