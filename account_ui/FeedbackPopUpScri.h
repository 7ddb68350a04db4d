#pragma once
// FeedbackPopUpScri: the feedback popup (kind FeedbackPopUp) that follows a "needs work" to the
// are-you-enjoying prompt. On its first frame it plays the popup sound and binds its buttons.
// - yes (OnYesPressed): tap sound, "Enjoy" = 1, the feedback mail draft opened (FeedbackMailLink), the popup
//   destroyed; then "popup_user_review" with "user_response" = "Yes".
// - no (OnNoPressed): tap sound, "Enjoy" = 1, destroyed; "popup_user_review" / "No".
// The mail goes to the feedback address with the feedback subject and body (AppLinks; the body defaults to
// the device details), escaped by MyEscapeURL; without a feedback address nothing opens (one log line).
// An answer runs once. Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/store/Result.h"
#include "platform/ui/Button.h"

class FeedbackPopUpScri : public engine::ScriptBehaviour {
public:
    FeedbackPopUpScri() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

    void OnYesPressed();
    void OnNoPressed();

    // Standard URL escaping, then every "+" as "%20" (MailLink's escaping).
    static std::string MyEscapeURL(const std::string& text);
    static engine::Result<std::string> FeedbackMailLink();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void Answer(bool openMail, const char* response);
    bool answered_ = false;
};
