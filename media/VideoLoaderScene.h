#pragma once
// VideoLoaderScene: the root of the video player scene ("VideoLoader"); its back action (device back key
// or back button) loads "HomeScene" through SceneSwitcher. Main thread only.
#include "framework/QXScene.h"

class VideoLoaderScene : public QXScene {
public:
    VideoLoaderScene() { OptOutOfFrameCalls(); }

    void OnBackButtonPressed() override;
};
