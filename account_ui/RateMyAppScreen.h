#pragma once
// RateMyAppScreen: the story menu's rate prompt (router screen RateMyApp) with three panels: are you
// enjoying the app, please rate, give feedback.
//
// - Show opens the enjoying panel alone. "Close" below means: the screen's object off and
//   recommendRayCaster on again.
// - The answers steer the prompt through the preferences of InAppReviewManager: don't show again and no
//   feedback write "RatePopup_NeverShow" (an empty string; only its presence counts); declining to rate and
//   remind me later add one to "RatePopup_RemindMeLater". Rating and giving feedback change nothing.
// - Each answer sends one analytics event with "user_response"; remind me later names its event after the
//   panel showing (none showing: an empty name) with "No Response".
// - Feedback opens the support mail with the subject "Feedback" and the device details.
// - Main thread only.
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

namespace engine {
class GameObject;
class GraphicRaycaster;
}  // namespace engine

class RateMyAppScreen : public engine::ScriptBehaviour {
public:
    static constexpr const char* kFeedbackSubject = "Feedback";

    RateMyAppScreen() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GraphicRaycaster> recommendRayCaster;
    engine::Ref<engine::GameObject> enjoyingPanel;
    engine::Ref<engine::GameObject> giveFeedbackPanel;
    engine::Ref<engine::GameObject> ratePanel;

    void Show();
    void Enjoying_YesClicked();
    void Enjoying_NeedsWorkClicked();
    void Enjoying_DontShowAgainClicked();
    void Rate_Yes();
    void Rate_NoThanksClicked();
    void Feedback_GiveFeedback();
    void Feedback_NoThanks();
    void RemindMeLater();

    static std::string MyEscapeURL(const std::string& text);
    // The feedback mail's body: room to write, then the device details.
    static std::string FeedbackMailBody();

    void Fields(engine::FieldVisitor& visitor) override;

private:
    void Close();
    static void Respond(const std::string& event, const char* response);
    static void Postpone();
    static void NeverShowAgain();
};
