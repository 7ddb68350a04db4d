#pragma once
// AlreadyHidden: the notice that the chosen title is hidden for this child ("AlreadyHiddenPopup", and the
// already-hidden panel of the home screen), offering the hidden-titles settings behind the parents' gate.
// At its first frame it plays the popup clip and binds its buttons.
// - Go to settings (GoT0Setting): tap clip, DataManager::HiddenSettingButton set, the gate (`Parental`)
//   opened, the notice (`popup`) hidden; a passed gate then opens "HideContent".
// - Cancel: DataManager::onAlreadyPopUp set, tap clip, the notice hidden, DataManager::HideBAse cleared. A
//   notice made by the popup factory has nothing left to show and closes for good.
// - LoadHideContentScene: "HideContent" through the navigator.
// - Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class AlreadyHidden : public engine::ScriptBehaviour {
public:
    AlreadyHidden() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> GoToSettingsButton;
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::GameObject> Parental;
    engine::Ref<engine::GameObject> popup;

    void GoT0Setting();
    void Cancel();
    void LoadHideContentScene();

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("GoToSettingsButton", GoToSettingsButton);
        visitor.Field("CancelButton", CancelButton);
        visitor.Field("Parental", Parental);
        visitor.Field("popup", popup);
    }

protected:
    void Start() override;
};
