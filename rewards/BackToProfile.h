#pragma once
// BackToProfile: the scene root of a screen opened from the profile screen; its back action plays the tap
// sound and returns to the previous screen through the navigator (a scene's back control calls it by name,
// "OnBackButtonPressed"). Everything else is QXScene's.
#include "framework/QXScene.h"

class BackToProfile : public QXScene {
public:
    BackToProfile();

    void OnBackButtonPressed() override;

    // The tap sound, then the navigator's previous screen (a log line without a navigator).
    static void GoBack(const char* who);
};
