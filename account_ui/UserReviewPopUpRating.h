#pragma once
// ZQD::UserReviewPopUp::UserReviewPopUpRating: the rating step of the review chain (kind
// UserReviewPoUpTwo), opened by the first popup's yes.
// - OnClickYesRateButton starts a store review (GoogleInAppReview: the store's link when the prompt fails),
//   marks the account as having reviewed (the chain never comes back for it) and saves it.
// - OnClickNoThanksRateButton resets the account's play count (the chain comes back after another full
//   count) and saves it.
// Both record "User Review Rating Popup" and end the chain with DestroyRatePopUp: CompletionCallback runs,
// then the popup (popup, or this object) closes. CompletionCallback runs exactly once, also when the popup
// goes without an answer. The popup sound plays when it opens, the tap sound with each answer. Main thread only.
#include "account_ui/ChainCompletion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace ZQD::UserReviewPopUp {

class UserReviewPopUpRating : public engine::ScriptBehaviour {
public:
    UserReviewPopUpRating();

    engine::Ref<engine::GameObject> popup;
    ChainCompletion CompletionCallback;

    void Init(ChainCompletion action) { CompletionCallback = std::move(action); }

    void OnClickYesRateButton();
    void OnClickNoThanksRateButton();
    void DestroyRatePopUp();

    static constexpr const char* kEventName = "User Review Rating Popup";

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override { CompletionCallback.Run(); }
};

}  // namespace ZQD::UserReviewPopUp
