#pragma once
// ProfileScene: the settings scene's way to the child profiles: ProfileSceneSwitch (its button, by name)
// plays the tap sound and opens "profileScene" through the navigator.
// - Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class ProfileScene : public engine::ScriptBehaviour {
public:
    static constexpr const char* kProfileScene = "profileScene";

    ProfileScene();

    void ProfileSceneSwitch();
};
