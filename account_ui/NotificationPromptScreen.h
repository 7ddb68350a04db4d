#pragma once
// NotificationPromptScreen: the story menu's "may we send notifications?" dialog (router screen
// NotificationPrompt). Yes marks the prompt shown and stores notifications on; no stores
// "hasPromptedForNotifications" false and notifications off; both then close the dialog (sound, hide,
// the Stories screen). Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
}

class NotificationPromptScreen : public engine::ScriptBehaviour {
public:
    NotificationPromptScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;

    void YesButtonPressed();
    void NoButtonPressed();
    void CloseDialogBox();

    void Fields(engine::FieldVisitor& visitor) override;
};
