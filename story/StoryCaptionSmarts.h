#pragma once
// StoryCaptionSmarts: the narration driver of a story scene. For now it carries only the report that the
// scene's last caption has been narrated, which automatic navigation listens to; narration itself comes
// with the story captions.
// - OnCaptionComplete: raised when the story scene's last caption has been narrated.
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"

class StoryCaptionSmarts : public engine::ScriptBehaviour {
public:
    StoryCaptionSmarts() { OptOutOfFrameCalls(); }

    engine::Event<> OnCaptionComplete;
};
