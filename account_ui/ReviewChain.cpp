/*
 * Carries out what an answer in a review popup entails: a change to the account record, an
 * analytics event, a sound, and the opening or closing of a popup. The four account changes go
 * through ChangeAccount, which lets a small function edit the record and then saves it. MakeStep,
 * DropStep and LogMissingStep do the work behind the header's OpenStep template.
 */
#include "account_ui/ReviewChain.h"

#include <functional>
#include <memory>

#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "framework/PopUpManagerScript.h"
#include "framework/GeneralAudioData.h"
#include "framework/QXManager.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"

namespace ZQD::UserReviewPopUp {

namespace {

// `what` appears only in the warning. The local shared_ptr keeps the record alive through both the
// change and the save.
void ChangeAccount(const char* what, const std::function<void(PlayerAccountInfo&)>& change) {
    const std::shared_ptr<PlayerAccountInfo> account = PlayerDataManager::PlayerAccountInfo;
    if (!account) {
        engine::Debug::LogWarning(std::string("ReviewChain: no account record; the answer is not kept (") + what + ")");
        return;
    }
    change(*account);
    // The record was edited in place, so nothing here takes the change back when the save fails.
    engine::Status saved = PlayerDataManager::SetCurrentPlayerAccountInfoData(account);
    (void)saved;  // the store logs its own errors
}

}  // namespace

void ReviewChain::ResetPlayCount() {
    ChangeAccount("play count reset", [](PlayerAccountInfo& account) { account.totalNumberOfContentPlayed = 0; });
}

void ReviewChain::MarkDontShowAgain() {
    ChangeAccount("do not ask again", [](PlayerAccountInfo& account) {
        account.totalNumberOfContentPlayed = 0;
        account.setDontShowAgainUserReviewPopUp = true;
    });
}

void ReviewChain::MarkReviewed() {
    ChangeAccount("reviewed", [](PlayerAccountInfo& account) { account.hasReviewedUserReviewpopUp = true; });
}

// Sets the same flag as MarkReviewed and also zeroes the count, with one save for both.
void ReviewChain::MarkFeedbackSent() {
    ChangeAccount("feedback sent", [](PlayerAccountInfo& account) {
        account.totalNumberOfContentPlayed = 0;
        account.hasReviewedUserReviewpopUp = true;
    });
}

void ReviewChain::Record(const std::string& eventName, const std::string& action) {
    QXManager::UserReviewPopupMixPanelEvents(eventName, action);
}

void ReviewChain::PopUpSound() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
}

void ReviewChain::TapSound() { SoundsManager::PlayTapSound(); }

engine::GameObject* ReviewChain::MakeStep(PopUps kind) { return PopUpManagerScript::MakePopUp(kind); }

// OpenStep calls this for a popup that lacks the wanted component, so none stays open without its
// step.
void ReviewChain::DropStep(engine::GameObject* made) { engine::Object::Destroy(made); }

void ReviewChain::LogMissingStep(PopUps kind) {
    engine::Debug::LogError("ReviewChain: cannot open popup " + std::to_string(static_cast<int>(kind)) +
                            " of the review chain; the chain ends here");
}

void ReviewChain::Close(const engine::Ref<engine::GameObject>& popUp, engine::GameObject* answered) {
    // `popUp` wins when both are set.
    engine::GameObject* target = popUp.Get() ? popUp.Get() : answered;
    PopUpManagerScript::DestroyObj(target);
}

}  // namespace ZQD::UserReviewPopUp
