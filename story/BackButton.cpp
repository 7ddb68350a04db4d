/*
 * Plays the click sound when an audio manager exists, then leaves the way out of the story to
 * StoryScene.
 */
#include "story/BackButton.h"

#include "framework/AudioManager.h"
#include "story/StoryScene.h"

void BackButton::ReturnToSynopsis() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    StoryScene::UnloadToSynopsis();
}

void BackButton::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
}
