/*
 * Fills one label with tips from the AppTipsManager singleton, on enable and on click. Sound, tip
 * and analytics are separate steps, so a missing manager or label skips its own step and the rest
 * still run.
 */
#include "menu/TipsButton.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/AppTipsManager.h"
#include "framework/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// Kept for its side effect, which makes OnClick callable by name; OnEnable mentions the constant
// so that it counts as used.
const bool registered = engine::MethodRegistry::Register<TipsButton>("OnClick", &TipsButton::OnClick);
}  // namespace

void TipsButton::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("tipsText", tipsText);
    visitor.Field("audioClip", audioClip);
}

void TipsButton::OnEnable() {
    (void)registered;
    AppTipsManager* tips = AppTipsManager::Instance();
    if (engine::RichTextLabel* label = tipsText.Get(); label && tips) label->SetText(tips->GetRandomTips());
}

void TipsButton::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(audioClip.Get());
    AppTipsManager* tips = AppTipsManager::Instance();
    if (engine::RichTextLabel* label = tipsText.Get(); label && tips) label->SetText(tips->GetNextTips());
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("TipsButtonClicked"), true);
}
