#pragma once
// ZQD::UserReviewPopUp::ReviewChain: the steps the review chain's popups share, so each answer reads as
// its list of steps.
// - The account changes (ResetPlayCount, MarkDontShowAgain, MarkReviewed, MarkFeedbackSent) change the signed-in account
//   record and save it at once (file and backend). Without an account record they log a warning and
//   change nothing.
// - Record sends an answer as the analytics event with its "Action Performed".
// - PopUpSound (a step opening) and TapSound (an answer) are the popups' general sounds.
// - OpenStep makes a popup of the factory and returns the Step component on it or its children; nullptr
//   (logged) when the popup or the component is missing, and a popup made without the component is
//   removed again.
// - Close destroys the answered popup: `popUp` when set, else the object the answering component is on.
// - Main thread only.
#include <string>

#include "framework/PopUps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ZQD::UserReviewPopUp {

class ReviewChain {
public:
    ReviewChain() = delete;

    static void ResetPlayCount();
    static void MarkDontShowAgain();
    static void MarkReviewed();
    // A contact message went: the count starts again and the chain never returns for the account.
    static void MarkFeedbackSent();

    static void Record(const std::string& eventName, const std::string& action);
    static void PopUpSound();
    static void TapSound();

    template <class Step>
    static Step* OpenStep(PopUps kind) {
        engine::GameObject* made = MakeStep(kind);
        Step* step = made ? made->GetComponentInChildren<Step>(true) : nullptr;
        if (made && !step) DropStep(made);
        if (!step) LogMissingStep(kind);
        return step;
    }

    static void Close(const engine::Ref<engine::GameObject>& popUp, engine::GameObject* answered);

private:
    static engine::GameObject* MakeStep(PopUps kind);
    static void DropStep(engine::GameObject* made);
    static void LogMissingStep(PopUps kind);
};

}  // namespace ZQD::UserReviewPopUp
