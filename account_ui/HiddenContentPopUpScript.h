#pragma once
// HiddenContentPopUpScript: the notice about hidden titles ("HiddenContentPopUp"). At its first frame it
// plays the popup clip and binds `okayButton` to the tap clip; closing is wired in the template. Main
// thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class HiddenContentPopUpScript : public engine::ScriptBehaviour {
public:
    HiddenContentPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> okayButton;

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("okayButton", okayButton);
    }

protected:
    void Start() override;
};
