#pragma once
// ZQD::UserReviewPopUp::UserReviewPopUpFeedback: the feedback step of the review chain (kind
// UserReviewPopUpThree), opened by the first popup's needs-work answer.
// - OnClickYesFeedbackbutton opens the contact popup (ContactUsPopUp) and hands it CompletionCallback, so
//   the chain ends when that popup goes; when it cannot be opened the chain ends here (logged).
// - OnclickNoThanksFeedBackButton resets the account's play count, saves it, records "User Review Feedback
//   Popup" and ends the chain with DestroyPopup: CompletionCallback runs, then the popup closes.
// The popup closed is popUp, or this object when it is not set. CompletionCallback runs exactly once, also
// when the popup goes without an answer. The popup sound plays when it opens, the tap sound with each answer. Main thread only.
#include "account_ui/ChainCompletion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace ZQD::UserReviewPopUp {

class UserReviewPopUpFeedback : public engine::ScriptBehaviour {
public:
    UserReviewPopUpFeedback();

    engine::Ref<engine::GameObject> popUp;
    ChainCompletion CompletionCallback;

    void Init(ChainCompletion action) { CompletionCallback = std::move(action); }

    void OnClickYesFeedbackbutton();
    void OnclickNoThanksFeedBackButton();
    void DestroyPopup();

    static constexpr const char* kEventName = "User Review Feedback Popup";

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override { CompletionCallback.Run(); }
};

}  // namespace ZQD::UserReviewPopUp
