/*
 * Lets the player drag a key to its lock, then runs the opening as a chain of callbacks: contact,
 * the key's animation, the lock's animation, the sticker. canInteract ends dragging at the first
 * contact, and opening_ lets the chain finish once. Disabling the object resets both flags, the
 * key's position and its collider, so the same key serves the next visit. A link that is absent is
 * passed over, so the chain still reaches its end.
 */
#include "names_game/KeyController.h"

#include <algorithm>

#include "framework/MPInput.h"
#include "names_game/LockAndKeyAnimationController.h"
#include "names_game/LockAndKeyManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace ZQD::NamesOfAllah {

void KeyController::Start() {
    engine::Input::SetMultiTouchEnabled(false);
    // Paired with the Release in OnDestroy; keep the two together.
    triggerQueries_.Acquire();
}

void KeyController::OnDestroy() { triggerQueries_.Release(); }

void KeyController::OnEnable() {
    isObject = false;
    // (-1, -1, -1) means not yet recorded. The first enabling stores the resting place, later ones
    // keep it, and a position loaded through Fields takes precedence.
    if (initialPosition == engine::Vector3(-1.0f, -1.0f, -1.0f)) initialPosition = transform()->localPosition();
}

void KeyController::OnDisable() {
    canInteract = true;
    // Clearing this also makes a completion event that arrives after the screen was left do
    // nothing.
    opening_ = false;
    transform()->SetLocalPosition(initialPosition);
    SetEnabled(true);
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    // Replaces the unlocking animation on track 0, so the lock is back at idle for the next visit;
    // it plays once at four times its speed.
    if (gameLock && gameLock->valid() && !lockIdleSpine.empty())
        if (engine::TrackEntry* idle = gameLock->animationState().SetAnimation(0, lockIdleSpine, false))
            idle->timeScale = 4.0f;
}

void KeyController::Update() {
    if (canInteract) HandleMouseInput();
}

engine::Vector3 KeyController::PointerWorld() const {
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::main();
    const engine::Vector2 screen = MPInput::GetTouchLocation();
    if (!camera) return {screen.x, screen.y, 0.0f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void KeyController::HandleMouseInput() {
    if (MPInput::GetTouchBegan()) {
        const engine::Vector3 world = PointerWorld();
        const engine::Vector3 local = transform()->localPosition();
        // Keeps the grip point: with the pointer at x 5 and the key at x 3 the offset is 2, so the
        // key does not jump to the pointer. It is taken at every press, whether or not the key is
        // hit.
        offset = {world.x - local.x, world.y - local.y, 0.0f};
        auto* box = GetComponent<engine::BoxCollider2D>();
        // Without a box collider a press anywhere picks up the key.
        if (!box || box->OverlapPoint({world.x, world.y})) {
            isObject = true;
            if (LockAndKeySoundsManager* sounds = LockAndKeySoundsManager::Instance())
                sounds->PlaySound(sounds->pickKey.Get());
        }
    }
    if (MPInput::GetTouched() && isObject) {
        const engine::Vector3 world = PointerWorld();
        const engine::Vector3 local = transform()->localPosition();
        // The share of the remaining way covered in this frame. At 0.25 a key at x 1 with its
        // target at x 3 moves to 1.5; the cap at 1 keeps a long frame from overshooting.
        const float share = std::clamp(kFollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
        // The limits apply to the target, so the key eases towards the edge while the pointer may
        // go beyond it.
        const float x = std::clamp(world.x - offset.x, kMinX, kMaxX);
        const float y = std::clamp(world.y - offset.y, kMinY, kMaxY);
        const float z = world.z - offset.z;
        transform()->SetLocalPosition(
            {local.x + (x - local.x) * share, local.y + (y - local.y) * share, local.z + (z - local.z) * share});
    }
    // A key let go away from the lock stays where it is and can be picked up from there.
    if (MPInput::GetTouchEnded()) isObject = false;
}

void KeyController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!canInteract || !other || other->gameObject()->tag() != "Lock") return;
    // Closed before the animation starts, so that neither the pointer nor a second contact can
    // disturb the key or start the chain again.
    canInteract = false;
    isObject = false;
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    LockAndKeyAnimationController* animation = LockAndKeyAnimationController::Instance();
    if (!animation) {
        OnKeyInLock();
        return;
    }
    engine::Ref<KeyController> self(this);
    // The animation may outlive the key, so the callback checks its Ref before going on.
    animation->PlayKeyAnimation(transform(), [self] {
        if (self) self.Get()->OnKeyInLock();
    });
}

void KeyController::OnKeyInLock() {
    if (LockAndKeySoundsManager* sounds = LockAndKeySoundsManager::Instance())
        sounds->PlaySound(sounds->lockUnlockingSound.Get());
    // Set before either way into StopLockUnlockingSpine, which returns at once without it.
    opening_ = true;
    engine::TrackEntry* unlocking = nullptr;
    if (gameLock && gameLock->valid() && !lockUnlockingSpine.empty())
        unlocking = gameLock->animationState().SetAnimation(0, lockUnlockingSpine, false);
    // With no animation to wait for, no completion event would come, so the last step is called
    // directly and the sticker is still shown.
    if (!unlocking) {
        StopLockUnlockingSpine();
        return;
    }
    engine::Ref<KeyController> self(this);
    unlocking->complete.Add([self](engine::TrackEntry&) {
        if (self) self.Get()->StopLockUnlockingSpine();
    });
}

void KeyController::StopLockUnlockingSpine() {
    // The unlocking animation completes once per visit; a repeat of its event changes nothing.
    if (!opening_) return;
    opening_ = false;
    if (LockAndKeySoundsManager* sounds = LockAndKeySoundsManager::Instance()) sounds->WonStickerSound();
    LockAndKeyManager* manager = LockAndKeyManager::Instance();
    // Without a manager the sticker step still runs, with a null sticker.
    if (LockAndKeyAnimationController* animation = LockAndKeyAnimationController::Instance())
        animation->SetStickerAnimation(manager ? manager->GetSticker() : nullptr);
}

void KeyController::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("mainCamera", mainCamera);
    visitor.Field("keyLock", keyLock);
    visitor.Field("gameLock", gameLock);
    visitor.Field("lockUnlockingSpine", lockUnlockingSpine);
    visitor.Field("lockIdleSpine", lockIdleSpine);
    visitor.Field("offset", offset);
    visitor.Field("initialPosition", initialPosition);
    visitor.Field("canInteract", canInteract);
    visitor.Field("minX", minX);
    visitor.Field("maxX", maxX);
    visitor.Field("minY", minY);
    visitor.Field("maxY", maxY);
}

}  // namespace ZQD::NamesOfAllah
