/*
 * Plays click sounds through a single audio source looked up on waking, so a new clip replaces the
 * one before.
 */
#include "framework/AudioManager.h"

#include "platform/engine/RefField.h"

void AudioManager::Fields(engine::FieldVisitor& visitor) {
    Singleton<AudioManager>::Fields(visitor);
    visitor.Field("ClickClip", ClickClip);
    visitor.Field("FunClickClip", FunClickClip);
}

void AudioManager::Awake() { sfxSource_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>()); }

void AudioManager::PlayClip(engine::AudioClip* clip) {
    engine::AudioSource* source = sfxSource_.Get();
    if (!source) return;
    source->SetClip(clip);
    // A null clip still reaches SetClip above; only the playing is skipped.
    if (clip) source->Play();
}
