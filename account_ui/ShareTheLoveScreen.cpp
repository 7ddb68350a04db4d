/*
 * Handles the two buttons of the share screen, each playing the button sound and then sending its
 * event. WriteReview goes on to open the store listing page, while ShareZorla ends with the event.
 */
#include "account_ui/ShareTheLoveScreen.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "framework/AppLinks.h"
#include "framework/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/services/UrlOpener.h"

namespace {
// Registered during static initialisation, so the names do not wait for a first instance.
const bool registered =
    engine::MethodRegistry::Register<ShareTheLoveScreen>("ShareZorla", &ShareTheLoveScreen::ShareZorla) &&
    engine::MethodRegistry::Register<ShareTheLoveScreen>("WriteReview", &ShareTheLoveScreen::WriteReview);

// Does nothing without an AnalyticsMaster, so the buttons work without analytics.
void Track(const char* name) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(AnalyticsEvent(name), true);
}
}  // namespace

void ShareTheLoveScreen::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    ScriptBehaviour::Fields(visitor);
    visitor.Field("buttonSfx", buttonSfx);
}

// Opens no share sheet itself; it gives only the sound and the event.
void ShareTheLoveScreen::ShareZorla() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    Track("ShareZorlaButtonClicked");
}

void ShareTheLoveScreen::WriteReview() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    // Sent before the address is checked, so a tap counts even when no page is set or the page
    // fails to open.
    Track("WriteReviewButtonClicked");
    const std::string& page = AppLinks::StoreListingAddress();
    if (page.empty()) {
        engine::Debug::LogWarning("ShareTheLoveScreen: no store listing page is set for this deployment");
        return;
    }
    if (engine::Status opened = engine::UrlOpener::Open(page); !opened)
        engine::Debug::LogWarning("ShareTheLoveScreen: the store listing page did not open: " + opened.error());
}
