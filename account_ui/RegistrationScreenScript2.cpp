/*
 * Runs the password page without waiting on the backend: a press checks both fields, stores the
 * password and raises an event that hands the account creation to its listener. The visible mark
 * beside the first field doubles as state: ErrorMessage and a passed check switch it on, and
 * OnTyping reads it to decide whether to start both fields afresh. Update repaints the button from
 * the fields' text, independently of the marks.
 */
#include "account_ui/RegistrationScreenScript2.h"

#include <exception>

#include "account_ui/OnBoardingUImanager.h"
#include "account_ui/RegistrationManager.h"
#include "backend/ZorlaAnalytics.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

namespace {

void RegisterMethods() {
    // The && chain stops at the first Register that returns false, so the names after it would
    // then stay unregistered.
    static const bool registered =
        engine::MethodRegistry::Register<RegistrationScreenScript2>("NextPress",
                                                                    &RegistrationScreenScript2::NextPress) &&
        engine::MethodRegistry::Register<RegistrationScreenScript2>("OnTextComplete",
                                                                    &RegistrationScreenScript2::OnTextComplete) &&
        engine::MethodRegistry::Register<RegistrationScreenScript2>("OnTyping", &RegistrationScreenScript2::OnTyping);
    (void)registered;
}

// An absent field reads as empty text, so a page with a missing input ends in "Password is
// required" instead of a null access.
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.Get();
    return input ? input->text() : std::string();
}

}  // namespace

RegistrationScreenScript2::RegistrationScreenScript2() {
    UpdateOnlyOnInput();
    RegisterMethods();
    RegistrationScriptable::Register();
}

// passwordMatch and errorText are not visited: the first is set by a press, the second is looked
// up in Start.
void RegistrationScreenScript2::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("registrationScriptable", registrationScriptable);
    visitor.Field("buttonNext", buttonNext);
    visitor.Field("buttonNextImage", buttonNextImage);
    visitor.Field("statusCheckImage1", statusCheckImage1);
    visitor.Field("statusCheckImage2", statusCheckImage2);
    visitor.Field("statusCheckText", statusCheckText);
    visitor.Field("password1", password1);
    visitor.Field("password2", password2);
}

void RegistrationScreenScript2::Start() {
    errorText = engine::Ref<engine::Text>(RegistrationScriptable::ErrorTextOf(statusCheckText.Get()));
    if (engine::Button* next = buttonNext.Get())
        next->onClick.AddListener([self = engine::Ref<RegistrationScreenScript2>(this)] {
            if (RegistrationScreenScript2* alive = self.Get()) alive->NextPress();
        });
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->EmptyButtonImage() : nullptr);
    if (engine::Text* label = NextLabel()) label->SetColor(RegistrationStatus::kWhiteLabel);
    // The marks have to start hidden, because OnTyping takes a visible first mark as the signal to
    // empty both fields.
    RegistrationScriptable::HideMark(statusCheckImage1);
    RegistrationScriptable::HideMark(statusCheckImage2);
    RegistrationScriptable::ShowObject(statusCheckText, false);
}

void RegistrationScreenScript2::Update() {
    // One filled field is enough for the blue look, while NextPress wants both: "abc" beside an
    // empty field shows blue, yet the press answers "Password is required".
    const bool typed = !TextOf(password1).empty() || !TextOf(password2).empty();
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage,
                                       look ? (typed ? look->BlueButtonImage() : look->EmptyButtonImage()) : nullptr);
    if (engine::Text* label = NextLabel())
        label->SetColor(typed ? RegistrationStatus::kWhiteLabel : RegistrationStatus::kDisabledLabel);
}

// Moves the input focus on to the second password field; it is also registered by name, so scene
// data can bind to it.
void RegistrationScreenScript2::OnTextComplete() {
    if (engine::InputField* next = password2.Get()) next->ActivateInputField();
}

void RegistrationScreenScript2::OnTyping() {
    const engine::Image* mark = statusCheckImage1.Get();
    // The test is on visibility and not on the picture, so the correct marks left by a passed
    // check count as well. The marks are hidden further down, so later keystrokes return here and
    // keep their text.
    if (!mark || !mark->gameObject()->activeSelf()) return;
    // After a message the parent starts both passwords again.
    if (engine::InputField* first = password1.Get()) first->SetTextWithoutNotify("");
    // Cleared without notification, so emptying the fields does not raise their change callbacks
    // while this one is still running.
    if (engine::InputField* second = password2.Get()) second->SetTextWithoutNotify("");
    RegistrationScriptable::HideMark(statusCheckImage1);
    RegistrationScriptable::HideMark(statusCheckImage2);
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->BlueButtonImage() : nullptr);
    if (engine::Text* label = NextLabel()) label->SetColor(RegistrationStatus::kWhiteLabel);
}

void RegistrationScreenScript2::NextPress() {
    OnBoardingUImanager::PlayTapSound();
    const std::string first = TextOf(password1);
    const std::string second = TextOf(password2);
    // Tested before the comparison, so "abc" with an empty second field is reported as missing and
    // not as a mismatch.
    if (first.empty() || second.empty()) return ErrorMessage("Password is required", CredentialType::Both);
    // The comparison is byte by byte: an accented letter typed as one code point differs from the
    // same letter typed as base plus accent.
    passwordMatch = first == second;
    if (!passwordMatch) return ErrorMessage("Passwords do not match", CredentialType::Both);
    // Five or fewer is refused, so "12345" fails and "123456" passes. The count is in code points:
    // six two-byte letters make 12 bytes but still count as 6.
    if (RegistrationScriptable::CharacterCount(first) <= 5 || RegistrationScriptable::CharacterCount(second) <= 5)
        return ErrorMessage("Password needs to be a minimum of 6 characters", CredentialType::Both);

    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    engine::Sprite* correct = look ? look->CorrectCheck() : nullptr;
    RegistrationScriptable::ShowMark(statusCheckImage1, correct);
    RegistrationScriptable::ShowMark(statusCheckImage2, correct);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->BlueButtonImage() : nullptr);
    RegistrationScriptable::ShowObject(statusCheckText, false);
    // The event has no arguments, so its listener picks the password up from this static; it must
    // be set before Invoke.
    RegistrationManager::Password = first;
    RegistrationManager::RegistrationCompleteAction.Invoke();
}

// The type says which field is at fault, and the callers in this class pass Both.
void RegistrationScreenScript2::ErrorMessage(const std::string& message, CredentialType type) {
    if (engine::Text* line = errorText.Get()) line->SetText(message);
    if (engine::Text* label = NextLabel()) label->SetColor(RegistrationStatus::kDisabledLabel);
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->EmptyButtonImage() : nullptr);
    engine::Sprite* failed = look ? look->FailedCheck() : nullptr;
    // Marks are chosen by exclusion: Password1 skips the second test's mark, Password2 skips the
    // first, and Both differs from either, so both marks show.
    if (type != CredentialType::Password2) RegistrationScriptable::ShowMark(statusCheckImage1, failed);
    if (type != CredentialType::Password1) RegistrationScriptable::ShowMark(statusCheckImage2, failed);
    // A failure while recording ends as a warning, so control still reaches the line below that
    // makes the message visible.
    try {
        RegistrationManager::TrackSignUp("Not Valid", message);
        ZorlaAnalytics::Input_Register_NotValid(message);
    } catch (const std::exception& exception) {
        engine::Debug::LogWarningFormat("RegistrationScreenScript2: the input event was not recorded: {}",
                                        exception.what());
    }
    RegistrationScriptable::ShowObject(statusCheckText, true);
}

// Looked up afresh on each call, so no pointer to the label is kept between frames; nullptr means
// no button or no Text under it.
engine::Text* RegistrationScreenScript2::NextLabel() const {
    const engine::Button* next = buttonNext.Get();
    return next ? next->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}
