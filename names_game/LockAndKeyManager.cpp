/*
 * Draws stickers without repeats and fills the progress bar with them. Awake copies the sticker
 * list from dataClass a single time, GetSticker moves one entry at random from that copy into
 * refSticker, and CheckToPlaceSticker hands the same refSticker to the notebook and to a slot, so
 * the draw has to come first. The list shrinks with each draw, and ResetLockAndKeyProgress does
 * not refill it: it resets only the visit count and the slots.
 */
#include "names_game/LockAndKeyManager.h"

#include <algorithm>

#include "names_game/GameManager.h"
#include "names_game/LockAndKeyDataManager.h"
#include "names_game/LockAndKeySoundsManager.h"
#include "names_game/ProgressPoint.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace ZQD::NamesOfAllah {

void LockAndKeyManager::Awake() {
    ZQD::Singleton<LockAndKeyManager>::Awake();
    // The remaining stickers are taken from the data before the first visit draws its look and voice.
    if (!listTaken_ && dataClass) {
        // This is a copy: draws erase from refStickersList and leave the data's own list whole.
        refStickersList = dataClass->stickers;
        listTaken_ = true;
    }
}

void LockAndKeyManager::OnEnable() {
    SetRandomSkinOfLockAndKey();
    ++numberOfCompletion;
    // The count is raised before the test, so starting from 0 the visits 1, 2 and 3 play the voice
    // and visit 4 is silent.
    if (numberOfCompletion <= kDragVoiceVisits)
        if (LockAndKeySoundsManager* sounds = LockAndKeySoundsManager::Instance())
            sounds->PlaySound(sounds->dragKeyIntoPadLock.Get());
}

void LockAndKeyManager::SetRandomSkinOfLockAndKey() {
    if (!dataClass) return;
    const auto [skin, keySprite] = dataClass->GetRandomLockAndKeySprite();
    // The screen shows before the padlock inside it has woken on the first visit: build its skeleton now,
    // so the drawn look applies at once instead of the rig's initial one.
    if (lockSkin && !lockSkin->valid() && lockSkin->skeletonData()) lockSkin->Initialize(false);
    // valid() is asked again because a rig without skeleton data skips the build above. An empty
    // skin name keeps the look already shown.
    if (lockSkin && lockSkin->valid() && !skin.empty()) {
        if (!lockSkin->skeleton().SetSkin(skin))
            engine::Debug::LogWarning("LockAndKeyManager: the padlock has no skin \"" + skin + "\"");
        // The slots return to the set-up pose so that attachments of the former skin do not
        // linger, and the animation is applied after that so its current frame wins over the bare
        // pose.
        lockSkin->skeleton().SetSlotsToSetupPose();
        lockSkin->animationState().Apply(lockSkin->skeleton());
    }
    if (key && keySprite) key->SetSprite(keySprite);
}

engine::Sprite* LockAndKeyManager::GetSticker() {
    if (refStickersList.empty()) {
        engine::Debug::LogError("LockAndKeyManager: every sticker has been won; none is left to draw");
        refSticker = {};
        return nullptr;
    }
    // The size acts as an exclusive upper bound: with 4 stickers left the index lies in 0 to 3.
    // The empty list has already returned above.
    index = engine::Random::Range(0, static_cast<int>(refStickersList.size()));
    refSticker = refStickersList[index];
    // Erased after refSticker has taken the entry, so it cannot be drawn twice while the placement
    // can still reach it.
    refStickersList.erase(refStickersList.begin() + index);
    return refSticker.Get();
}

void LockAndKeyManager::CheckToPlaceSticker() {
    for (auto& point : progressPoints) {
        // A point inactive in the hierarchy counts as a free slot. A hidden parent also makes it
        // inactive, so the test tells filled from free only while the bar itself is active.
        if (!point || point->activeInHierarchy()) continue;
        if (GameManager* shell = GameManager::Instance()) shell->SetStickersOfNotebook(refSticker.Get());
        engine::Transform* parent = point->transform()->parent();
        // The ProgressPoint component sits on the point's parent, not on the point.
        if (ProgressPoint* slot = parent ? parent->gameObject()->GetComponent<ProgressPoint>() : nullptr)
            slot->SetSticker(refSticker.Get());
        return;
    }
    engine::Debug::LogError("LockAndKeyManager: every progress-bar slot is filled; the sticker is not placed");
}

// With the count back at 0, the drag voice plays again on the next three visits.
void LockAndKeyManager::ResetLockAndKeyProgress() {
    numberOfCompletion = 0;
    for (auto& point : progressPoints) {
        if (!point) continue;
        engine::Transform* parent = point->transform()->parent();
        if (ProgressPoint* slot = parent ? parent->gameObject()->GetComponent<ProgressPoint>() : nullptr)
            slot->ResetProgress();
    }
}

// Can be asked before Awake has run, since it then counts the data's own list. With 10 stickers
// and 6 slots it gives 6; after 5 draws, 5 stickers remain and it gives 5.
int LockAndKeyManager::StickerCapacity() const {
    const int stickers =
        static_cast<int>(listTaken_ ? refStickersList.size() : (dataClass ? dataClass->stickers.size() : 0));
    return std::min(stickers, static_cast<int>(progressPoints.size()));
}

void LockAndKeyManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<LockAndKeyManager>::Fields(visitor);
    visitor.Field("dataClass", dataClass);
    visitor.Field("claimedSticker", claimedSticker);
    visitor.Field("progressPoints", progressPoints);
    visitor.Field("key", key);
    visitor.Field("lockSkin", lockSkin);
    visitor.Field("numberOfCompletion", numberOfCompletion);
}

// The static initialiser runs once, so further calls register nothing more, and the second name is
// registered only if the first succeeded.
void LockAndKeyManager::RegisterMethods() {
    using engine::MethodRegistry;
    using T = LockAndKeyManager;
    static const bool registered =
        MethodRegistry::Register<T>("ResetLockAndKeyProgress", &T::ResetLockAndKeyProgress) &&
        MethodRegistry::Register<T>("SetRandomSkinOfLockAndKey", &T::SetRandomSkinOfLockAndKey);
    (void)registered;
}

}  // namespace ZQD::NamesOfAllah
