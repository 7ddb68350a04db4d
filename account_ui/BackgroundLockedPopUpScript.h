#pragma once
// BackgroundLockedPopUpScript: the one-button notice "BackgroundLockedPopUp": plays the popup clip when it
// opens; Yes plays the tap clip and closes it. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class BackgroundLockedPopUpScript : public engine::ScriptBehaviour {
public:
    BackgroundLockedPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> YesButton;

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("YesButton", YesButton);
    }

protected:
    void Start() override;
};
