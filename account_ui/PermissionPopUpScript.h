#pragma once
// PermissionPopUpScript: the push-notification question ("PermissionPopUp"). Buttons are bound at the
// first frame; either answer plays the tap clip and closes the popup.
// - Yes: _notificationStatus ON, delivery switched on (InAppNotificationsManager::SetSubscription(true)),
//   ON stored as ZorlaAppManager's NotificationStatus, then the system's permission request.
// - No: _notificationStatus Off, delivery switched off, Off stored.
// - Main thread only.
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class PermissionPopUpScript : public engine::ScriptBehaviour {
public:
    PermissionPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;
    NotificationStatus _notificationStatus = NotificationStatus::Off;

    void OnYesButtonPressed();
    void OnNoButtonPressed();

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("YesButton", YesButton);
        visitor.Field("NoButton", NoButton);
    }

protected:
    void Start() override;
};
