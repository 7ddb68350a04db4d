#pragma once
// VerificationEmailPopUpScript: the popup that waits for the parent to confirm the account's address
// ("VerificationEmailPopUp"). It names the address the confirmation mail went to; OK asks the backend
// whether the address is now confirmed, Edit e-mail discards the login and returns to the screen the
// parent came from.
//
// - OK before the address is confirmed shows "Email not verified" and the popup stays; OK again asks
//   again. A failed profile request closes the busy indicator, so the parent can press OK again.
// - Once confirmed, the account's data is fetched (unless this login fetched it already) and then,
//   whether or not the popup is still open: an account that already holds child profiles keeps them and
//   its count (never less than the profiles it has) and goes to "HomeScene"; one without gets the count 0
//   and the profile-creation popup. The popup closes.
// - Edit e-mail: one default local profile, no remembered login, no stored account record; then
//   "LoginScene" reloads itself, "RegistrationScene" and "IntroAnimationScene" load "RegistrationScene",
//   any other scene stays.
// - Main thread only.
#include <optional>

#include "backend/PlayFabAuthService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class VerificationEmailPopUpScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kEmailSentPrefix = "Email sent to: ";
    static constexpr const char* kNotVerifiedMessage = "Email not verified";

    VerificationEmailPopUpScript();

    engine::Ref<engine::Button> okayButton;
    engine::Ref<engine::Button> editEmailButton;
    engine::Ref<engine::Text> email;
    engine::Ref<engine::GameObject> popUpLoading;

    void OnOkayPressed();
    void OnEditEmailPressed();
    // The fetch's success flag is not used: the routing reads what the store holds.
    static void PlayfabDataFetched(bool succeeded);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void OnProfileStatus(std::optional<EmailVerificationStatus> status);
    void DestroyLoadingPopup();
};
