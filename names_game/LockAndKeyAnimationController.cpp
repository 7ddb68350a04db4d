/*
 * Plays two timed sequences as coroutines: the key's trip into the padlock, and the display of a
 * won sticker. Tweens are started and not awaited; the waits between them use the same duration
 * constants, which keeps the steps in order. Sounds, placing the sticker and enabling Next go
 * through the singletons of other classes, each tested for null first.
 */
#include "names_game/LockAndKeyAnimationController.h"

#include <utility>

#include "names_game/GameManager.h"
#include "names_game/LockAndKeyManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

namespace {
constexpr float kToFrontSeconds = 0.3f;
constexpr float kPauseSeconds = 0.3f;
constexpr float kIntoLockSeconds = 0.5f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kStickerGrowSeconds = 0.5f;
constexpr float kStickerHoldSeconds = 0.5f;

// A missing point gives a default vector. The result is a local position, so the key lands on the
// point only if both are placed in the same parent space.
engine::Vector3 LocalOf(const engine::Ref<engine::Transform>& point) {
    return point ? point->localPosition() : engine::Vector3();
}
}  // namespace

void LockAndKeyAnimationController::PlayKeyAnimation(engine::Transform* key, std::function<void()> callback) {
    StartCoroutine(KeyAnimation(engine::Ref<engine::Transform>(key), std::move(callback)));
}

// The steps start at 0 s (to the front), 0.6 s (into the lock), 1.1 s (knock and turn), 1.4 s
// (turn back) and 1.7 s (callback and slide out). The key is tested again after every wait, and if
// it has gone the routine ends without running the callback.
engine::Routine LockAndKeyAnimationController::KeyAnimation(engine::Ref<engine::Transform> key,
                                                            std::function<void()> callback) {
    if (!key) co_return;
    engine::DOLocalMove(key.Get(), LocalOf(firstPoint), kToFrontSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds{kToFrontSeconds + kPauseSeconds};
    if (!key) co_return;
    engine::DOLocalMove(key.Get(), LocalOf(targetPosition), kIntoLockSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds{kIntoLockSeconds};
    if (!key) co_return;
    if (LockAndKeySoundsManager* sounds = LockAndKeySoundsManager::Instance())
        sounds->PlaySound(sounds->hitWithLockSFX.Get());
    // Read before the turn starts, so the key returns to the angle it came with, whatever that
    // was.
    const engine::Vector3 start = key->localEulerAngles();
    engine::DOLocalRotate(key.Get(), targetRotation, kTurnSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds{kTurnSeconds};
    if (!key) co_return;
    engine::DOLocalRotate(key.Get(), start, kTurnSeconds)->SetEase(engine::Ease::Linear);
    co_await engine::WaitForSeconds{kTurnSeconds};
    if (!key) co_return;
    if (callback) callback();
    // Tested again because the callback may have destroyed the key.
    if (key) engine::DOLocalMove(key.Get(), LocalOf(firstPoint), kToFrontSeconds)->SetEase(engine::Ease::Linear);
}

void LockAndKeyAnimationController::SetStickerAnimation(engine::Sprite* targetSticker) {
    if (!targetSticker) {
        engine::Debug::LogError("LockAndKeyAnimationController: no sticker left to award; Next is shown");
        if (GameManager* shell = GameManager::Instance()) {
            // Both steps need the GameManager; without one, only the error is logged.
            shell->canDisableLockAndKey = true;
            shell->EnableNextButton(true);
        }
        return;
    }
    StartCoroutine(StickerAnimation(engine::Ref<engine::Sprite>(targetSticker)));
}

engine::Routine LockAndKeyAnimationController::StickerAnimation(engine::Ref<engine::Sprite> sticker) {
    if (LockAndKeySoundsManager* sounds = LockAndKeySoundsManager::Instance())
        sounds->PlaySound(sounds->wonStickerSFX.Get());
    if (claimedSticker) {
        engine::Color colour = claimedSticker->color();
        // The end of this routine leaves the image at alpha 0, so each show has to make it opaque
        // again.
        colour.a = 1.0f;
        claimedSticker->SetColor(colour);
        claimedSticker->SetSprite(sticker.Get());
        // Must follow SetSprite, as the native size comes from the current sprite.
        claimedSticker->SetNativeSize();
        claimedSticker->gameObject()->SetActive(true);
        engine::DOScale(claimedSticker->transform(), 1.5f, kStickerGrowSeconds)->SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitForSeconds{kStickerGrowSeconds};
    // Runs halfway, at 0.5 s, even when there is no claimedSticker image to show.
    if (LockAndKeyManager* manager = LockAndKeyManager::Instance()) manager->CheckToPlaceSticker();
    co_await engine::WaitForSeconds{kStickerHoldSeconds};
    if (claimedSticker) {
        engine::Color colour = claimedSticker->color();
        colour.a = 0.0f;
        claimedSticker->SetColor(colour);
        // Back to scale 1, so that the next sticker grows to 1.5 again instead of starting there.
        claimedSticker->transform()->SetLocalScale(engine::Vector3::One());
        claimedSticker->gameObject()->SetActive(false);
    }
}

void LockAndKeyAnimationController::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<LockAndKeyAnimationController>::Fields(visitor);
    visitor.Field("firstPoint", firstPoint);
    visitor.Field("targetPosition", targetPosition);
    visitor.Field("targetRotation", targetRotation);
    visitor.Field("claimedSticker", claimedSticker);
}

}  // namespace ZQD::NamesOfAllah
