#pragma once
// KeyController: the key of the lock-and-key screen, dragged by the child onto the padlock.
//
// - A press on the key (its collider holds the pointer's world point, or it has no collider) starts the
//   drag with the pick sound; a press elsewhere does nothing. While dragging, the key follows the finger
//   (x within -14 ... 11, y within -6 ... 4.5) by clamp(60 x frame time, 0, 1) of the remaining way.
// - When its trigger meets the collider tagged "Lock" the input stops and the key goes in, turns, and the
//   padlock opens (the unlocking animation); when that animation completes the sticker is won.
// - Hidden with the screen, it goes back where it first stood, ready again, and the padlock rests (the idle
//   animation once at four times normal speed).
// - While it lives it asks 2D queries to report trigger colliders, and it switches multi-touch off.
// Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/physics/TriggerQueryRequest.h"
#include "platform/physics/TriggerReceiver2D.h"
#include "platform/store/Math.h"

namespace engine {
class Camera;
class Collider2D;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class KeyController : public engine::ScriptBehaviour, public engine::TriggerReceiver2D {
public:
    static constexpr float kFollowRate = 60.0f;
    static constexpr float kMinX = -14.0f, kMaxX = 11.0f, kMinY = -6.0f, kMaxY = 4.5f;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> keyLock;
    engine::Ref<engine::SkeletonAnimation> gameLock;
    std::string lockUnlockingSpine;
    std::string lockIdleSpine;
    engine::Vector3 offset;
    engine::Vector3 initialPosition{-1.0f, -1.0f, -1.0f};
    bool canInteract = true;
    bool isObject = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void HandleMouseInput();
    engine::Vector3 PointerWorld() const;
    void OnKeyInLock();
    void StopLockUnlockingSpine();

    engine::TriggerQueryRequest triggerQueries_;
    bool opening_ = false;
};

}  // namespace ZQD::NamesOfAllah
