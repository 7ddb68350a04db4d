#pragma once
// RatingPopUpScript: the rating popup (kind RatingPopUp) that follows a "yes" to the are-you-enjoying
// prompt. On its first frame it plays the popup sound and binds its buttons.
// - yes (OnYesPressed): tap sound, "Enjoy" = 1, the app's store listing page in the browser (AppLinks; not
//   set: one log line), the popup destroyed; then "user_rating" with "user_response" = "Yes".
// - no (OnNoPressed): tap sound, destroyed; "user_rating" / "No".
// An answer runs once. Main thread only.
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"

class RatingPopUpScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kEventName = "user_rating";

    RatingPopUpScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

    void OnYesPressed();
    void OnNoPressed();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    bool answered_ = false;
};
