#pragma once
// ConfirmLogoutScreen: the story menu's "log out?" overlay. Yes plays its sound, closes the overlay, logs
// the e-mail account out (the connection signs in again with the device) and opens the Settings screen;
// close plays the sound and only closes the overlay. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
}

class ConfirmLogoutScreen : public engine::ScriptBehaviour {
public:
    ConfirmLogoutScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;

    void YesButtonPressed();
    void OnClosePressed();

    void Fields(engine::FieldVisitor& visitor) override;
};
