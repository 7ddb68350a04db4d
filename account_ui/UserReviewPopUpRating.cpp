#include "account_ui/UserReviewPopUpRating.h"

#include "account_ui/ReviewChain.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/StoreReview.h"

namespace ZQD::UserReviewPopUp {

namespace {

// The store's own review prompt; when it cannot be shown, the app's page in the store instead.
void AskTheStoreForAReview() {
    engine::StoreReview::RequestReview([](const engine::Status& prompted) {
        if (prompted) return;
        engine::Debug::LogWarning("UserReviewPopUpRating: no review prompt (" + prompted.error() +
                                  "); opening the store page");
        engine::StoreReview::LaunchReview([](const engine::Status& opened) {
            if (!opened) engine::Debug::LogWarning("UserReviewPopUpRating: no store page: " + opened.error());
        });
    });
}

}  // namespace

UserReviewPopUpRating::UserReviewPopUpRating() {
    OptOutOfFrameCalls();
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
    ReviewChain::Record(kEventName, "Yes");
    AskTheStoreForAReview();
    ReviewChain::MarkReviewed();
    DestroyRatePopUp();
}

void UserReviewPopUpRating::OnClickNoThanksRateButton() {
    ReviewChain::ResetPlayCount();
    ReviewChain::Record(kEventName, "No, thanks");
    DestroyRatePopUp();
}

void UserReviewPopUpRating::DestroyRatePopUp() {
    CompletionCallback.Run();
    ReviewChain::Close(popup, gameObject());
}

}  // namespace ZQD::UserReviewPopUp
