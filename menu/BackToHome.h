#pragma once
// BackToHome: the catalog scenes' home buttons. For now it holds only the static event they raise; the
// buttons themselves (HomeSwitch, the in-content home button) come with the home and content screens.
// - homeButtonPressed: raised by a home button just before it loads "HomeScene". The popup factory
//   listens to drop a recommendation panel that is not shown yet.
// - The event outlives every button: a listener removes its handler itself. Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"

class BackToHome {
public:
    static inline engine::Event<> homeButtonPressed;

    // No handlers left (tests).
    static void ResetForTests() { homeButtonPressed.Clear(); }
};

inline const engine::ResetRegistration registerBackToHomeReset{engine::ResetStage::AppManagers, "BackToHome",
                                                               &BackToHome::ResetForTests};
