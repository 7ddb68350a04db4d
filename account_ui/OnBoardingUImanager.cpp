/*
 * Runs a row of introduction slides: one sits at the centre, and moving on or back slides it out
 * to one side while its neighbour comes in. currentScreen is the shared index behind the slides,
 * the progress circles and the Back button, so each step updates all of them together. Stepping
 * past the last slide, or skipping, loads the getting-started scene. Returning from that scene
 * sets a static flag in DataManager, which Start reads to replay the steps without animation.
 */
#include "account_ui/OnBoardingUImanager.h"

#include <string>

#include <fmt/format.h>

#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/GeneralAudioData.h"
#include "framework/SceneSwitcher.h"
#include "framework/SoundsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"

namespace {

// Both the size of the circle array and the limit on indexes that fillCircle accepts.
constexpr int kCircleCount = 4;
constexpr const char* kOnBoardingType = "onBoarding";

// Called from the constructor; the local static makes the registration happen once, with the first
// instance.
void RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<OnBoardingUImanager>("MoveNextBtn", &OnBoardingUImanager::MoveNextBtn) &&
        engine::MethodRegistry::Register<OnBoardingUImanager>("MoveBackBtn", &OnBoardingUImanager::MoveBackBtn) &&
        engine::MethodRegistry::Register<OnBoardingUImanager>("MoveToGettingStarted",
                                                              &OnBoardingUImanager::MoveToGettingStarted) &&
        engine::MethodRegistry::Register<OnBoardingUImanager>("MoveToNextScreen",
                                                              &OnBoardingUImanager::MoveToNextScreen) &&
        engine::MethodRegistry::Register<OnBoardingUImanager>("MoveToPreviousScreen",
                                                              &OnBoardingUImanager::MoveToPreviousScreen) &&
        engine::MethodRegistry::Register<OnBoardingUImanager>("fillCircle", &OnBoardingUImanager::fillCircle);
    (void)registered;
}

void Track(const char* name) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->TrackEvent(AnalyticsEvent(name), true);
}

}  // namespace

OnBoardingUImanager::OnBoardingUImanager() {
    OptOutOfFrameCalls();
    RegisterMethods();
}

void OnBoardingUImanager::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("pagesParentRect", pagesParentRect);
    visitor.Field("currentScreen", currentScreen);
    visitor.Field("maxScreens", maxScreens);
    visitor.Field("delay", delay);
    visitor.Field("animateTime", animateTime);
    visitor.Field("width", width);
    visitor.Field("circle1", circle1);
    visitor.Field("circle2", circle2);
    visitor.Field("circle3", circle3);
    visitor.Field("circle4", circle4);
    visitor.Field("filledCircle", filledCircle);
    visitor.Field("emptyCircle", emptyCircle);
    visitor.Field("backBtns", backBtns);
    visitor.Field("onBoardingSlides", onBoardingSlides);
    visitor.Field("backButton", backButton);
}

// Looks the object up in the scene only when the stored reference is empty or dead, then keeps the
// first match. Callers must handle null, which is returned when none exists.
OnBoardingUImanager* OnBoardingUImanager::Instance() {
    if (OnBoardingUImanager* stored = instance.Get()) return stored;
    const std::vector<OnBoardingUImanager*> found = engine::Runtime::Get().FindObjectsOfType<OnBoardingUImanager>();
    if (found.empty()) {
        engine::Debug::Log("UIManager not found");
        return nullptr;
    }
    instance = engine::Ref<OnBoardingUImanager>(found.front());
    return found.front();
}

void OnBoardingUImanager::Start() {
    currentScreen = 0;
    maxScreens = 4;
    delay = 0.9f;
    animateTime = 0.5f;
    // Marks the first circle and also sends the first slide's view event, so each Start counts as
    // a view of slide 1.
    fillCircle(0);
    SetBackButtonShown(false);
    if (DataManager::isBackbtnPressedFromGettingStarted) {
        // Back from the getting-started screen: straight to the last slide, as if it had never been left.
        const float savedAnimateTime = animateTime;
        // Zero makes MoveSlide place slides at once instead of starting tweens.
        animateTime = 0;
        // The bound stops the replay on the last slide, since one more MoveNextBtn would load the
        // getting-started scene again. With four slides it takes three steps, 0 to 3; with two
        // slides it takes one.
        for (int step = 0; step < 3 && currentScreen + 1 < static_cast<int>(onBoardingSlides.size()); ++step)
            MoveNextBtn();
        // Cleared only after the loop, because MoveNextBtn reads this flag to keep the replayed
        // steps silent.
        DataManager::isBackbtnPressedFromGettingStarted = false;
        animateTime = savedAnimateTime;
    }
}

void OnBoardingUImanager::PlayTapSound() {
    if (const GeneralAudioData* clips = SoundsManager::generalAudioData.Get())
        SoundsManager::SetEffectsAudioFile(clips->Tap.Get());
}

void OnBoardingUImanager::LoadThroughNavigator(std::string_view sceneName) {
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) {
        navigator->LoadScene(std::string(sceneName));
        return;
    }
    engine::Debug::LogWarningFormat("no scene navigator; opening {} directly", sceneName);
    engine::SceneManager::LoadScene(sceneName);
}

// An index out of range, an empty slot or a slide without a RectTransform is ignored, so callers
// need not check. An anchoredX of 0 means the centre; other values move the slide sideways.
void OnBoardingUImanager::MoveSlide(int index, float anchoredX) {
    if (index < 0 || index >= static_cast<int>(onBoardingSlides.size())) return;
    engine::GameObject* slide = onBoardingSlides[index].Get();
    if (!slide) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(slide->transform());
    if (!rect) return;
    // Ends a move still running on this slide, so quick taps do not leave two tweens pulling it to
    // different places.
    engine::Tweens::Kill(rect);
    if (animateTime <= 0) {
        // Arriving at the centre also resets y to 0, while leaving keeps the slide's current y;
        // the tweens below do the same.
        rect->SetAnchoredPosition(engine::Vector2(anchoredX, anchoredX == 0 ? 0 : rect->anchoredPosition().y));
        return;
    }
    if (anchoredX == 0)
        engine::DOAnchorPos(rect, engine::Vector2(0, 0), animateTime)->SetEase(engine::Ease::Linear);
    else
        engine::DOAnchorPosX(rect, anchoredX, animateTime)->SetEase(engine::Ease::Linear);
}

void OnBoardingUImanager::SetBackButtonShown(bool shown) {
    if (engine::GameObject* back = backButton.Get()) back->SetActive(shown);
}

void OnBoardingUImanager::MoveNextBtn() {
    if (!DataManager::isBackbtnPressedFromGettingStarted) PlayTapSound();
    // With four slides, index 3 gives 4 <= 3 + 1, so Next on the last slide leaves the scene. An
    // empty slide list leaves at once.
    if (static_cast<int>(onBoardingSlides.size()) <= currentScreen + 1) {
        LoadThroughNavigator(kGettingStartedScene);
        return;
    }
    // The outgoing slide has to move before the index changes; afterwards currentScreen names the
    // incoming one.
    MoveSlide(currentScreen, -kSlideOffset);
    ++currentScreen;
    fillCircle(currentScreen);
    MoveSlide(currentScreen, 0);
    SetBackButtonShown(true);
}

void OnBoardingUImanager::MoveBackBtn() {
    PlayTapSound();
    // NOTE: there is nothing before the first slide (its Back button is hidden, but a scene may still
    // call this); stepping below it would leave no slide on screen.
    if (currentScreen <= 0) return;
    // Mirrors MoveNextBtn: the current slide leaves towards positive x, and the previous one
    // returns to the centre.
    MoveSlide(currentScreen, kSlideOffset);
    --currentScreen;
    fillCircle(currentScreen);
    // Reaching slide 0 hides the Back button again.
    SetBackButtonShown(currentScreen != 0);
    MoveSlide(currentScreen, 0);
}

void OnBoardingUImanager::MoveToGettingStarted() {
    // These are static members, so they outlive this scene; they are set before the load for the
    // next one to read.
    DataControllerSynopsisScene::registrationType = std::string(kOnBoardingType);
    DataControllerSynopsisScene::firstTime = true;
    Track(kSkipEvent);
    PlayTapSound();
    LoadThroughNavigator(kGettingStartedScene);
}

// Lights one circle and clears the others, and sends the view event for that slide. An index
// outside 0 to 3 does neither, so a fifth slide would leave the fourth circle lit.
void OnBoardingUImanager::fillCircle(int index) {
    if (index < 0 || index >= kCircleCount) return;
    // Event names count from one: index 0 sends "slide_1_view" and index 3 sends "slide_4_view".
    const std::string event = fmt::format("slide_{}_view", index + 1);
    Track(event.c_str());
    const engine::Ref<engine::Image>* circles[kCircleCount] = {&circle1, &circle2, &circle3, &circle4};
    for (int i = 0; i < kCircleCount; ++i)
        if (engine::Image* circle = circles[i]->Get())
            circle->SetSprite(i == index ? filledCircle.Get() : emptyCircle.Get());
}
