#pragma once
// CreateProfileSpawn: the profile screen's card list: one card (CreateProfile, made from the template)
// per profile of the account, the current one with its ring; and the add button, offered only while the
// account holds fewer than PlayerDataManager::MaximumPlayerProfileCount profiles.
//
// - ProfilesSpawn runs when the list starts; Respawn destroys the cards (at the end of the frame) and
//   makes them again; RespawnAll does that on every live card list.
// - CreateProfiles (the add button) opens the create-profile popup.
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class CreateProfile;

class CreateProfileSpawn : public engine::ScriptBehaviour {
public:
    CreateProfileSpawn();

    engine::Ref<CreateProfile> cardTemplate;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> addButton;

    void ProfilesSpawn();
    void Respawn();
    void CreateProfiles();
    static void RespawnAll();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override { ProfilesSpawn(); }
};
