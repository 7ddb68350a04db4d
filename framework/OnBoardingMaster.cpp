/*
 * Drives the onboarding slides: page changes from the pager become analytics events, and the skip
 * and register actions end in one asynchronous scene load. OnEnable and OnDisable pair the pager
 * subscription, while Start reports the page already showing. What the next scene needs to know is
 * left in static fields, which are set before the load starts.
 */
#include "framework/OnBoardingMaster.h"

#include <fmt/format.h>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"

namespace {
// Makes the handlers callable by name. The strings must match the callers' spelling exactly, and
// the && chain stops at the first registration that returns false.
const bool registered = engine::MethodRegistry::Register<OnBoardingMaster>("SkipIntro", &OnBoardingMaster::SkipIntro) &&
                        engine::MethodRegistry::Register<OnBoardingMaster>("Register", &OnBoardingMaster::Register) &&
                        engine::MethodRegistry::Register<OnBoardingMaster>("OnSecondarActionClick",
                                                                           &OnBoardingMaster::OnSecondarActionClick) &&
                        engine::MethodRegistry::Register<OnBoardingMaster>("StartZorla", &OnBoardingMaster::StartZorla);
}  // namespace

void OnBoardingMaster::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("SecondayActionText", SecondayActionText);
    visitor.Field("pager", pager);
}

void OnBoardingMaster::Start() {
    if (engine::PagedScrollView* view = pager.Get()) SetCurrentPage(view->currentPage(), 0);
}

void OnBoardingMaster::OnEnable() {
    (void)registered;
    if (engine::PagedScrollView* view = pager.Get()) {
        engine::Ref<OnBoardingMaster> self(this);
        pageToken_ = view->onPageChanged.Add([self](int current, int previous) {
            if (OnBoardingMaster* master = self.Get()) master->SetCurrentPage(current, previous);
        });
        // OnDisable unsubscribes through this copy, so the token goes back to the pager that
        // issued it even if the pager field changes.
        subscribedPager_ = pager;
    }
}

void OnBoardingMaster::OnDisable() {
    if (engine::PagedScrollView* view = subscribedPager_.Get()) view->onPageChanged.Remove(pageToken_);
    subscribedPager_.Reset();
    pageToken_ = 0;
}

void OnBoardingMaster::Track(const std::string& name) {
    // Without an analytics instance the event is dropped and the caller carries on.
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(AnalyticsEvent(name), true);
}

void OnBoardingMaster::SetCurrentPage(int current, int /*previous*/) {
    if (engine::Text* label = SecondayActionText.Get()) label->SetText(kSecondaryActionLabel);
    // Page 3 sends "slide_3_view"; page 0 or 6 only refreshes the label.
    if (current >= 1 && current <= 5) Track(fmt::format("slide_{}_view", current));
}

void OnBoardingMaster::SkipIntro() {
    DataControllerSynopsisScene::registrationType = "OnBoarding";
    Track("slide_skip");
    StartZorla();
}

// Tapped while a skip's load is still running, this still sends its event and sets the flag; only
// the second load is ignored.
void OnBoardingMaster::Register() {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent("sign_up_select").Add({"sign_up_source", std::string("Onboarding Slide")}),
                              true);
    RegisterFromOnboarding = true;
    StartZorla();
}

void OnBoardingMaster::StartZorla() {
    // Skip and register can both be tapped before the load lands; one load is enough.
    if (loading_ && !loading_->isDone()) return;
    engine::Debug::Log("OnBoardingMaster: loading the menu scene");
    // The handle is the guard for later calls: once it reports done, another call loads again.
    loading_ = engine::SceneManager::LoadSceneAsync(kMenuSceneName);
}
