#pragma once
// profileSettingSpawn: builds the settings menu on the settings scene's first frame (SpawnProfiles): for
// each entry of the ProfileSettings asset in order (on desktop builds, leaving out those marked
// hideOnDesktop), a row made from profileSettingPrefab under panel, handed its entry, its picture sized to
// the picture's own size. The first entry is named first: "Log Out" for a remembered login, else
// "Register Log In". The rows' contact notice opens under popupParent (the scene's canvas).
// - FAQ is the scene's FAQ panel; FAQOpen shows it, FAQClose (its close button, by name) hides it.
// - Main thread only.
#include "account_ui/ProfileSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class profileSettingSpawn : public engine::ScriptBehaviour {
public:
    profileSettingSpawn();

    engine::Ref<engine::GameObject> profileSettingPrefab;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<ProfileSettings> profileSettings;
    engine::Ref<engine::GameObject> FAQ;
    engine::Ref<engine::GameObject> popupParent;

    void SpawnProfiles();
    void FAQOpen();
    void FAQClose();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override { SpawnProfiles(); }
};
