/*
 * Binds four buttons and turns each press into a tap sound, changes to app-wide state and a scene
 * change. Start decides by the login flag which buttons work, and fills in a missing registration
 * type so that the press methods later find one to compare. That type, a static of
 * DataControllerSynopsisScene, chooses the analytics source and the way back. The press methods
 * use no members of the screen, only statics and the navigator, so they do not depend on the
 * screen outliving the scene change they ask for.
 */
#include "account_ui/GettingStartedScript.h"

#include <optional>
#include <string>
#include <vector>

#include "account_ui/LoadingPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "framework/InternetChecker.h"
#include "framework/SceneSwitcher.h"
#include "framework/ZorlaAppManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Runtime.h"

namespace {

constexpr const char* kSettingsType = "settings";
constexpr const char* kOnBoardingType = "onBoarding";
constexpr const char* kLoginScene = "LoginScene";
constexpr const char* kRegistrationScene = "RegistrationScene";
constexpr const char* kIntroScene = "IntroAnimationScene";
constexpr const char* kHomeScene = "HomeScene";
constexpr const char* kOnBoardingScene = "OnBoardingScene";

void RegisterMethods() {
    // The function-local static makes the registration run once per process, however many screens
    // start. The && chain stops at the first name that fails to register.
    static const bool registered =
        engine::MethodRegistry::Register<GettingStartedScript>("LoginPress", &GettingStartedScript::LoginPress) &&
        engine::MethodRegistry::Register<GettingStartedScript>("RegisterPress", &GettingStartedScript::RegisterPress) &&
        engine::MethodRegistry::Register<GettingStartedScript>("SkipPress", &GettingStartedScript::SkipPress) &&
        engine::MethodRegistry::Register<GettingStartedScript>("BackPress", &GettingStartedScript::BackPress);
    (void)registered;
}

void TrackSignUpSelect(const char* source) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(GettingStartedScript::kSignUpSelectEvent)
                                  .Add({GettingStartedScript::kSignUpSourceParameter, std::string(source)}),
                              false);
}

// A missing type matches nothing, and the test for it must come before the dereference. The
// comparison is by content, not by pointer.
bool RegistrationTypeIs(const char* type) {
    return DataControllerSynopsisScene::registrationType && *DataControllerSynopsisScene::registrationType == type;
}

// The listener keeps a Ref and looks the screen up at each click, so a click that arrives after
// the screen is destroyed does nothing. An unassigned button is skipped.
void Bind(const engine::Ref<engine::Button>& button, GettingStartedScript* screen,
          void (GettingStartedScript::*press)()) {
    engine::Button* target = button.Get();
    if (!target) return;
    target->onClick.AddListener([self = engine::Ref<GettingStartedScript>(screen), press] {
        if (GettingStartedScript* alive = self.Get()) (alive->*press)();
    });
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* target = button.Get()) target->gameObject()->SetActive(shown);
}

}  // namespace

// The strings are the names the visitor sees, separate from the C++ names, so renaming a member
// must leave its string alone or the two no longer match existing data.
void GettingStartedScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("backButton", backButton);
    visitor.Field("loginButton", loginButton);
    visitor.Field("registerButton", registerButton);
    visitor.Field("skipButton", skipButton);
}

void GettingStartedScript::Start() {
    RegisterMethods();
    if (DataManager::isPlayerLoggedIn) {
        Bind(backButton, this, &GettingStartedScript::BackPress);
        Bind(skipButton, this, &GettingStartedScript::SkipPress);
    } else {
        // Destroys the whole object that carries the component, not just the component, so the
        // popup itself goes away.
        for (LoadingPopUpScript* busy : engine::Runtime::Get().FindObjectsOfType<LoadingPopUpScript>())
            engine::Object::Destroy(busy->gameObject());
        Show(backButton, false);
        Show(skipButton, false);
    }
    ZorlaAppManager::IntroFadeCheck = false;
    Bind(loginButton, this, &GettingStartedScript::LoginPress);
    Bind(registerButton, this, &GettingStartedScript::RegisterPress);
    // A type set earlier is kept: "settings" stays and is reported as "Settings".
    if (!DataControllerSynopsisScene::registrationType)
        DataControllerSynopsisScene::registrationType = std::string(kOnBoardingType);
}

void GettingStartedScript::LoginPress() {
    OnBoardingUImanager::PlayTapSound();
    OnBoardingUImanager::LoadThroughNavigator(kLoginScene);
    if (RegistrationTypeIs(kSettingsType))
        TrackSignUpSelect("Settings");
    else if (RegistrationTypeIs(kOnBoardingType))
        TrackSignUpSelect("Onboarding Slide");
}

void GettingStartedScript::RegisterPress() {
    // Unlike LoginPress, this has no silent case: a type that is neither of the two known ones is
    // still recorded, as "Onboarding Slide".
    TrackSignUpSelect(RegistrationTypeIs(kSettingsType) ? "Settings" : "Onboarding Slide");
    OnBoardingUImanager::PlayTapSound();
    OnBoardingUImanager::LoadThroughNavigator(kRegistrationScene);
}

void GettingStartedScript::SkipPress() {
    DataManager::isPlayerLoggedIn = false;
    OnBoardingUImanager::PlayTapSound();
    // The local profile must exist before the two calls below, which save the count and the
    // profile data when a network is reachable.
    PlayerDataManager::LogOutClearAndCreatePlayerData();
    if (InternetChecker::InternetReachability() != 0) {
        PlayerDataManager::SetTotalPlayerProfileCount();
        PlayerDataManager::SetCurrentPlayerProfileData();
    }
    OnBoardingUImanager::LoadThroughNavigator(ZorlaAppManager::checkFirstTimeAppRun ? kIntroScene : kHomeScene);
}

void GettingStartedScript::BackPress() {
    // Set before any scene is asked for, so the scene that opens can already read it.
    DataManager::isBackbtnPressedFromGettingStarted = true;
    OnBoardingUImanager::PlayTapSound();
    SceneSwitcher* navigator = SceneSwitcher::instance.Get();
    if (navigator && !navigator->loadedScenes.empty()) {
        navigator->LoadPreviousScene();
        return;
    }
    // This screen empties the navigator's stack when it loads, so the slides it came from are not on it.
    if (RegistrationTypeIs(kOnBoardingType)) {
        if (navigator)
            navigator->LoadStacklessScene(kOnBoardingScene);
        else
            OnBoardingUImanager::LoadThroughNavigator(kOnBoardingScene);
        return;
    }
    // Nothing was opened, so the flag is taken back; left set, it would mislead the next scene
    // that reads it.
    DataManager::isBackbtnPressedFromGettingStarted = false;
    engine::Debug::Log(SceneSwitcher::kEmptyStackMessage);
}
