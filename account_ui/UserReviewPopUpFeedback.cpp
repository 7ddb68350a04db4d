/*
 * Handles the two answers of the feedback step, each of which either passes the chain's completion
 * on or runs it here before closing. The order matters: OnDestroy also runs CompletionCallback, so
 * it must have been handed over or run by the time the popup goes.
 */
#include "account_ui/UserReviewPopUpFeedback.h"

#include "account_ui/ContactUsPopUpScript.h"
#include "account_ui/ReviewChain.h"
#include "platform/engine/MethodRegistry.h"

namespace ZQD::UserReviewPopUp {

UserReviewPopUpFeedback::UserReviewPopUpFeedback() {
    OptOutOfFrameCalls();
    // A function-local static, so the names are registered once, when the first instance is
    // constructed.
    static const bool registered =
        engine::MethodRegistry::Register<UserReviewPopUpFeedback>("OnClickYesFeedbackbutton",
                                                                  &UserReviewPopUpFeedback::OnClickYesFeedbackbutton) &&
        engine::MethodRegistry::Register<UserReviewPopUpFeedback>(
            "OnclickNoThanksFeedBackButton", &UserReviewPopUpFeedback::OnclickNoThanksFeedBackButton) &&
        engine::MethodRegistry::Register<UserReviewPopUpFeedback>("DestroyPopup",
                                                                  &UserReviewPopUpFeedback::DestroyPopup);
    (void)registered;
}

void UserReviewPopUpFeedback::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("popUp", popUp);
}

void UserReviewPopUpFeedback::OnClickYesFeedbackbutton() {
    ReviewChain::TapSound();
    if (auto* contact = ReviewChain::OpenStep<ContactUsPopUpScript>(PopUps::ContactUsPopUp)) {
        // The contact popup now owns the completion. Closing without this step would let OnDestroy
        // end the chain while that popup is still open.
        CompletionCallback.HandTo(contact->CompletionCallback);
    } else {
        CompletionCallback.Run();
    }
    ReviewChain::Close(popUp, gameObject());
}

void UserReviewPopUpFeedback::OnclickNoThanksFeedBackButton() {
    ReviewChain::TapSound();
    ReviewChain::ResetPlayCount();
    ReviewChain::Record(kEventName, "No, thanks");
    DestroyPopup();
}

// OnDestroy calls Run again after this one; ChainCompletion is what keeps the second call from
// repeating the action.
void UserReviewPopUpFeedback::DestroyPopup() {
    CompletionCallback.Run();
    ReviewChain::Close(popUp, gameObject());
}

void UserReviewPopUpFeedback::Start() { ReviewChain::PopUpSound(); }

}  // namespace ZQD::UserReviewPopUp
