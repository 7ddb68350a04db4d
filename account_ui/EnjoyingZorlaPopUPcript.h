#pragma once
// EnjoyingZorlaPopUPcript: the are-you-enjoying prompt's sound companion. On its first frame it plays the
// popup sound (SFX_PopUp) and binds whichever of its three buttons are set to the tap sound; its
// needs-work button also destroys its object. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class EnjoyingZorlaPopUPcript : public engine::ScriptBehaviour {
public:
    EnjoyingZorlaPopUPcript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> needsWorkButton;
    engine::Ref<engine::Button> dontShowAgainButton;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
