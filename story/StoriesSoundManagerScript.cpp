#include "story/StoriesSoundManagerScript.h"

#include "platform/engine/GameObject.h"

void StoriesSoundManagerScript::Start() {
    audioSource = engine::Ref<engine::AudioSource>(gameObject()->GetComponent<engine::AudioSource>());
}

void StoriesSoundManagerScript::PlaySound(engine::AudioClip* audioClip) {
    StoriesSoundManagerScript* player = Instance();
    engine::AudioSource* source = player ? player->audioSource.Get() : nullptr;
    if (source && audioClip) source->PlayOneShot(audioClip);
}
