/*
 * Sends the user from the splash scene either to the menu or to the onboarding slides, once the
 * backend has answered. Start hands the same callback to Init for both outcomes; it ends in
 * MoveToNextScreen, whose flag lets one coroutine run, and the stored preferences then pick the
 * branch.
 */
#include "framework/SplashScreen.h"

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

void SplashScreen::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("slides", slides);
}

void SplashScreen::Start() {
    PlayFabManager* backend = PlayFabManager::Instance();
    if (!backend) {
        engine::Debug::LogWarning("SplashScreen: no PlayFabManager in the splash scene; moving on without a login");
        MoveToNextScreen();
        return;
    }
    engine::Ref<SplashScreen> self(this);
    // An answer arriving after this component is gone finds Get() null and is dropped.
    auto next = [self] {
        if (SplashScreen* splash = self.Get()) splash->MoveToNextScreen();
    };
    backend->Init(next, next);
}

void SplashScreen::MoveToNextScreen() {
    if (moving_) return;
    moving_ = true;
    StartCoroutine(_MoveToNextScreen());
}

engine::Routine SplashScreen::_MoveToNextScreen() {
    using engine::Preferences;
    // HasKey asks about presence, not value: a stored musicEnabled of 0 still marks a returning
    // user. On a fresh install both tests fail; the first-run branch then writes 1, so the next
    // launch goes to the menu.
    if (Preferences::GetInt(FIRST_TIME_USER_KEY, 0) != 0 || Preferences::HasKey(kMusicEnabledKey)) {
        const PlayFabManager* backend = PlayFabManager::Instance();
        if (backend && backend->IsUserLoggedIn()) co_await engine::NextFrame{};
        loading_ = engine::SceneManager::LoadSceneAsync(kMenuSceneName);
        co_return;
    }
    // First run: the slides of this scene take over and load the menu themselves.
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(kFirstTimeUseEvent), true);
    Preferences::SetInt(FIRST_TIME_USER_KEY, 1);
    // Saved at once: a run that ends on the slides must not count as a first run again.
    Preferences::Save();
    if (engine::GameObject* onboarding = slides.Get()) onboarding->SetActive(true);
}
