#pragma once
// ZQD::UserReviewPopUp::UserReviewPopUpManager: the first popup of the review chain (kind UserReviewPopUP
// of the popup factory, "Do you enjoy Zorla?"). Its buttons are bound to the three answers:
// - OnClickYesButton opens UserReviewPoUpTwo (the rating step) and hands it CompletionCallback;
// - OnClickNeedWork opens UserReviewPopUpThree (the feedback step) and hands it CompletionCallback;
// - OnClickDontShowAgain resets the account's play count, marks it not to be asked again, saves the
//   account and runs CompletionCallback.
// Each answer records the analytics event "User Review Popup" and closes the popup (popUp, or this
// object when it is not set). When the next step cannot be opened, the chain ends here (logged).
// - CompletionCallback (the factory sets it: the recommendation panel) runs exactly once however the
//   chain ends, also when this popup goes without an answer (see ChainCompletion).
// - The popup sound plays when it opens, the tap sound with each answer.
// - Main thread only.
#include "account_ui/ChainCompletion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"

namespace ZQD::UserReviewPopUp {

class UserReviewPopUpManager : public engine::ScriptBehaviour {
public:
    UserReviewPopUpManager();

    engine::Ref<engine::GameObject> popUp;
    ChainCompletion CompletionCallback;

    void Init(ChainCompletion action) { CompletionCallback = std::move(action); }

    void OnClickYesButton();
    void OnClickNeedWork();
    void OnClickDontShowAgain();

    static constexpr const char* kEventName = "User Review Popup";

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnDestroy() override { CompletionCallback.Run(); }
};

}  // namespace ZQD::UserReviewPopUp
