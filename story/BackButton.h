#pragma once
// BackButton: the in-story overlay's back button of an audio book; ReturnToSynopsis leaves a story of the
// single-scene story menu for its synopsis page (StoryManager::StartUnloadingScene, then the app manager's
// ReturnToSynopsis). Without the story menu's managers (catalog front end) only its click sound plays.
// Registered as "InGameBackButton": "BackButton" names the scene root ZQD::BackButton.
// Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class BackButton : public engine::ScriptBehaviour {
public:
    BackButton() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;

    void ReturnToSynopsis();

    void Fields(engine::FieldVisitor& visitor) override;
};
