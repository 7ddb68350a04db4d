/*
 * Slides the registration pages sideways and keeps the position in two shared values:
 * currentScreen, the zero-based index into registrationPages, and CurrentPageIndex, which moves
 * between 1 and 2 and gates RegistrationManager. Forward and back steps change both, slide the old
 * page out, move the index and slide the new page in. Back on the first page leaves registration
 * and starts a silent login.
 */
#include "account_ui/RegistrationUImanager.h"

#include "account_ui/FillCirclesScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr const char* kGettingStartedScene = "GettingStartedScene";

void RegisterMethods() {
    static const bool registered =
        engine::MethodRegistry::Register<RegistrationUImanager>("BackPress", &RegistrationUImanager::BackPress);
    (void)registered;
}

}  // namespace

RegistrationUImanager::RegistrationUImanager() {
    OptOutOfFrameCalls();
    RegisterMethods();
}

void RegistrationUImanager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<RegistrationUImanager>::Fields(visitor);
    visitor.Field("registrationPages", registrationPages);
    visitor.Field("buttonBackHome", buttonBackHome);
    visitor.Field("filledCircles", filledCircles);
}

void RegistrationUImanager::ResetForTests() {
    currentScreen = 0;
    animateTime = 0.5f;
    movingToGettingStartedSceneCheck = false;
    CurrentPageIndex = 1;
}

void RegistrationUImanager::Start() {
    // The position is shared by the whole class and outlives a scene, so a newly loaded screen has
    // to set it back to its first page.
    currentScreen = 0;
    animateTime = 0.5f;
    if (engine::Button* back = buttonBackHome.Get())
        back->onClick.AddListener([self = engine::Ref<RegistrationUImanager>(this)] {
            if (RegistrationUImanager* alive = self.Get()) alive->BackPress();
        });
}

void RegistrationUImanager::Slide(int page, float anchoredX) {
    if (page < 0 || page >= static_cast<int>(registrationPages.size())) return;
    engine::GameObject* object = registrationPages[page].Get();
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
    if (!rect) return;
    // Ends a slide still running on this page; otherwise a quick Next and Back would leave two
    // tweens pulling it to different places.
    engine::Tweens::Kill(rect);
    if (animateTime <= 0) {
        // A target of 0 means the resting place, so y becomes 0 as well; a page sent off to the
        // side keeps its height.
        rect->SetAnchoredPosition(engine::Vector2(anchoredX, anchoredX == 0 ? 0 : rect->anchoredPosition().y));
        return;
    }
    if (anchoredX == 0)
        engine::DOAnchorPos(rect, engine::Vector2(0, 0), animateTime)->SetEase(engine::Ease::Linear);
    else
        engine::DOAnchorPosX(rect, anchoredX, animateTime)->SetEase(engine::Ease::Linear);
}

void RegistrationUImanager::ShowIndicator() {
    engine::GameObject* holder = filledCircles.Get();
    if (FillCirclesScript* indicator = holder ? holder->GetComponent<FillCirclesScript>() : nullptr)
        indicator->ChangeFill(currentScreen);
}

void RegistrationUImanager::MoveToNextScreen() {
    if (CurrentPageIndex == 1) CurrentPageIndex = 2;
    OnBoardingUImanager::PlayTapSound();
    RegistrationUImanager* pages = Instance();
    // The last page has no successor: with two pages and currentScreen at 1, 1 + 1 >= 2 returns
    // before anything slides.
    if (!pages || currentScreen + 1 >= static_cast<int>(pages->registrationPages.size())) return;
    pages->Slide(currentScreen, -kPageOffset);
    // The index moves between the two slides, so the first acts on the page leaving to the left
    // and the second on the page arriving.
    ++currentScreen;
    pages->ShowIndicator();
    pages->Slide(currentScreen, 0);
}

void RegistrationUImanager::BackPressed() {
    if (RegistrationUImanager* pages = Instance()) pages->BackPress();
}

void RegistrationUImanager::BackPress() {
    if (CurrentPageIndex == 2) CurrentPageIndex = 1;
    OnBoardingUImanager::PlayTapSound();
    // Set before the silent login below starts, so the flag is already up when that login's event
    // reaches RegistrationManager.
    movingToGettingStartedSceneCheck = true;
    if (currentScreen > 0) {
        // The page leaves to the right, the opposite of a forward step, so a later Next brings it
        // in from that side again.
        Slide(currentScreen, kPageOffset);
        --currentScreen;
        ShowIndicator();
        Slide(currentScreen, 0);
        return;
    }
    // First page: player data and the remembered login are cleared before the silent login begins,
    // so it does not start with the old state in place.
    PlayerDataManager::LogOutClearAndCreatePlayerData();
    PlayFabAuthService::ClearRememberMe();
    PlayFabAuthService::Instance().Authenticate(Authtypes::Silent);
    OnBoardingUImanager::LoadThroughNavigator(kGettingStartedScene);
}
