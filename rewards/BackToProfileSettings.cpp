/*
 * Registers its own back method by name and forwards it to BackToProfile, passing its own name so
 * the log tells the two apart.
 */
#include "rewards/BackToProfileSettings.h"

#include "platform/engine/MethodRegistry.h"
#include "rewards/BackToProfile.h"

BackToProfileSettings::BackToProfileSettings() {
    static const bool registered = engine::MethodRegistry::Register<BackToProfileSettings>(
        "OnBackButtonPressed", &BackToProfileSettings::OnBackButtonPressed);
    (void)registered;
}

void BackToProfileSettings::OnBackButtonPressed() { BackToProfile::GoBack("BackToProfileSettings"); }
