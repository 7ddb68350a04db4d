#pragma once
// AudioLoaderScene: the root of an audio scene; its back action (device back key or back button) loads
// "HomeScene" through SceneSwitcher. Main thread only.
#include "framework/QXScene.h"

class AudioLoaderScene : public QXScene {
public:
    AudioLoaderScene() { OptOutOfFrameCalls(); }

    void OnBackButtonPressed() override;
};
