#pragma once
// ProfileSettingSceneSwitching: the settings scene's header. On its first frame it shows the backend
// player id (DataControllerSynopsisScene::playFabID) in playFabID and the account e-mail in emailID; a
// failure there is logged with its message and the scene goes on. sharetheloveSwitch and
// hideContentSceneSwitch (by name) open "ShareTheLove" and "HideContent" through the navigator.
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Text.h"

class ProfileSettingSceneSwitching : public engine::ScriptBehaviour {
public:
    ProfileSettingSceneSwitching();

    engine::Ref<engine::Text> playFabID;
    engine::Ref<engine::Text> emailID;

    void sharetheloveSwitch();
    void hideContentSceneSwitch();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
