/*
 * Asks one yes-or-no question and removes itself with the answer. Start links each button to its
 * handler; a handler first passes the shared answered_ flag, then does what its answer needs,
 * requests the popup's destruction and reports to analytics. Nothing resets the flag, so one
 * instance takes one answer, whichever button comes first.
 */
#include "account_ui/RatingPopUpScript.h"

#include "account_ui/EnjoyingZorlaPopUp.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/AppLinks.h"
#include "framework/GeneralAudioData.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/services/UrlOpener.h"

void RatingPopUpScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("yesButton", yesButton);
    visitor.Field("noButton", noButton);
}

void RatingPopUpScript::Start() {
    // Without the audio asset the sound is skipped and the buttons are still bound.
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->SFX_PopUp.Get());
    const engine::Ref<RatingPopUpScript> self(this);
    if (engine::Button* yes = yesButton.Get())
        yes->onClick.AddListener([self] {
            if (RatingPopUpScript* alive = self.Get()) alive->OnYesPressed();
        });
    if (engine::Button* no = noButton.Get())
        no->onClick.AddListener([self] {
            if (RatingPopUpScript* alive = self.Get()) alive->OnNoPressed();
        });
}

void RatingPopUpScript::OnYesPressed() {
    if (answered_) return;
    // Set before any other work, so a second tap, or No right after Yes, opens no second page and
    // sends no second event.
    answered_ = true;
    SoundsManager::PlayTapSound();
    // Written before the page is tried, so the answer is kept even when nothing opens.
    engine::Preferences::SetInt(EnjoyingZorlaPopUp::kEnjoyKey, 1);
    const std::string& page = AppLinks::StoreListingAddress();
    if (page.empty())
        engine::Debug::LogWarning("RatingPopUpScript: no store listing page is set; nothing opened");
    else
        (void)engine::UrlOpener::Open(page);  // the opener logs its own failures
    engine::Object::Destroy(gameObject());
    // Only static data and locals are used after the Destroy call, so the report does not rely on
    // the popup's members.
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kEventName).Add({EnjoyingZorlaPopUp::kResponse, std::string("Yes")}),
                              true);
}

void RatingPopUpScript::OnNoPressed() {
    if (answered_) return;
    answered_ = true;
    SoundsManager::PlayTapSound();
    engine::Object::Destroy(gameObject());
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kEventName).Add({EnjoyingZorlaPopUp::kResponse, std::string("No")}), true);
}
