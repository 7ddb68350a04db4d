/*
 * The static PlaySound finds the instance and plays through Source, which looks the AudioSource up
 * on demand, so a request made before Start can also be heard.
 */
#include "story/StoriesSoundManagerScript.h"

engine::AudioSource* StoriesSoundManagerScript::Source() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    return audioSource.Get();
}

void StoriesSoundManagerScript::PlaySound(engine::AudioClip* audioClip) {
    StoriesSoundManagerScript* player = Instance();
    engine::AudioSource* source = player ? player->Source() : nullptr;
    if (source && audioClip) source->PlayOneShot(audioClip);
}
