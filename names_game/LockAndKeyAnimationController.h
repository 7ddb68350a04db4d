#pragma once
// LockAndKeyAnimationController: the key's way into the padlock and the won sticker's show.
//
// - PlayKeyAnimation: the key moves to firstPoint (0.3 s), waits 0.3 s, slides to targetPosition (0.5 s),
//   knocks (the hit sound) and turns to targetRotation and back (0.3 s each); then the callback runs and the
//   key slides back to firstPoint (0.3 s). Every move is linear.
// - SetStickerAnimation: the sticker shows large in the middle (native size, growing to 1.5 over 0.5 s),
//   then goes into the next free progress-bar slot, and 0.5 s later the large copy hides. With no sticker
//   (nothing left to award) it logs and enables Next, so the run goes on.
// Main thread only.
#include <functional>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/store/Math.h"

namespace engine {
class Image;
class Routine;
class Sprite;
class Transform;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class LockAndKeyAnimationController : public ZQD::Singleton<LockAndKeyAnimationController> {
public:
    LockAndKeyAnimationController() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Transform> firstPoint;
    engine::Ref<engine::Transform> targetPosition;
    engine::Vector3 targetRotation;
    engine::Ref<engine::Image> claimedSticker;

    void PlayKeyAnimation(engine::Transform* key, std::function<void()> callback);
    void SetStickerAnimation(engine::Sprite* targetSticker);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    engine::Routine KeyAnimation(engine::Ref<engine::Transform> key, std::function<void()> callback);
    engine::Routine StickerAnimation(engine::Ref<engine::Sprite> sticker);
};

}  // namespace ZQD::NamesOfAllah
