#pragma once
// FAvoriteSceneSwitch: a button's action that plays the tap sound and opens the favourites screen through SceneSwitcher (FavoriteScene, callable by name).
// Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class FAvoriteSceneSwitch : public engine::ScriptBehaviour {
public:
    FAvoriteSceneSwitch() { OptOutOfFrameCalls(); }

    void FavoriteScene();

protected:
    void Awake() override;
};
