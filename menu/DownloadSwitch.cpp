/*
 * Registers a button handler by name on waking; a press asks the current SceneSwitcher to load the
 * downloads scene and does nothing when there is none.
 */
#include "menu/DownloadSwitch.h"

#include <string>

#include "framework/SceneSwitcher.h"
#include "platform/engine/MethodRegistry.h"

void DownloadSwitch::Awake() {
    static const bool registered =
        engine::MethodRegistry::Register<DownloadSwitch>("DownloadSceneSwitch", &DownloadSwitch::DownloadSceneSwitch);
    (void)registered;
}

void DownloadSwitch::DownloadSceneSwitch() {
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get())
        navigator->LoadScene(std::string(SceneSwitcher::myDownloads));
}
