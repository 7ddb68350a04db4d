#pragma once
// DownloadSwitch: a button's action that opens the downloads screen through SceneSwitcher (DownloadSceneSwitch, callable by name).
// Main thread only.
#include "platform/engine/ScriptBehaviour.h"

class DownloadSwitch : public engine::ScriptBehaviour {
public:
    DownloadSwitch() { OptOutOfFrameCalls(); }

    void DownloadSceneSwitch();

protected:
    void Awake() override;
};
