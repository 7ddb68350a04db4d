/*
 * Runs a three-panel prompt whose state lives in the panels' own active flags: Show sets the first
 * panel, and an answer either switches to another panel or ends the prompt. Most ending answers go
 * through Close, then change a preference where they have one to change, then report through
 * Respond. Feedback_GiveFeedback does Close's two steps itself, with the mail attempt between
 * them. No field records the current panel, so RemindMeLater has to read the flags.
 */
#include "account_ui/RateMyAppScreen.h"

#include "account_ui/InAppReviewManager.h"
#include "account_ui/StoryMenuMailBody.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/MailLink.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Preferences.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/GraphicRaycaster.h"

namespace {

// Registered at namespace scope, so the names do not depend on an instance having been built; a
// new button method needs its own entry in this chain.
const bool registered =
    engine::MethodRegistry::Register<RateMyAppScreen>("Show", &RateMyAppScreen::Show) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("Enjoying_YesClicked", &RateMyAppScreen::Enjoying_YesClicked) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("Enjoying_NeedsWorkClicked",
                                                      &RateMyAppScreen::Enjoying_NeedsWorkClicked) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("Enjoying_DontShowAgainClicked",
                                                      &RateMyAppScreen::Enjoying_DontShowAgainClicked) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("Rate_Yes", &RateMyAppScreen::Rate_Yes) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("Rate_NoThanksClicked", &RateMyAppScreen::Rate_NoThanksClicked) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("Feedback_GiveFeedback",
                                                      &RateMyAppScreen::Feedback_GiveFeedback) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("Feedback_NoThanks", &RateMyAppScreen::Feedback_NoThanks) &&
    engine::MethodRegistry::Register<RateMyAppScreen>("RemindMeLater", &RateMyAppScreen::RemindMeLater);

constexpr const char* kEnjoyingEvent = "popup_user_review";
constexpr const char* kRatingEvent = "user_rating";
constexpr const char* kFeedbackEvent = "user_feedback";

// A panel that is not assigned or no longer exists is skipped, so the answers still work without
// it.
void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* object = panel.Get()) object->SetActive(shown);
}

// A missing panel counts as not showing, which lets RemindMeLater move on to the next one.
bool Showing(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* object = panel.Get();
    return object && object->activeSelf();
}

}  // namespace

void RateMyAppScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    ScriptBehaviour::Fields(visitor);
    visitor.Field("recommendRayCaster", recommendRayCaster);
    visitor.Field("enjoyingPanel", enjoyingPanel);
    visitor.Field("giveFeedbackPanel", giveFeedbackPanel);
    visitor.Field("ratePanel", ratePanel);
}

// Sets all three panels, so a prompt that was closed on a later panel starts again from the first.
// The screen's own object, which Close switches off, is not switched on here.
void RateMyAppScreen::Show() {
    SetShown(enjoyingPanel, true);
    SetShown(giveFeedbackPanel, false);
    SetShown(ratePanel, false);
}

// Leaves the panels' flags as they are; the next Show sets them again.
void RateMyAppScreen::Close() {
    gameObject()->SetActive(false);
    if (engine::GraphicRaycaster* raycaster = recommendRayCaster.Get()) raycaster->SetEnabled(true);
}

// Without an analytics instance the answer goes unreported, while its effect on the preferences
// stays.
void RateMyAppScreen::Respond(const std::string& event, const char* response) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(event).Add({"user_response", std::string(response)}), true);
}

void RateMyAppScreen::Postpone() {
    // A missing key reads as 0, so the first postponement stores 1 and the third stores 3.
    engine::Preferences::SetInt(InAppReviewManager::kRemindMeLaterKey,
                                engine::Preferences::GetInt(InAppReviewManager::kRemindMeLaterKey, 0) + 1);
}

void RateMyAppScreen::NeverShowAgain() { engine::Preferences::SetString(InAppReviewManager::kNeverShowKey, ""); }

// ---- answers ----

void RateMyAppScreen::Enjoying_YesClicked() {
    // This answer only changes the panel: the screen stays open and recommendRayCaster is
    // untouched until an answer that closes the prompt.
    SetShown(ratePanel, true);
    SetShown(enjoyingPanel, false);
    Respond(kEnjoyingEvent, "Yes");
}

void RateMyAppScreen::Enjoying_NeedsWorkClicked() {
    SetShown(giveFeedbackPanel, true);
    SetShown(enjoyingPanel, false);
    Respond(kEnjoyingEvent, "No");
}

void RateMyAppScreen::Enjoying_DontShowAgainClicked() {
    Close();
    NeverShowAgain();
    Respond(kEnjoyingEvent, "Dont Show Again");
}

void RateMyAppScreen::Rate_Yes() {
    Close();
    Respond(kRatingEvent, "Yes");
}

void RateMyAppScreen::Rate_NoThanksClicked() {
    Close();
    Postpone();
    Respond(kRatingEvent, "No");
}

void RateMyAppScreen::Feedback_NoThanks() {
    Close();
    NeverShowAgain();
    Respond(kFeedbackEvent, "No");
}

void RateMyAppScreen::Feedback_GiveFeedback() {
    Respond(kFeedbackEvent, "Yes");
    gameObject()->SetActive(false);
    const engine::Result<std::string> link =
        MailLink::Build(MailLink::SupportAddress(), kFeedbackSubject, FeedbackMailBody());
    // The result is tested before use: error() is read from a failed result and *link from a good
    // one. Both failures are only logged.
    if (!link)
        engine::Debug::LogWarning("RateMyAppScreen: no feedback mail opened: " + link.error());
    else if (engine::Status opened = engine::UrlOpener::Open(*link); !opened)
        engine::Debug::LogWarning("RateMyAppScreen: the feedback mail did not open: " + opened.error());
    // Reached whether the link failed to build, failed to open or opened, so a failed mail does
    // not leave the raycaster off.
    if (engine::GraphicRaycaster* raycaster = recommendRayCaster.Get()) raycaster->SetEnabled(true);
}

void RateMyAppScreen::RemindMeLater() {
    std::string event;
    // The first panel found showing names the event. After Enjoying_NeedsWorkClicked, for example,
    // the enjoying flag is false and the feedback flag true, so "user_feedback" is sent.
    if (Showing(enjoyingPanel))
        event = kEnjoyingEvent;
    else if (Showing(giveFeedbackPanel))
        event = kFeedbackEvent;
    else if (Showing(ratePanel))
        event = kRatingEvent;
    Close();
    Postpone();
    Respond(event, "No Response");
}

// ---- the feedback mail ----

std::string RateMyAppScreen::MyEscapeURL(const std::string& text) { return MailLink::Escape(text); }

std::string RateMyAppScreen::FeedbackMailBody() { return StoryMenuMailBody::Build(StoryMenuMailBody::PlayerId::Left); }
