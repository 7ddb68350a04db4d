#pragma once
// RewardPopUpScript: the frame of a reward notice ("RewardPopUp"). At its first frame it plays the popup
// clip and binds `_button`, which does nothing of its own (the template wires what it does). Main thread
// only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class RewardPopUpScript : public engine::ScriptBehaviour {
public:
    RewardPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> _button;

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("_button", _button);
    }

protected:
    void Start() override;
};
