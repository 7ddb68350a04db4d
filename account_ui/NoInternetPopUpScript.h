#pragma once
// NoInternetPopUpScript: the no-internet popup. Its retry button (OnInternetYesClick, callable by name)
// plays the tap sound, destroys the popup and, when the device reports a reachable network, raises
// OnInternetYesButtonClick(true); without a network nothing is raised.
// - Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class NoInternetPopUpScript : public engine::ScriptBehaviour {
public:
    NoInternetPopUpScript() { OptOutOfFrameCalls(); }

    static inline engine::Event<bool> OnInternetYesButtonClick;
    static void ResetForTests() { OnInternetYesButtonClick.Clear(); }

    void OnInternetYesClick();

protected:
    void Awake() override;
};
inline const engine::ResetRegistration registerNoInternetPopUpScriptReset{
    engine::ResetStage::AppManagers, "NoInternetPopUpScript", &NoInternetPopUpScript::ResetForTests};
