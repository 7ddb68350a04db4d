#pragma once
// PopUPSwitch: the settings screen's switchboard. Only the build number it shows lives here so far; the
// screen itself comes with the account and settings screens.
//
// - buildVersionNumber is empty when the app starts; the account store fills it once the build number is
//   known (PlayerDataManager's offline start, a few seconds after launch). The settings screen shows it and
//   the contact form puts it into its mail after "\nAppVersion: ".
// - Main thread only.
#include <string>

#include "platform/engine/ScriptBehaviour.h"

class PopUPSwitch : public engine::ScriptBehaviour {
public:
    static inline std::string buildVersionNumber;
};
