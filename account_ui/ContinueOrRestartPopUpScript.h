#pragma once
// ContinueOrRestartPopUpScript: the continue-or-restart question ("ContinuePopUp"). Both buttons are
// bound at the first frame: continue closes the popup; restart does nothing of its own (the template wires
// what it does). Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class ContinueOrRestartPopUpScript : public engine::ScriptBehaviour {
public:
    ContinueOrRestartPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> RestartButton;
    engine::Ref<engine::Button> ContinueButton;

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("RestartButton", RestartButton);
        visitor.Field("ContinueButton", ContinueButton);
    }

protected:
    void Start() override;
};
