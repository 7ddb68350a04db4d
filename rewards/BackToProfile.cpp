/*
 * Performs the back action in one static function that needs no object, so another scene root can
 * share it and pass its own name for the log.
 */
#include "rewards/BackToProfile.h"

#include <fmt/format.h>

#include "framework/SceneSwitcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "rewards/ButtonBackgroundChange.h"

BackToProfile::BackToProfile() {
    // The function-local static makes the registration happen once, however many roots are built.
    static const bool registered =
        engine::MethodRegistry::Register<BackToProfile>("OnBackButtonPressed", &BackToProfile::OnBackButtonPressed);
    (void)registered;
}

void BackToProfile::OnBackButtonPressed() { GoBack("BackToProfile"); }

void BackToProfile::GoBack(const char* who) {
    ButtonBackgroundChange::PlayTapSound();
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) {
        navigator->LoadPreviousScene();
        return;
    }
    engine::Debug::LogWarning(fmt::format("{}: no scene navigator; staying on this screen", who));
}
