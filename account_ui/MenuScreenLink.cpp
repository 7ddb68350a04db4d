/*
 * Passes a screen request to the router; with no router the request is dropped with a warning, not
 * kept for later.
 */
#include "account_ui/MenuScreenLink.h"

#include <string>

#include "platform/engine/Debug.h"

void OpenMenuScreen(const char* caller, ScreenManager::MenuScreen screen) {
    if (ScreenManager* router = ScreenManager::Instance())
        router->ChangeScreen(screen);
    else
        engine::Debug::LogWarning(std::string(caller) + ": no ScreenManager; " + ScreenManager::ScreenName(screen) +
                                  " does not open");
}
