#pragma once
// BackToHome: the home and back buttons of the catalog scenes other than the home screen.
// - HomeSwitch() (callable by name): raises homeButtonPressed, plays the tap sound and loads "HomeScene".
// - SynopsisBackButton() (callable by name): the tap sound, then the navigator's previous screen.
// - homeButtonPressed is static and outlives every button: a listener removes its handler itself. The
//   popup factory listens to drop a recommendation panel that is not shown yet.
// - Without a navigator both only play the sound (logged). Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class BackToHome : public engine::ScriptBehaviour {
public:
    static inline engine::Event<> homeButtonPressed;

    BackToHome() { OptOutOfFrameCalls(); }

    void HomeSwitch();
    void SynopsisBackButton();

    // No handlers left (tests).
    static void ResetForTests() { homeButtonPressed.Clear(); }

protected:
    void Awake() override;
};

inline const engine::ResetRegistration registerBackToHomeReset{engine::ResetStage::AppManagers, "BackToHome",
                                                               &BackToHome::ResetForTests};
