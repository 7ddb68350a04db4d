/*
 * Plays the game's voices through one AudioSource on the same object, so a new voice cuts off the
 * one before it. Single clips and clips drawn from a list both end in PlaySound.
 */
#include "minigames/CatchSoundsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RefField.h"

namespace ZQD::YV {

void CatchSoundsManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<CatchSoundsManager>::Fields(visitor);
    visitor.Field("tapPemrodToStart", tapPemrodToStart);
    visitor.Field("tapPemrodToPlayAgain", tapPemrodToPlayAgain);
    visitor.Field("readySetGo", readySetGo);
    visitor.Field("catchGameStartPosition", catchGameStartPosition);
    visitor.Field("catchOne", catchOne);
    visitor.Field("catchTwo", catchTwo);
    visitor.Field("catchThree", catchThree);
}

void CatchSoundsManager::PlaySound(engine::AudioClip* clip) {
    // Recorded before the checks, so lastPlayed reports the requested clip even when there is no
    // source to play it.
    lastPlayed_ = engine::Ref<engine::AudioClip>(clip);
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source || !clip) return;
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

engine::Routine CatchSoundsManager::ReadySetGoVO(float delay) {
    co_await engine::WaitForSeconds(delay);
    PlaySound(readySetGo.Get());
}

void CatchSoundsManager::PlayFrom(const std::vector<engine::Ref<engine::AudioClip>>& list) {
    // An empty list has no index that the draw below could return.
    if (list.empty()) return;
    PlaySound(list[static_cast<std::size_t>(DrawListIndex(static_cast<int>(list.size())))].Get());
}

}  // namespace ZQD::YV
