#pragma once
// ShareLove: the buttons of the share-the-love scene ("ShareTheLove"), wired by name in the scene.
//
// - LeaveReview: the event "WriteReviewButtonClicked", then the app's page in the store.
// - SetShareAnalytic: the event "ShareZorlaButtonClicked".
// - ShowShareSheet: the share sheet with kShareSubject as subject and title and the text kShareMessage,
//   one space and the share link. On the desktop the sheet copies the text to the clipboard instead, and
//   `copiedNotice` (when set) is shown to say so.
// - TellAFriendForDesktop does nothing here. MyEscapeURL escapes like the app's mail links (MailLink).
// - The share link is a deployment setting (ZORLA_SHARE_LINK at start-up); empty until set.
// - Main thread only.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"

class ShareLove : public engine::ScriptBehaviour {
public:
    static constexpr const char* kShareSubject = "Zorla Stories: Halal entertainment for Muslim kids";
    static constexpr const char* kShareMessage =
        "Salaam, have you tried the Zorla Stories app? We love it. It's full of fungames and stories that teach "
        "kids about Islam.";

    ShareLove();

    engine::Ref<engine::GameObject> copiedNotice;

    void LeaveReview();
    void SetShareAnalytic();
    void ShowShareSheet();
    void TellAFriendForDesktop() {}
    static std::string MyEscapeURL(const std::string& text);

    // The whole text handed to the share sheet.
    static std::string ShareText();

    static const std::string& ShareLink();
    static void SetShareLink(std::string link);
    static void ResetForTests() { SetShareLink({}); }

    void Fields(engine::FieldVisitor& visitor) override {
        ScriptBehaviour::Fields(visitor);
        visitor.Field("copiedNotice", copiedNotice);
    }
};

inline const engine::ResetRegistration registerShareLoveReset{engine::ResetStage::AppManagers, "ShareLove",
                                                              &ShareLove::ResetForTests};
