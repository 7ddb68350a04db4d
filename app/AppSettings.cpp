/*
 * Supplies the process-wide settings object, made on the first call of Current, and settles which
 * scene a run opens with when none was named.
 */
#include "app/AppSettings.h"

namespace app {

AppSettings& AppSettings::Current() {
    static AppSettings settings;
    return settings;
}

const char* AppSettings::FirstSceneOf(FrontEnd frontEnd) {
    switch (frontEnd) {
        case FrontEnd::Catalog: return "LoadingScene";
        case FrontEnd::StoryMenu: return "SplashScreen";
    }
    return "LoadingScene";
}

std::string AppSettings::FirstScene() const { return startScene.empty() ? FirstSceneOf(frontEnd) : startScene; }

}  // namespace app
