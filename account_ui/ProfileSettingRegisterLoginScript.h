#pragma once
// ProfileSettingRegisterLoginScript: the "register or log in" entry of the profile settings. At its first
// frame it binds onRegister to onRegisterPressed, which opens "GettingStartedScene" through the navigator.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Button.h"

class ProfileSettingRegisterLoginScript : public engine::ScriptBehaviour {
public:
    ProfileSettingRegisterLoginScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> onRegister;

    void onRegisterPressed();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
