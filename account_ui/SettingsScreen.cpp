/*
 * Runs the settings page: it shows the stored settings and the login state when enabled, and
 * handles the taps on switches and rows. ZorlaManager and NotificationsController hold the real
 * settings; the three bool fields only keep the value last chosen by a tap. Each switch handler
 * reads the stored value, flips it, moves the switch and stores the result. The rows go through
 * GoTo for menu screens and through UrlOpener for web pages and mail. Handlers are registered by
 * name in MethodRegistry.
 */
#include "account_ui/SettingsScreen.h"

#include "account_ui/MenuScreenLink.h"
#include "account_ui/StoryMenuMailBody.h"
#include "account_ui/StoryMenuSwitch.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/NotificationsController.h"
#include "backend/PlayFabManager.h"
#include "framework/AppLinks.h"
#include "framework/AudioManager.h"
#include "framework/MailLink.h"
#include "framework/ZorlaManager.h"
#include "menu/ScreenManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/Clipboard.h"
#include "platform/services/UrlOpener.h"
#include "platform/tasks/StateMachine.h"
#include "platform/ui/Text.h"

namespace {

using Screen = ScreenManager::MenuScreen;

// Evaluated during static initialisation, before any SettingsScreen takes part in a scene. The &&
// chain stops at the first Register that returns false, so each name depends on those above it. A
// new handler that is to be found by name needs its own entry here.
const bool registered =
    engine::MethodRegistry::Register<SettingsScreen>("OnToggleVideoButtonClicked",
                                                     &SettingsScreen::OnToggleVideoButtonClicked) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnToggleMusicButtonClicked",
                                                     &SettingsScreen::OnToggleMusicButtonClicked) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnToggleNotificationButtonClicked",
                                                     &SettingsScreen::OnToggleNotificationButtonClicked) &&
    engine::MethodRegistry::Register<SettingsScreen>("OpenPrivacyPolicyScreen",
                                                     &SettingsScreen::OpenPrivacyPolicyScreen) &&
    engine::MethodRegistry::Register<SettingsScreen>("OpenTermsOfUse", &SettingsScreen::OpenTermsOfUse) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnFaqButtonClick", &SettingsScreen::OnFaqButtonClick) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnManageDownloadsClick",
                                                     &SettingsScreen::OnManageDownloadsClick) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnShareTheLoveClick", &SettingsScreen::OnShareTheLoveClick) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnNewsletterSubscribeClick",
                                                     &SettingsScreen::OnNewsletterSubscribeClick) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnContactUsClick", &SettingsScreen::OnContactUsClick) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnLoginButtonClick", &SettingsScreen::OnLoginButtonClick) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnLogoutButtonClick", &SettingsScreen::OnLogoutButtonClick) &&
    engine::MethodRegistry::Register<SettingsScreen>("OnPlayfabIDClick", &SettingsScreen::OnPlayfabIDClick);

// Without an AnalyticsMaster the event is dropped silently, so handlers can call this
// unconditionally.
void Track(AnalyticsEvent event) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(event, true);
}

void GoTo(Screen screen) { OpenMenuScreen("SettingsScreen", screen); }

// `what` only names the page in the log. An empty address means the deployment has not set one, so
// nothing is opened; a failed open is logged and not reported to the caller.
void OpenPage(const std::string& address, const char* what) {
    if (address.empty()) {
        engine::Debug::LogWarning(std::string("SettingsScreen: no ") + what + " is set for this deployment");
        return;
    }
    if (engine::Status opened = engine::UrlOpener::Open(address); !opened)
        engine::Debug::LogWarning(std::string("SettingsScreen: the ") + what + " did not open: " + opened.error());
}

// The id is empty when there is no PlayFabManager. Both the label and the clipboard copy take it
// from here.
std::string PlayerId() {
    const PlayFabManager* connection = PlayFabManager::Instance();
    return connection ? connection->PlayFabId : std::string();
}

}  // namespace

// Also mentions `registered`, so that the constant counts as used.
void SettingsScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    ScriptBehaviour::Fields(visitor);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("loginButton", loginButton);
    visitor.Field("logoutButton", logoutButton);
    visitor.Field("hdToggleFSM", hdToggleFSM);
    visitor.Field("musicToggleFSM", musicToggleFSM);
    visitor.Field("notificationsToggleFSM", notificationsToggleFSM);
    visitor.Field("playfabIDText", playfabIDText);
    visitor.Field("musicEnabled", musicEnabled);
    visitor.Field("videoHDEnabled", videoHDEnabled);
    visitor.Field("notificationEnabled", notificationEnabled);
}

// Asks the manager every time instead of the musicEnabled field. Without a manager the answer is
// false, so the page shows the switch as off.
bool SettingsScreen::IsMusicEnabled() {
    const ZorlaManager* app = ZorlaManager::Instance();
    return app && app->isMusicEnabled();
}

bool SettingsScreen::IsVideoHDEnabled() {
    const ZorlaManager* app = ZorlaManager::Instance();
    return app && app->isVideoHDEnabled();
}

bool SettingsScreen::IsNotificationsEnabled() { return NotificationsController::isNotificationsEnabled(); }

// Runs at each enabling, not just the first, so a login or a setting changed elsewhere shows when
// the page comes back. Place puts the switches in position at once; the tap handlers use Move
// instead.
void SettingsScreen::OnEnable() {
    SetCredentialsButton();
    if (engine::Text* text = playfabIDText.Get()) text->SetText(PlayerId());
    StoryMenuSwitch::Place(hdToggleFSM.Get(), IsVideoHDEnabled());
    StoryMenuSwitch::Place(musicToggleFSM.Get(), IsMusicEnabled());
    StoryMenuSwitch::Place(notificationsToggleFSM.Get(), IsNotificationsEnabled());
}

// One bool drives both buttons, so they are never both shown or both hidden by this call. Without
// a PlayFabManager the player counts as not logged in and the login button shows.
void SettingsScreen::SetCredentialsButton() {
    const PlayFabManager* connection = PlayFabManager::Instance();
    const bool emailAccount = connection && connection->IsUserLoggedIn();
    if (engine::GameObject* login = loginButton.Get()) login->SetActive(!emailAccount);
    if (engine::GameObject* logout = logoutButton.Get()) logout->SetActive(emailAccount);
}

void SettingsScreen::PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
}

// ---- switches ----

void SettingsScreen::OnToggleVideoButtonClicked() {
    PlayButtonSound();
    // Flips the stored value, not the field: with true stored, a tap gives false even though the
    // field still has its initial false. The switch, the event and the store below all use this
    // one result.
    videoHDEnabled = !IsVideoHDEnabled();
    StoryMenuSwitch::Move(hdToggleFSM.Get(), videoHDEnabled);
    Track(AnalyticsEvent("VideoHDControl").Add({"SwitchTo", videoHDEnabled}).Add({"Source", std::string("Settings")}));
    if (ZorlaManager* app = ZorlaManager::Instance()) app->SetIsVideoHDEnabled(videoHDEnabled);
}

void SettingsScreen::OnToggleMusicButtonClicked() {
    PlayButtonSound();
    // Computed once before SetIsMusicEnabled changes the stored value; calling IsMusicEnabled
    // again after the store would give the new state, not the one to flip.
    musicEnabled = !IsMusicEnabled();
    StoryMenuSwitch::Move(musicToggleFSM.Get(), musicEnabled);
    Track(AnalyticsEvent("MusicControl").Add({"SwitchTo", musicEnabled}).Add({"Source", std::string("Settings")}));
    if (ZorlaManager* app = ZorlaManager::Instance()) app->SetIsMusicEnabled(musicEnabled);
}

void SettingsScreen::OnToggleNotificationButtonClicked() {
    PlayButtonSound();
    notificationEnabled = !IsNotificationsEnabled();
    StoryMenuSwitch::Move(notificationsToggleFSM.Get(), notificationEnabled);
    // Only switching on for the first time gets here. With a controller instance the prompt is
    // shown; without one only the static "has prompted" mark is set, so a later switch-on skips
    // this branch.
    if (notificationEnabled && !NotificationsController::HasPromptedForNotifications()) {
        if (NotificationsController* notifications = NotificationsController::sharedInstance.Get())
            notifications->ShowPrompt();
        else
            NotificationsController::SetHasPromptedForNotifications(true);
    }
    // Stored for on and off alike, whether or not the prompt branch ran. The call is static, so it
    // needs no controller instance.
    NotificationsController::SetIsNotificationsEnabled(notificationEnabled);
}

// ---- rows ----

void SettingsScreen::OpenPrivacyPolicyScreen() {
    PlayButtonSound();
    GoTo(Screen::PrivacyPolicy);
}

void SettingsScreen::OpenTermsOfUse() {
    PlayButtonSound();
    GoTo(Screen::TermsOfUse);
}

void SettingsScreen::OnFaqButtonClick() {
    PlayButtonSound();
    GoTo(Screen::FAQ);
    Track(AnalyticsEvent("faq"));
}

void SettingsScreen::OnManageDownloadsClick() {
    PlayButtonSound();
    GoTo(Screen::ManageDownloads);
}

void SettingsScreen::OnShareTheLoveClick() {
    PlayButtonSound();
    Track(AnalyticsEvent("ShareTheLoveButtonClicked"));
    GoTo(Screen::ShareTheLove);
}

void SettingsScreen::OnNewsletterSubscribeClick() {
    PlayButtonSound();
    // Sent before the address is checked, so the event counts taps and not pages that opened.
    Track(AnalyticsEvent("newsletter"));
    OpenPage(AppLinks::NewsletterPage(), "newsletter sign-up page");
}

void SettingsScreen::OnContactUsClick() {
    PlayButtonSound();
    // Two steps can fail here, building the link and opening it. Each logs its own warning, and
    // the opener is called only with a link that was built.
    const engine::Result<std::string> link = MailLink::Build(MailLink::SupportAddress(), "", SupportMailBody());
    if (!link)
        engine::Debug::LogWarning("SettingsScreen: no support mail opened: " + link.error());
    else if (engine::Status opened = engine::UrlOpener::Open(*link); !opened)
        engine::Debug::LogWarning("SettingsScreen: the support mail did not open: " + opened.error());
    // Reached on all three paths, so contact_us is also sent when no mail opened.
    Track(AnalyticsEvent("contact_us"));
    engine::Debug::Log("Event, contact_us: occurance");
}

void SettingsScreen::OnLoginButtonClick() {
    PlayButtonSound();
    Track(AnalyticsEvent("sign_up_select").Add({"sign_up_source", std::string("Settings")}));
    GoTo(Screen::Register);
}

// Logs nobody out itself; it only leads to the confirmation screen.
void SettingsScreen::OnLogoutButtonClick() { GoTo(Screen::ConfirmLogout); }

void SettingsScreen::OnPlayfabIDClick() {
    PlayButtonSound();
    // Reads the id afresh instead of copying the label, so it works with playfabIDText unset. With
    // no id, the clipboard is given an empty text.
    engine::Clipboard::SetText(PlayerId());
}

std::string SettingsScreen::MyEscapeURL(const std::string& text) { return MailLink::Escape(text); }

// Asks the shared mail body builder for the variant that includes the player id.
std::string SettingsScreen::SupportMailBody() {
    return StoryMenuMailBody::Build(StoryMenuMailBody::PlayerId::Included);
}
