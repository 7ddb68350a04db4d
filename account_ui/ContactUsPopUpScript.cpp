/*
 * Collects a message, checks that it can be sent, hands it to EmailSender and waits for the
 * matching answer. The field sending_ ties this together: it is 0 when idle and holds the mail's
 * id while one is under way, which blocks a second send and filters the answers. ValidateText
 * derives the state of the send button from it, so it has to be called again after sending_
 * changes. Every way out destroys the popup, and OnDestroy is the one place that unsubscribes,
 * closes the loading popup and runs the completion action.
 */
#include "account_ui/ContactUsPopUpScript.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "account_ui/PopUPSwitch.h"
#include "account_ui/RegistrationScriptable.h"
#include "account_ui/ReviewChain.h"
#include "backend/ContactUsEmailInfo.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "framework/GeneralAudioData.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Text.h"

using ZQD::UserReviewPopUp::ReviewChain;

namespace {

// Each name listed here is required: Send stays disabled until the remote settings contain it.
constexpr const char* kMembers[] = {"email_sender", "password", "server", "port", "email_receiver"};

std::string CredentialsText() {
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    return titleData ? titleData->ContactUsCredentialsData() : std::string();
}

// Empty when there is no account record or the record has no address, so the details block then
// shows a blank value.
std::string AccountEmail() {
    const auto& account = PlayerDataManager::PlayerAccountInfo;
    return account ? account->email.value_or("") : std::string();
}

// The parameter is unsigned char because isspace is undefined for negative values, which bytes of
// non-ASCII text can be where char is signed. For example, " \n" gives false and " a" gives true.
bool HasText(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return !std::isspace(c); });
}

}  // namespace

ContactUsPopUpScript::ContactUsPopUpScript() {
    OptOutOfFrameCalls();
    static const bool registered = engine::MethodRegistry::Register<ContactUsPopUpScript>(
                                       "CloseContectUsPopUp", &ContactUsPopUpScript::CloseContectUsPopUp) &&
                                   engine::MethodRegistry::Register<ContactUsPopUpScript>(
                                       "OnButtonPressed", &ContactUsPopUpScript::OnButtonPressed) &&
                                   engine::MethodRegistry::Register<ContactUsPopUpScript>(
                                       "OnBackGroundButtonPressed", &ContactUsPopUpScript::OnBackGroundButtonPressed);
    (void)registered;
}

void ContactUsPopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("closePopUp", closePopUp);
    visitor.Field("contactUsButton", contactUsButton);
    visitor.Field("backgroundButton", backgroundButton);
    visitor.Field("feedbackText", feedbackText);
    visitor.Field("errorLine", errorLine);
}

// ---- the details and the credentials ----

std::string ContactUsPopUpScript::DeviceDetails() {
    // Ten line breaks set the block well apart from the parent's own text, which is placed
    // directly before it.
    std::string block(10, '\n');
    block += std::string(34, '-');
    block +=
        "\nDetails about your device below will help us understand and fix any bugs and errors in the app.\n"
        "Please do not delete or change them.\nThank you.\n\nPlyfbID: ";
    block += PlayFabAuthService::PlayFabId;
    block += "\nEmail Address: " + AccountEmail();
    block += "\nModel: " + engine::SystemInfo::deviceModel();
    block += "\nOS: " + engine::SystemInfo::operatingSystem();
    block += "\nGPU: " + engine::SystemInfo::graphicsDeviceName();
    block += "\nGPU Ver: " + engine::SystemInfo::graphicsDeviceVersion();
    block += "\nAppVersion: " + PopUPSwitch::buildVersionNumber;
    block += "\nAppBuild: " + engine::Application::Version();
    block += std::string("\nDvBuild: ") + (engine::Application::IsDevelopmentBuild() ? "True" : "False");
    block += "\n" + std::string(34, '-');
    return block;
}

// Reports the first problem found: no text, not an object, or a missing member. Only the presence
// of members is tested, not their types or values.
bool ContactUsPopUpScript::CredentialsComplete(std::string* why) {
    const std::string text = CredentialsText();
    if (text.empty()) {
        if (why) *why = "the contact mail settings have not arrived";
        return false;
    }
    // Only the member names are looked at and named: the values hold the mail password.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    // Parsing runs with exceptions off, so malformed text yields a discarded value, which is not
    // an object and ends up here too.
    if (!record.is_object()) {
        if (why) *why = "the contact mail settings are not a record";
        return false;
    }
    for (const char* member : kMembers)
        if (!record.contains(member)) {
            if (why) *why = std::string("the contact mail settings lack \"") + member + "\"";
            return false;
        }
    return true;
}

// ---- the popup ----

void ContactUsPopUpScript::OnEnable() {
    // The change listener reports edits only, so text that is already in the field is judged here.
    if (engine::InputField* input = feedbackText.Get()) ValidateText(input->text());
}

void ContactUsPopUpScript::Start() {
    CheckToEnableClosePopupButton();
    const engine::Ref<ContactUsPopUpScript> self(this);
    if (engine::InputField* input = feedbackText.Get())
        input->onValueChanged.AddListener([self](const std::string& text) {
            if (ContactUsPopUpScript* alive = self.Get()) alive->ValidateText(text);
        });
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
    // One binder for all three buttons: it skips an unset button and calls the handler through a
    // member pointer only while the popup is alive.
    const auto bind = [&self](const engine::Ref<engine::Button>& button, void (ContactUsPopUpScript::*handler)()) {
        if (engine::Button* target = button.Get())
            target->onClick.AddListener([self, handler] {
                if (ContactUsPopUpScript* alive = self.Get()) (alive->*handler)();
            });
    };
    bind(contactUsButton, &ContactUsPopUpScript::OnButtonPressed);
    bind(backgroundButton, &ContactUsPopUpScript::OnBackGroundButtonPressed);
    bind(closePopUp, &ContactUsPopUpScript::CloseContectUsPopUp);
    // In the review chain OnBackGroundButtonPressed ignores the backdrop, so it should not react
    // visibly to a press either.
    if (CompletionCallback)
        if (engine::Button* backdrop = backgroundButton.Get())
            backdrop->SetTransition(engine::SelectableTransition::None);
    ShowError(false);
    // Unlike OnEnable, this also covers a missing input field: the empty string then leaves Send
    // disabled.
    ValidateText(feedbackText.Get() ? feedbackText.Get()->text() : std::string());
}

void ContactUsPopUpScript::CheckToEnableClosePopupButton() {
    if (!CompletionCallback) return;  // the template's own state stands
    if (engine::Button* close = closePopUp.Get()) close->gameObject()->SetActive(true);
}

void ContactUsPopUpScript::ValidateText(const std::string& text) {
    engine::Button* send = contactUsButton.Get();
    if (!send) return;
    std::string why;
    const bool credentials = CredentialsComplete(&why);
    // This method runs on every edit, so without the flag each typed character would log the same
    // warning.
    if (!credentials && !credentialsLogged_) {
        credentialsLogged_ = true;
        engine::Debug::LogWarning("ContactUsPopUpScript: messages cannot be sent: " + why);
    }
    // All three conditions must hold. With complete credentials and the text "Hi", Send is enabled
    // while sending_ is 0 and disabled once a mail has its id.
    send->SetInteractable(credentials && sending_ == 0 && HasText(text));
}

void ContactUsPopUpScript::OnButtonPressed() {
    engine::InputField* input = feedbackText.Get();
    const std::string text = input ? input->text() : std::string();
    std::string why;
    // Repeats the button's conditions because the method can also be called by its registered
    // name, where the interactable state does not count.
    if (sending_ != 0 || !HasText(text)) return;
    SoundsManager::PlayTapSound();
    if (!CredentialsComplete(&why)) {
        engine::Debug::LogWarning("ContactUsPopUpScript: the message was not sent: " + why);
        return;
    }
    const std::optional<ContactUsEmailInfo> info = ContactUsEmailInfo::FromJsonText(CredentialsText());
    if (!info) return;  // logged by the reader
    const EmailSenderInfo sender = info->SenderInfo();
    ShowError(false);
    // Subscribed at the first send and before the mail leaves, so its outcome cannot be missed. A
    // retry finds the token set and does not subscribe twice, which would deliver each outcome
    // twice.
    if (!mailToken_) {
        const engine::Ref<ContactUsPopUpScript> self(this);
        mailToken_ = EmailSender::mailFinished.Add([self](EmailSender::MailId id, bool sent) {
            if (ContactUsPopUpScript* alive = self.Get()) alive->OnMailFinished(id, sent);
        });
    }
    sending_ =
        EmailSender::SendEmail(&sender, {info->email_receiver}, kSubject, text + DeviceDetails(), AccountEmail(), true);
    // An id of 0 means no mail was started and no answer will come. Returning here keeps the
    // loading popup closed and leaves Send enabled for another try.
    if (sending_ == 0) {
        ShowError(true);
        return;
    }
    if (!loadingPopup_.Get())
        loadingPopup_ = engine::Ref<engine::GameObject>(PopUpManagerScript::MakePopUp(PopUps::LoadingPopUp));
    // Since sending_ is now non-zero, this call disables Send until the answer arrives.
    ValidateText(text);
}

void ContactUsPopUpScript::OnMailFinished(EmailSender::MailId id, bool sent) {
    // The event is static and can carry the outcomes of other mails: while sending_ is 7, an
    // answer for 6 is ignored. The test for 0 keeps an empty id from matching the idle state.
    if (id == 0 || id != sending_) return;
    // Must come before ValidateText below, or Send would stay disabled after a failed mail.
    sending_ = 0;
    CloseLoadingPopup();
    if (!sent) {
        ShowError(true);
        ValidateText(feedbackText.Get() ? feedbackText.Get()->text() : std::string());
        return;
    }
    ReviewChain::Record(kEventName, "Sent Feedback");
    ReviewChain::MarkFeedbackSent();
    // The completion action is not run here; destroying the popup leads to OnDestroy, which does
    // it for every exit.
    PopUpManagerScript::DestroyObj(gameObject());
}

void ContactUsPopUpScript::CloseContectUsPopUp() {
    SoundsManager::PlayTapSound();
    ReviewChain::Record(kEventName, "No, thanks");
    ReviewChain::ResetPlayCount();
    PopUpManagerScript::DestroyObj(gameObject());
}

void ContactUsPopUpScript::OnBackGroundButtonPressed() {
    // In the review chain the parent has to send or use the close button, so a stray tap beside
    // the popup does not end the step.
    if (CompletionCallback) return;
    PopUpManagerScript::DestroyObj(gameObject());
}

void ContactUsPopUpScript::OnDestroy() {
    // Removed so that the event does not keep a listener for a popup that is gone. A mail still
    // under way then finishes without anyone here acting on its outcome.
    if (mailToken_) EmailSender::mailFinished.Remove(mailToken_);
    mailToken_ = 0;
    CloseLoadingPopup();
    if (CompletionCallback) {
        // Recorded before the action runs, so this event precedes any that the chain's next step
        // records.
        ReviewChain::Record(kEventName, "Yes");
        CompletionCallback.Run();
    }
}

void ContactUsPopUpScript::ShowError(bool shown) {
    engine::GameObject* line = errorLine.Get();
    if (!line) return;
    // The text is written only when the line is to be shown, and before it becomes active, so the
    // line never appears with old wording.
    if (shown)
        if (engine::Text* message = RegistrationScriptable::ErrorTextOf(line)) message->SetText(kSendFailedMessage);
    line->SetActive(shown);
}

// Called after an answer and again from OnDestroy. Resetting the Ref makes the second call do
// nothing.
void ContactUsPopUpScript::CloseLoadingPopup() {
    if (engine::GameObject* busy = loadingPopup_.Get()) PopUpManagerScript::DestroyObj(busy);
    loadingPopup_ = {};
}
