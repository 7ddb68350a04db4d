#pragma once
// OnBoardingUImanager: the onboarding slides of the first run ("OnBoardingScene"): four slides side by
// side with a four-circle page indicator and Next, Back and Skip (bound in the scene to MoveNextBtn,
// MoveBackBtn and MoveToGettingStarted).
//
// - At its first frame: currentScreen 0, maxScreens 4, delay 0.9, animateTime 0.5, and the indicator on
//   the first slide. A parent coming back from "GettingStartedScene"
//   (DataManager::isBackbtnPressedFromGettingStarted) lands on the last slide at once: three Next steps
//   without animation or tap sounds (each records its slide event), then the flag is cleared.
// - Next slides the current slide out to anchored x -3671 and the next one in to (0, 0), both in
//   animateTime, linear; on the last slide it opens "GettingStartedScene" instead. Back does the mirror
//   (out to +3671) and is ignored on the first slide; the Back button shows on every slide but the first.
//   With animateTime 0 the slides are placed at once.
// - fillCircle(i), i in 0..3: the analytics event "slide_<i+1>_view" (queueable) and circle i+1 filled,
//   the others empty; any other i does nothing.
// - Skip: registration type "onBoarding", DataControllerSynopsisScene::firstTime, the event "slide_skip"
//   (queueable), then "GettingStartedScene".
// - Scenes are opened through the navigator (SceneSwitcher::instance), or directly with a warning when
//   there is none. Buttons play the shared "Tap" clip.
// - Instance(): the stored instance, else the first live one found (then stored); logs
//   "UIManager not found" when there is none.
// - Main thread only.
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class OnBoardingUImanager : public engine::ScriptBehaviour {
public:
    static constexpr float kSlideOffset = 3671.0f;
    static constexpr std::string_view kGettingStartedScene = "GettingStartedScene";
    static constexpr const char* kSkipEvent = "slide_skip";

    OnBoardingUImanager();

    engine::Ref<engine::RectTransform> pagesParentRect;
    int currentScreen = 0;
    int maxScreens = 4;
    float delay = 0.9f;
    float animateTime = 0.5f;
    float width = 0.0f;
    engine::Ref<engine::Image> circle1;
    engine::Ref<engine::Image> circle2;
    engine::Ref<engine::Image> circle3;
    engine::Ref<engine::Image> circle4;
    engine::Ref<engine::Sprite> filledCircle;
    engine::Ref<engine::Sprite> emptyCircle;
    std::vector<engine::Ref<engine::GameObject>> backBtns;
    std::vector<engine::Ref<engine::GameObject>> onBoardingSlides;
    engine::Ref<engine::GameObject> backButton;

    static inline engine::Ref<OnBoardingUImanager> instance;
    static void ResetForTests() { instance.Reset(); }
    static OnBoardingUImanager* Instance();

    void MoveNextBtn();
    void MoveBackBtn();
    void MoveToGettingStarted();
    void MoveToNextScreen() {}
    void MoveToPreviousScreen() {}
    void fillCircle(int index);

    void Fields(engine::FieldVisitor& visitor) override;

    // Shared by the getting-started screens: the "Tap" clip, and a scene change through the navigator.
    static void PlayTapSound();
    static void LoadThroughNavigator(std::string_view sceneName);

protected:
    void Start() override;

private:
    void MoveSlide(int index, float anchoredX);
    void SetBackButtonShown(bool shown);
};
inline const engine::ResetRegistration registerOnBoardingUImanagerReset{
    engine::ResetStage::AppManagers, "OnBoardingUImanager", &OnBoardingUImanager::ResetForTests};
