#pragma once
// LockAndKeyManager: the lock-and-key screen, shown by the shell after a mini game to award one sticker.
//
// - Each time the screen shows: the padlock takes a look drawn at random (never the previous one) with its
//   slots back to the set-up pose, the key takes the matching sprite, the visit is counted, and on the first
//   three visits a voice asks the child to drag the key into the padlock.
// - GetSticker draws one of the stickers not yet won; CheckToPlaceSticker puts the sticker drawn last into
//   the first empty slot of the progress bar and records it for the notebook. The slots keep their
//   stickers across visits; reloading the scene starts again.
// - StickerCapacity is how many stickers a run can award: the stickers to draw from, limited by the slots
//   that can show them. The shell skips lock-and-key entries beyond it when the scene loads.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace ZQD::NamesOfAllah {

class LockAndKeyDataManager;

class LockAndKeyManager : public ZQD::Singleton<LockAndKeyManager> {
public:
    static constexpr int kDragVoiceVisits = 3;

    LockAndKeyManager() { OptOutOfFrameCalls(); }

    engine::Ref<LockAndKeyDataManager> dataClass;
    engine::Ref<engine::Image> claimedSticker;
    std::vector<engine::Ref<engine::GameObject>> progressPoints;
    engine::Ref<engine::SpriteRenderer> key;
    engine::Ref<engine::SkeletonAnimation> lockSkin;
    engine::Ref<engine::Sprite> refSticker;
    std::vector<engine::Ref<engine::Sprite>> refStickersList;
    int index = 0;
    int numberOfCompletion = 0;

    engine::Sprite* GetSticker();
    void CheckToPlaceSticker();
    void SetRandomSkinOfLockAndKey();
    void ResetLockAndKeyProgress();
    int StickerCapacity() const;

    void Fields(engine::FieldVisitor& visitor) override;
    static void RegisterMethods();

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Awake() override;
    void OnEnable() override;

private:
    bool listTaken_ = false;
};

}  // namespace ZQD::NamesOfAllah
