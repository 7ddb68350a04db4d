/*
 * Starts the review chain and branches it by answer. The yes and needs-work handlers follow one
 * pattern: open the next popup, record the answer, move the completion into the new popup or run
 * it when none opened, and close this one last. The don't-show-again handler opens nothing, so it
 * runs the completion itself. The next step stays unaware of this popup and holds only the
 * completion it was given.
 */
#include "account_ui/UserReviewPopUpManager.h"

#include "account_ui/ReviewChain.h"
#include "account_ui/UserReviewPopUpFeedback.h"
#include "account_ui/UserReviewPopUpRating.h"
#include "platform/engine/MethodRegistry.h"

namespace ZQD::UserReviewPopUp {

UserReviewPopUpManager::UserReviewPopUpManager() {
    OptOutOfFrameCalls();
    // Registered once, by the first instance constructed; later instances skip the initialiser.
    static const bool registered = engine::MethodRegistry::Register<UserReviewPopUpManager>(
                                       "OnClickYesButton", &UserReviewPopUpManager::OnClickYesButton) &&
                                   engine::MethodRegistry::Register<UserReviewPopUpManager>(
                                       "OnClickNeedWork", &UserReviewPopUpManager::OnClickNeedWork) &&
                                   engine::MethodRegistry::Register<UserReviewPopUpManager>(
                                       "OnClickDontShowAgain", &UserReviewPopUpManager::OnClickDontShowAgain);
    (void)registered;
}

void UserReviewPopUpManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("popUp", popUp);
}

void UserReviewPopUpManager::OnClickYesButton() {
    ReviewChain::TapSound();
    auto* rating = ReviewChain::OpenStep<UserReviewPopUpRating>(PopUps::UserReviewPoUpTwo);
    ReviewChain::Record(kEventName, "Yes");
    if (rating) {
        // Must come before Close, because OnDestroy runs whatever completion this popup still
        // holds, and the chain would then end while the rating step is open.
        CompletionCallback.HandTo(rating->CompletionCallback);
    } else {
        CompletionCallback.Run();
    }
    ReviewChain::Close(popUp, gameObject());
}

void UserReviewPopUpManager::OnClickNeedWork() {
    ReviewChain::TapSound();
    auto* feedback = ReviewChain::OpenStep<UserReviewPopUpFeedback>(PopUps::UserReviewPopUpThree);
    // The answer is recorded whether or not the feedback popup opened.
    ReviewChain::Record(kEventName, "Need's Work");
    if (feedback) {
        CompletionCallback.HandTo(feedback->CompletionCallback);
    } else {
        CompletionCallback.Run();
    }
    ReviewChain::Close(popUp, gameObject());
}

void UserReviewPopUpManager::OnClickDontShowAgain() {
    ReviewChain::TapSound();
    // The account is marked before the completion runs, so whatever the completion starts already
    // finds the choice made.
    ReviewChain::MarkDontShowAgain();
    ReviewChain::Record(kEventName, "Don't show it again");
    CompletionCallback.Run();
    ReviewChain::Close(popUp, gameObject());
}

void UserReviewPopUpManager::Start() { ReviewChain::PopUpSound(); }

}  // namespace ZQD::UserReviewPopUp
