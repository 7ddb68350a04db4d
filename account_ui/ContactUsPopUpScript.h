#pragma once
// ContactUsPopUpScript: the contact popup (kind ContactUsPopUp). For now it carries the completion that
// the review chain hands it and the close action; writing and sending the message come with the contact
// screen.
// - CloseContectUsPopUp (the close button) runs CompletionCallback and closes the popup. The popup
//   going any other way (the send button, another screen destroying it) runs it too: it runs exactly once
//   when the popup goes, and never when none was given (the settings screen opens it without one).
// - Main thread only.
#include "account_ui/ChainCompletion.h"
#include "platform/engine/ScriptBehaviour.h"

class ContactUsPopUpScript : public engine::ScriptBehaviour {
public:
    ContactUsPopUpScript();

    ZQD::UserReviewPopUp::ChainCompletion CompletionCallback;

    void Init(ZQD::UserReviewPopUp::ChainCompletion action) { CompletionCallback = std::move(action); }

    void CloseContectUsPopUp();

protected:
    void OnDestroy() override { CompletionCallback.Run(); }
};
