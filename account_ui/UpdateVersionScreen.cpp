/*
 * Registers the button handlers by name, fills in the description at Start and sends the player to
 * the store. The handlers record their event first and then differ in whether they hide the notice
 * and open the store. OpenRespectivePlatformStore is static and uses no screen state, so it works
 * the same once the notice is hidden.
 */
#include "account_ui/UpdateVersionScreen.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/AppLinks.h"
#include "framework/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Text.h"

namespace {
// The names are strings, so renaming a method means keeping its string in step with whatever looks
// it up. The && chain runs from left to right, and a registration that yields false stops the ones
// after it.
const bool registered =
    engine::MethodRegistry::Register<UpdateVersionScreen>("UpdateButtonPressed",
                                                          &UpdateVersionScreen::UpdateButtonPressed) &&
    engine::MethodRegistry::Register<UpdateVersionScreen>("ForceUpdateButtonPressed",
                                                          &UpdateVersionScreen::ForceUpdateButtonPressed) &&
    engine::MethodRegistry::Register<UpdateVersionScreen>("OnClosePressed", &UpdateVersionScreen::OnClosePressed);

// All three buttons share one event name and are told apart by UpdateType, closing included. With
// no analytics instance the event is dropped and the button still does its work.
void Track(const char* type) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("UpdateVersionScreen_UpdateButton").Add({"UpdateType", std::string(type)}),
                              true);
}
}  // namespace

void UpdateVersionScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    ScriptBehaviour::Fields(visitor);
    visitor.Field("generalButtonSfx", generalButtonSfx);
    visitor.Field("description", description);
}

void UpdateVersionScreen::Start() { UpdateText(); }

void UpdateVersionScreen::UpdateText() {
    if (engine::Text* text = description.Get())
        text->SetText(std::string("Please update the Zorla Stories app by visiting the ") + kStoreName + ".");
}

void UpdateVersionScreen::UpdateButtonPressed() {
    Track("Normal");
    gameObject()->SetActive(false);
    OpenRespectivePlatformStore();
}

void UpdateVersionScreen::ForceUpdateButtonPressed() {
    Track("Force");
    OpenRespectivePlatformStore();
}

void UpdateVersionScreen::OnClosePressed() {
    Track("Close");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(generalButtonSfx.Get());
    gameObject()->SetActive(false);
}

void UpdateVersionScreen::OpenRespectivePlatformStore() {
    // Both the app link and the web page need the id, so an empty one ends the call before either
    // is tried.
    if (AppLinks::PackageId().empty()) {
        engine::Debug::LogWarning("UpdateVersionScreen: no package id is set for this deployment; no store opens");
        return;
    }
    // A failure here is not logged, since the web page is still to be tried; only a failure of
    // that second attempt is reported.
    if (engine::UrlOpener::Open(AppLinks::StoreAppLink())) return;
    const std::string page = kStoreWebPage + AppLinks::PackageId();
    if (engine::Status opened = engine::UrlOpener::Open(page); !opened)
        engine::Debug::LogWarning("UpdateVersionScreen: the store did not open: " + opened.error());
}
