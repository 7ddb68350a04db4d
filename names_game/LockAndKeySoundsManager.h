#pragma once
// LockAndKeySoundsManager: the clips of the lock-and-key screen, each played one-shot on the audio source of
// its own object. WonStickerSound draws one of the "you won a sticker" voices; with none it plays nothing.
// Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
}

namespace ZQD::NamesOfAllah {

class LockAndKeySoundsManager : public ZQD::Singleton<LockAndKeySoundsManager> {
public:
    LockAndKeySoundsManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> pickKey;
    engine::Ref<engine::AudioClip> dragKeyIntoPadLock;
    engine::Ref<engine::AudioClip> lockUnlockingSound;
    std::vector<engine::Ref<engine::AudioClip>> youWonASticker;
    engine::Ref<engine::AudioClip> wonStickerSFX;
    engine::Ref<engine::AudioClip> placeStickerInBarSFX;
    engine::Ref<engine::AudioClip> hitWithLockSFX;

    void PlaySound(engine::AudioClip* clip);
    void WonStickerSound();
    void PickKeySound() { PlaySound(pickKey.Get()); }
    void DragKeyIntoThePadLockSound() { PlaySound(dragKeyIntoPadLock.Get()); }
    void LockUnlockingSound() { PlaySound(lockUnlockingSound.Get()); }
    void WonStickerSFX() { PlaySound(wonStickerSFX.Get()); }
    void PlaceStickerIntoBarSFX() { PlaySound(placeStickerInBarSFX.Get()); }
    void PlayHitKeyWithLockSFX() { PlaySound(hitWithLockSFX.Get()); }

    // Every clip handed to PlaySound, in order (what a run heard; read by tests and the scripted driver).
    const std::vector<engine::AudioClip*>& played() const { return played_; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    std::vector<engine::AudioClip*> played_;
};

}  // namespace ZQD::NamesOfAllah
