/*
 * Turns presses of the home and back buttons into calls on the shared SceneSwitcher, and registers
 * both handlers by name when a button wakes. The navigator is looked up at each press and not
 * kept, so a press uses whichever instance exists at that moment.
 */
#include "menu/BackToHome.h"

#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

void BackToHome::Awake() {
    // Registered on first use rather than in a static initialiser, which a static library may drop.
    static const bool registered =
        engine::MethodRegistry::Register<BackToHome>("HomeSwitch", &BackToHome::HomeSwitch) &&
        engine::MethodRegistry::Register<BackToHome>("SynopsisBackButton", &BackToHome::SynopsisBackButton);
    (void)registered;
}

void BackToHome::HomeSwitch() {
    // Raised before the load is requested, so listeners are told first.
    homeButtonPressed.Invoke();
    SoundsManager::PlayTapSound();
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::homeScene));
    else
        engine::Debug::LogWarning("BackToHome: no navigator to go home with");
}

void BackToHome::SynopsisBackButton() {
    SoundsManager::PlayTapSound();
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadPreviousScene();
    else
        engine::Debug::LogWarning("BackToHome: no navigator to go back with");
}
