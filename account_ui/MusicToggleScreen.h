#pragma once
// MusicToggleScreen: the story menu's first-start dialog (router screen MusicToggle) that asks about music
// and HD video. The switches flip the dialog's own values (music on, HD off until touched); Accept stores
// both in ZorlaManager, sends "MusicControl" then "VideoHDControl" with "Source" = "ToggleMusicDialog",
// hides the dialog and opens the notification prompt. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class AudioClip;
class StateMachine;
}  // namespace engine

class MusicToggleScreen : public engine::ScriptBehaviour {
public:
    MusicToggleScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::AudioClip> generalButtonSfx;
    engine::Ref<engine::StateMachine> hdToggleFSM;
    engine::Ref<engine::StateMachine> musicToggleFSM;
    bool musicEnabled = true;
    bool videoHDEnabled = false;

    void OnToggleVideoButtonClicked();
    void OnToggleMusicButtonClicked();
    void OnAcceptButtonClicked();

    void Fields(engine::FieldVisitor& visitor) override;
};
