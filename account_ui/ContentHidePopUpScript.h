#pragma once
// ContentHidePopUpScript: the hide-title popup ("ContentHidePopUp"). So far only its shared flag lives
// here: HideObejctcalled is set when the parent asked to hide the selected title, and the parents' gate
// (Parental_page) hides it once the gate is passed. The popup's buttons come with the popup screens.
// Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/ResetRegistry.h"

class ContentHidePopUpScript : public engine::ScriptBehaviour {
public:
    ContentHidePopUpScript() { OptOutOfFrameCalls(); }

    static inline bool HideObejctcalled = false;

    static void ResetForTests() { HideObejctcalled = false; }
};

inline const engine::ResetRegistration registerContentHidePopUpScriptReset{
    engine::ResetStage::AppManagers, "ContentHidePopUpScript", &ContentHidePopUpScript::ResetForTests};
