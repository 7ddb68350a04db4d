#pragma once
// UpdateRequiredPopUp: the update-required notice (popup kind UpdateRequiredPopUp), opened by PopUpHandler
// when the store has a newer version than the installed app.
//
// - At its first frame it plays the popup clip and binds `updateButton`.
// - The button opens the app's page in the store (engine::StoreReview::LaunchReview), plays the tap clip
//   and closes the notice only when TitleDataManager::CloseUpdatePopupAfterRedirection is set. Otherwise
//   (the default, and when the key is missing) the notice stays over the screen on purpose: the app is
//   not to be used until it is updated.
// - Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class UpdateRequiredPopUp : public engine::ScriptBehaviour {
public:
    UpdateRequiredPopUp() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> updateButton;

    void OnUpdatePressed();

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("updateButton", updateButton);
    }

protected:
    void Start() override;
};
