#include "account_ui/FeedbackPopUpScri.h"

#include "account_ui/ContactUsPopUpScript.h"
#include "account_ui/EnjoyingZorlaPopUp.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/AppLinks.h"
#include "framework/GeneralAudioData.h"
#include "framework/MailLink.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/services/UrlOpener.h"

void FeedbackPopUpScri::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("yesButton", yesButton);
    visitor.Field("noButton", noButton);
}

void FeedbackPopUpScri::Start() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
    const engine::Ref<FeedbackPopUpScri> self(this);
    if (engine::Button* yes = yesButton.Get())
        yes->onClick.AddListener([self] {
            if (FeedbackPopUpScri* alive = self.Get()) alive->OnYesPressed();
        });
    if (engine::Button* no = noButton.Get())
        no->onClick.AddListener([self] {
            if (FeedbackPopUpScri* alive = self.Get()) alive->OnNoPressed();
        });
}

std::string FeedbackPopUpScri::MyEscapeURL(const std::string& text) { return MailLink::Escape(text); }

engine::Result<std::string> FeedbackPopUpScri::FeedbackMailLink() {
    const std::string body =
        AppLinks::FeedbackBody().empty() ? ContactUsPopUpScript::DeviceDetails() : AppLinks::FeedbackBody();
    return MailLink::Build(AppLinks::FeedbackAddress(), AppLinks::FeedbackSubject(), body);
}

void FeedbackPopUpScri::OnYesPressed() { Answer(true, "Yes"); }

void FeedbackPopUpScri::OnNoPressed() { Answer(false, "No"); }

void FeedbackPopUpScri::Answer(bool openMail, const char* response) {
    if (answered_) return;
    answered_ = true;
    SoundsManager::PlayTapSound();
    engine::Preferences::SetInt(EnjoyingZorlaPopUp::kEnjoyKey, 1);
    if (openMail) {
        const engine::Result<std::string> link = FeedbackMailLink();
        if (!link)
            engine::Debug::LogWarning("FeedbackPopUpScri: no feedback mail opened: " + link.error());
        else
            (void)engine::UrlOpener::Open(*link);  // the opener logs its own failures
    }
    engine::Object::Destroy(gameObject());
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(EnjoyingZorlaPopUp::kReviewEvent)
                                  .Add({EnjoyingZorlaPopUp::kResponse, std::string(response)}),
                              true);
}
