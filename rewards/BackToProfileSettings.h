#pragma once
// BackToProfileSettings: the scene root of a screen opened from the settings; its back action is
// BackToProfile's (the tap sound, then the previous screen). Everything else is QXScene's.
#include "framework/QXScene.h"

class BackToProfileSettings : public QXScene {
public:
    BackToProfileSettings();

    void OnBackButtonPressed() override;
};
