/*
 * Answers a tap on the settings button by reporting it, marking the app as heading for the
 * settings and showing the two gate objects. The image and both objects are optional, each checked
 * separately, so a missing one does not stop the rest.
 */
#include "account_ui/profileSettingScene.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/DataManager.h"
#include "framework/SoundsManager.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/ui/Image.h"

profileSettingScene::profileSettingScene() {
    OptOutOfFrameCalls();
    static const bool registered =
        engine::MethodRegistry::Register<profileSettingScene>("ProfileSetting", &profileSettingScene::ProfileSetting);
    (void)registered;
}

void profileSettingScene::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("parental_panel", parental_panel);
    visitor.Field("parental_page", parental_page);
}

void profileSettingScene::ProfileSetting() {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("settings"), true);
    SoundsManager::PlayTapSound();
    // 0.8980393 is 229/255, so the tint is an opaque grey of 229 in each colour channel.
    if (engine::Image* image = DataManager::tempImg.Get())
        image->SetColor(engine::Color{0.8980393f, 0.8980393f, 0.8980393f, 1.0f});
    // Set before the gate objects are activated, so code that their activation runs already finds
    // it true.
    DataManager::On_Setting = true;
    if (engine::GameObject* page = parental_page.Get()) page->SetActive(true);
    if (engine::GameObject* backdrop = parental_panel.Get()) backdrop->SetActive(true);
}
