#pragma once
// NoInternetPopUpScript: the no-internet popup. At its first frame it binds `YesButton` to
// OnYesButtonPressed (also callable by name, as OnInternetYesClick too): the tap clip, the popup closes,
// and only when the device reports a reachable network OnInternetYesButtonClick(true) is raised, to which
// the content launchers and players listen to try again. Still offline, the popup closes and nothing is
// raised.
// - Main thread only.
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class NoInternetPopUpScript : public engine::ScriptBehaviour {
public:
    NoInternetPopUpScript() { OptOutOfFrameCalls(); }

    static inline engine::Event<bool> OnInternetYesButtonClick;
    static void ResetForTests() { OnInternetYesButtonClick.Clear(); }

    engine::Ref<engine::Button> YesButton;

    void OnYesButtonPressed();
    void OnInternetYesClick() { OnYesButtonPressed(); }

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("YesButton", YesButton);
    }

protected:
    void Awake() override;
    void Start() override;
};
inline const engine::ResetRegistration registerNoInternetPopUpScriptReset{
    engine::ResetStage::AppManagers, "NoInternetPopUpScript", &NoInternetPopUpScript::ResetForTests};
