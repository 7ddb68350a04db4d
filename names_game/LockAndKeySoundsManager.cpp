/*
 * Sends each clip through PlaySound, which notes it in played_ before it looks for an audio
 * source, so the record grows even when the object has none.
 */
#include "names_game/LockAndKeySoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/RefField.h"

namespace ZQD::NamesOfAllah {

void LockAndKeySoundsManager::PlaySound(engine::AudioClip* clip) {
    // A null clip, such as an unset field, leaves no entry in played_ either.
    if (!clip) return;
    played_.push_back(clip);
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

void LockAndKeySoundsManager::WonStickerSound() {
    // An empty list has no valid index, so it must return before the draw; with 2 voices the index
    // is 0 or 1.
    if (youWonASticker.empty()) return;
    PlaySound(youWonASticker[engine::Random::Range(0, static_cast<int>(youWonASticker.size()))].Get());
}

void LockAndKeySoundsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<LockAndKeySoundsManager>::Fields(visitor);
    visitor.Field("pickKey", pickKey);
    visitor.Field("dragKeyIntoPadLock", dragKeyIntoPadLock);
    visitor.Field("lockUnlockingSound", lockUnlockingSound);
    visitor.Field("youWonASticker", youWonASticker);
    visitor.Field("wonStickerSFX", wonStickerSFX);
    visitor.Field("placeStickerInBarSFX", placeStickerInBarSFX);
    visitor.Field("hitWithLockSFX", hitWithLockSFX);
}

}  // namespace ZQD::NamesOfAllah
