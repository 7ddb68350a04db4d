/*
 * Runs the e-mail page in two stages: a press makes local checks on the typed address, then starts
 * an account lookup whose callbacks finish the press later. Refusals and lookup failures meet in
 * ErrorMessage, which repaints the page and gives the button back; a new address goes into
 * RegistrationManager::Email before the pages slide. Update recomputes the button's look from the
 * field, so a look set elsewhere lasts until the next frame that runs.
 */
#include "account_ui/RegistrationScreenScript1.h"

#include <exception>

#include "account_ui/RegistrationManager.h"
#include "account_ui/RegistrationUImanager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabAuthService.h"
#include "backend/ZorlaAnalytics.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

namespace {

void RegisterMethods() {
    // A function-local static is initialised once per process, so making the page again does not
    // register the name again.
    static const bool registered =
        engine::MethodRegistry::Register<RegistrationScreenScript1>("NextPress", &RegistrationScreenScript1::NextPress);
    (void)registered;
}

}  // namespace

RegistrationScreenScript1::RegistrationScreenScript1() {
    // Update derives the button's look from the field's text alone, so a frame without input has
    // nothing new to show.
    UpdateOnlyOnInput();
    RegisterMethods();
    RegistrationScriptable::Register();
}

// errorText is left out because Start derives it from statusCheckText; emailAlreadyExist is
// run-time state. The strings are lookup keys, so renaming one breaks its match with stored scene
// data.
void RegistrationScreenScript1::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("registrationScriptable", registrationScriptable);
    visitor.Field("buttonNext", buttonNext);
    visitor.Field("buttonNextImage", buttonNextImage);
    visitor.Field("statusCheckImage", statusCheckImage);
    visitor.Field("statusCheckText", statusCheckText);
    visitor.Field("email", email);
}

void RegistrationScreenScript1::Start() {
    errorText = engine::Ref<engine::Text>(RegistrationScriptable::ErrorTextOf(statusCheckText.Get()));
    // The listener holds a Ref and not the bare this pointer, so a click that arrives once the
    // page is gone finds null and does nothing.
    if (engine::Button* next = buttonNext.Get())
        next->onClick.AddListener([self = engine::Ref<RegistrationScreenScript1>(this)] {
            if (RegistrationScreenScript1* alive = self.Get()) alive->NextPress();
        });
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->EmptyButtonImage() : nullptr);
    if (engine::Text* label = NextLabel()) label->SetColor(RegistrationStatus::kWhiteLabel);
    RegistrationScriptable::HideMark(statusCheckImage);
}

void RegistrationScreenScript1::Update() {
    const engine::InputField* field = email.Get();
    // Any text counts, valid or not: "a" already turns the button blue, and the address rules wait
    // for the press.
    const bool typed = field && !field->text().empty();
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage,
                                       look ? (typed ? look->BlueButtonImage() : look->EmptyButtonImage()) : nullptr);
    if (engine::Text* label = NextLabel())
        label->SetColor(typed ? RegistrationStatus::kWhiteLabel : RegistrationStatus::kDisabledLabel);
}

void RegistrationScreenScript1::NextPress() {
    // Locked before anything else so that a second press cannot start a second lookup. The early
    // returns below go through ErrorMessage, which unlocks it.
    SetNextClickable(false);
    const engine::InputField* field = email.Get();
    const std::string address = field ? field->text() : std::string();
    if (address.empty()) return ErrorMessage("Email is required");
    if (!ZorlaAppManager::IsValidEmail(address)) return ErrorMessage("Email address is not valid");

    const engine::Ref<RegistrationScreenScript1> self(this);
    // The callbacks carry their own copy of the address, so the one stored is the one that was
    // looked up, even if the field is edited meanwhile.
    PlayFabAuthService::Instance().GetAccountInfo(
        address,
        [self, address](bool found) {
            RegistrationScreenScript1* page = self.Get();
            if (!page) return;
            page->emailAlreadyExist = found;
            if (found) {
                page->ErrorMessage("Email already linked to a different account");
            } else {
                RegistrationManager::Email = address;
                const RegistrationStatus* look = RegistrationScriptable::StatusOf(page->registrationScriptable);
                RegistrationScriptable::ShowMark(page->statusCheckImage, look ? look->CorrectCheck() : nullptr);
                RegistrationScriptable::ShowSprite(page->buttonNextImage, look ? look->BlueButtonImage() : nullptr);
                if (engine::Text* label = page->NextLabel()) label->SetColor(RegistrationStatus::kWhiteLabel);
                RegistrationScriptable::ShowObject(page->statusCheckText, false);
                // Besides sliding, this turns CurrentPageIndex from 1 to 2, which makes
                // RegistrationManager start acting on service events. Email therefore has to be
                // set first.
                RegistrationUImanager::MoveToNextScreen();
            }
            // Needed for the accepted address, whose branch does not pass through ErrorMessage;
            // without it Next would stay locked after a Back to this page.
            page->SetNextClickable(true);
        },
        [self] {
            if (RegistrationScreenScript1* page = self.Get()) page->ErrorMessage("Connectivity Issue. Try again.");
        });
}

void RegistrationScreenScript1::ErrorMessage(const std::string& message) {
    if (engine::Text* line = errorText.Get()) line->SetText(message);
    if (engine::Text* label = NextLabel()) label->SetColor(RegistrationStatus::kDisabledLabel);
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->EmptyButtonImage() : nullptr);
    RegistrationScriptable::ShowMark(statusCheckImage, look ? look->FailedCheck() : nullptr);
    RegistrationScriptable::ShowObject(statusCheckText, true);
    // Unlocked before the events are recorded, so trouble in analytics cannot leave the page
    // without a working button.
    SetNextClickable(true);
    try {
        // Both calls share one try: if the first throws, the second event is skipped too, and the
        // page carries on with a logged warning.
        RegistrationManager::TrackSignUp("Not Valid", message);
        ZorlaAnalytics::Input_Register_NotValid(message);
    } catch (const std::exception& exception) {
        engine::Debug::LogWarningFormat("RegistrationScreenScript1: the input event was not recorded: {}",
                                        exception.what());
    }
}

// Returns nullptr when the button is absent or has no Text beneath it, so callers test the result
// before colouring it.
engine::Text* RegistrationScreenScript1::NextLabel() const {
    const engine::Button* next = buttonNext.Get();
    return next ? next->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void RegistrationScreenScript1::SetNextClickable(bool clickable) {
    if (engine::Button* next = buttonNext.Get()) next->SetInteractable(clickable);
}
