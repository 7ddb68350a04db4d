/*
 * Records the answer to the notification question and removes the popup. Start binds both buttons,
 * and each handler puts the same answer in the field, the subscription and the app's stored
 * status, which must agree.
 */
#include "account_ui/PermissionPopUpScript.h"

#include "account_ui/PopUpSounds.h"
#include "backend/InAppNotificationsManager.h"
#include "platform/engine/GameObject.h"

void PermissionPopUpScript::Start() {
    const engine::Ref<PermissionPopUpScript> self(this);
    if (engine::Button* yes = YesButton.Get())
        yes->onClick.AddListener([self] {
            if (PermissionPopUpScript* alive = self.Get()) alive->OnYesButtonPressed();
        });
    if (engine::Button* no = NoButton.Get())
        no->onClick.AddListener([self] {
            if (PermissionPopUpScript* alive = self.Get()) alive->OnNoButtonPressed();
        });
}

void PermissionPopUpScript::OnYesButtonPressed() {
    PopUpSounds::PlayTap();
    _notificationStatus = NotificationStatus::ON;
    InAppNotificationsManager::SetSubscription(true);
    ZorlaAppManager::SetNotificationStatus(_notificationStatus);
    // Comes after the answer is stored; the outcome of the request is not read here.
    InAppNotificationsManager::PromptForPermission();
    // Last, because the steps above still use this component.
    engine::Object::Destroy(gameObject());
}

void PermissionPopUpScript::OnNoButtonPressed() {
    PopUpSounds::PlayTap();
    _notificationStatus = NotificationStatus::Off;
    InAppNotificationsManager::SetSubscription(false);
    ZorlaAppManager::SetNotificationStatus(_notificationStatus);
    engine::Object::Destroy(gameObject());
}
