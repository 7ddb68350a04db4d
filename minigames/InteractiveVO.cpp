/*
 * Plays voices on the object's AudioSource, each new clip replacing the last, and returns the
 * clip's length so that a caller can time what follows.
 */
#include "minigames/InteractiveVO.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/RefField.h"

namespace ZQD::YV {

void InteractiveVO::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<InteractiveVO>::Fields(visitor);
    visitor.Field("pemrodCatchVO", pemrodCatchVO);
    visitor.Field("shakeVO", shakeVO);
}

float InteractiveVO::PlaySound(engine::AudioClip* clip, float vol) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source || !clip) return 0.0f;
    source->SetClip(clip);
    source->SetVolume(vol);
    source->Play();
    return clip->length();
}

float InteractiveVO::RandomPemrodCatchVO() {
    // An empty list has no index to draw, so this leaves before Range is asked; 0 means nothing is
    // playing.
    if (pemrodCatchVO.empty()) return 0.0f;
    const int index = random_.Range(0, static_cast<int>(pemrodCatchVO.size()));
    return PlaySound(pemrodCatchVO[static_cast<std::size_t>(index)].Get(), 1.0f);
}

}  // namespace ZQD::YV
