/*
 * Registers a button handler by name on waking; a press plays the tap sound first and then loads
 * the favourites scene, so the sound is heard even without a SceneSwitcher.
 */
#include "menu/FAvoriteSceneSwitch.h"

#include <string>

#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "platform/engine/MethodRegistry.h"

void FAvoriteSceneSwitch::Awake() {
    static const bool registered =
        engine::MethodRegistry::Register<FAvoriteSceneSwitch>("FavoriteScene", &FAvoriteSceneSwitch::FavoriteScene);
    (void)registered;
}

void FAvoriteSceneSwitch::FavoriteScene() {
    SoundsManager::PlayTapSound();
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::myFavoriteScene));
}
