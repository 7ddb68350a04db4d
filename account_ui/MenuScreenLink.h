#pragma once
// Opening a story-menu screen from a screen's button: the live ScreenManager changes to it; without one
// (a screen tested or run on its own) one warning names the caller and the screen that does not open.
#include "menu/ScreenManager.h"

void OpenMenuScreen(const char* caller, ScreenManager::MenuScreen screen);
