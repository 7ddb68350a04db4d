#pragma once
// ContactUsPopUpScript: the contact popup (kind ContactUsPopUp): a parent types a message that goes to the
// support mailbox by SMTP (EmailSender) with the device details appended.
//
// - First frame: the close button shows when a completion action is set (the review chain); the text
//   input is bound to ValidateText; the popup sound plays; send, backdrop and close are bound; with a
//   completion action the backdrop gets no visual transition.
// - ValidateText (on enable and on every edit): send is interactable exactly while the text holds a
//   character other than white space, the remote configuration's "contact_us_credentials_data" has all
//   five members, and no message is on its way. Missing credentials are logged once per popup.
// - Send (OnButtonPressed): the mail ("Contact Us", the text and DeviceDetails(), Reply-To the account
//   e-mail) leaves on a worker thread behind the loading popup, and the popup waits for the outcome:
//   sent: "Sent Feedback" recorded, the account's play count reset and its reviewed flag set (saved), the
//   popup destroyed; not sent: the popup stays with the text and kSendFailedMessage on its error line,
//   and nothing is recorded or reset.
// - Close (CloseContectUsPopUp): "No, thanks" recorded, the play count reset (saved), the popup destroyed.
// - Backdrop (OnBackGroundButtonPressed): without a completion action the popup is destroyed; with one it
//   does nothing.
// - When the popup goes, however it goes, with a completion action still held: "Yes" recorded, then the
//   action runs, exactly once. Events go as "User Review Feedback Popup" with their "Action Performed".
// - NOTE: the SMTP password never leaves memory: it is read for the send and never logged or shown.
// - Main thread only.
#include <string>

#include "account_ui/ChainCompletion.h"
#include "backend/EmailSender.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class ContactUsPopUpScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kEventName = "User Review Feedback Popup";
    static constexpr const char* kSubject = "Contact Us";
    static constexpr const char* kSendFailedMessage = "We could not send your message. Please try again.";

    ContactUsPopUpScript();

    engine::Ref<engine::Button> closePopUp;
    engine::Ref<engine::Button> contactUsButton;
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::InputField> feedbackText;
    // The line under the text that says a message did not go (optional).
    engine::Ref<engine::GameObject> errorLine;
    ZQD::UserReviewPopUp::ChainCompletion CompletionCallback;

    void Init(ZQD::UserReviewPopUp::ChainCompletion action) { CompletionCallback = std::move(action); }

    void ValidateText(const std::string& text);
    void OnButtonPressed();
    void CloseContectUsPopUp();
    void OnBackGroundButtonPressed();
    void CheckToEnableClosePopupButton();

    // The block of device and account details every contact message ends with.
    static std::string DeviceDetails();
    // True when "contact_us_credentials_data" holds all five members; otherwise `why` says what is missing.
    static bool CredentialsComplete(std::string* why = nullptr);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnMailFinished(EmailSender::MailId id, bool sent);
    void ShowError(bool shown);
    void CloseLoadingPopup();

    EmailSender::MailId sending_ = 0;
    engine::Event<EmailSender::MailId, bool>::Token mailToken_ = 0;
    engine::Ref<engine::GameObject> loadingPopup_;
    bool credentialsLogged_ = false;
};
