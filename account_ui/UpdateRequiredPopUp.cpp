/*
 * Announces itself with a sound in Start and routes the button to OnUpdatePressed, which requests
 * the store page and then decides from a shared title-data flag whether to close.
 */
#include "account_ui/UpdateRequiredPopUp.h"

#include "account_ui/PopUpSounds.h"
#include "backend/TitleDataManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/services/StoreReview.h"

void UpdateRequiredPopUp::Start() {
    PopUpSounds::PlayOpen();
    if (engine::Button* button = updateButton.Get())
        button->onClick.AddListener([self = engine::Ref<UpdateRequiredPopUp>(this)] {
            if (UpdateRequiredPopUp* alive = self.Get()) alive->OnUpdatePressed();
        });
}

void UpdateRequiredPopUp::OnUpdatePressed() {
    // The callback captures nothing from the popup, so it may run after the popup has been
    // destroyed. A failure is only logged and does not affect the closing below.
    engine::StoreReview::LaunchReview([](const engine::Status& opened) {
        if (!opened) engine::Debug::LogWarning("UpdateRequiredPopUp: the store page did not open: " + opened.error());
    });
    PopUpSounds::PlayTap();
    if (TitleDataManager::CloseUpdatePopupAfterRedirection) engine::Object::Destroy(gameObject());
}
