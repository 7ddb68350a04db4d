#pragma once
// NoInternetPopUpScript: the no-internet popup. Its retry button closes the popup and, when the device
// reports a reachable network, raises OnInternetYesButtonClick(true); without a network nothing is raised.
//
// - NOTE: only the retry event is here so far; the popup's buttons come with the popup screens.
// - Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class NoInternetPopUpScript : public engine::ScriptBehaviour {
public:
    static inline engine::Event<bool> OnInternetYesButtonClick;
    static void ResetForTests() { OnInternetYesButtonClick.Clear(); }
};
inline const engine::ResetRegistration registerNoInternetPopUpScriptReset{
    engine::ResetStage::AppManagers, "NoInternetPopUpScript", &NoInternetPopUpScript::ResetForTests};
