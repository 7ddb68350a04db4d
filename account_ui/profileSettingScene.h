#pragma once
// profileSettingScene: the home screen's settings button. ProfileSetting (its button, by name) sends
// "settings", plays the tap sound, tints DataManager::tempImg (when set) to a light grey, sets
// DataManager::On_Setting and opens the parents' gate (parental_page and parental_panel); the gate's
// success step then opens "ProfileSettings".
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class profileSettingScene : public engine::ScriptBehaviour {
public:
    profileSettingScene();

    engine::Ref<engine::GameObject> parental_panel;
    engine::Ref<engine::GameObject> parental_page;

    void ProfileSetting();

    void Fields(engine::FieldVisitor& visitor) override;
};
