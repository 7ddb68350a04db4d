/*
 * Handles the rating answers, both of which update the account through ReviewChain and then end
 * the chain through DestroyRatePopUp. No further popup of the chain is opened from here, so the
 * completion is run and not handed on.
 */
#include "account_ui/UserReviewPopUpRating.h"

#include "account_ui/GoogleInAppReview.h"
#include "account_ui/ReviewChain.h"
#include "platform/engine/MethodRegistry.h"

namespace ZQD::UserReviewPopUp {

UserReviewPopUpRating::UserReviewPopUpRating() {
    OptOutOfFrameCalls();
    // One registration for the class, made when its first instance is constructed.
    static const bool registered =
        engine::MethodRegistry::Register<UserReviewPopUpRating>("OnClickYesRateButton",
                                                                &UserReviewPopUpRating::OnClickYesRateButton) &&
        engine::MethodRegistry::Register<UserReviewPopUpRating>("OnClickNoThanksRateButton",
                                                                &UserReviewPopUpRating::OnClickNoThanksRateButton) &&
        engine::MethodRegistry::Register<UserReviewPopUpRating>("DestroyRatePopUp",
                                                                &UserReviewPopUpRating::DestroyRatePopUp);
    (void)registered;
}

void UserReviewPopUpRating::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("popup", popup);
}

void UserReviewPopUpRating::OnClickYesRateButton() {
    ReviewChain::TapSound();
    ReviewChain::Record(kEventName, "Yes");
    GoogleInAppReview::Initialize();
    // Follows the review request directly without looking at its outcome, so the account counts as
    // reviewed once the player has agreed to rate.
    ReviewChain::MarkReviewed();
    DestroyRatePopUp();
}

void UserReviewPopUpRating::OnClickNoThanksRateButton() {
    ReviewChain::TapSound();
    ReviewChain::ResetPlayCount();
    ReviewChain::Record(kEventName, "No, thanks");
    DestroyRatePopUp();
}

// Runs the completion while this popup still exists, then closes it. The later Run from OnDestroy
// has no further effect, as ChainCompletion acts only once.
void UserReviewPopUpRating::DestroyRatePopUp() {
    CompletionCallback.Run();
    ReviewChain::Close(popup, gameObject());
}

void UserReviewPopUpRating::Start() { ReviewChain::PopUpSound(); }

}  // namespace ZQD::UserReviewPopUp
