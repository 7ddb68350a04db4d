#pragma once
// GettingStartedScript: the getting-started screen ("GettingStartedScene"): a parent logs in, registers,
// or skips and uses the app with one default child profile; Back returns to where the parent came from.
//
// - At its first frame: while DataManager::isPlayerLoggedIn is set, Back and Skip are bound; otherwise
//   (after a failed login or registration, a logout, a skip...) any busy-indicator popup still open is
//   destroyed and Back and Skip are hidden. Then ZorlaAppManager::IntroFadeCheck is cleared, Login and
//   Register are bound, and a missing registration type becomes "onBoarding".
// - Login opens "LoginScene", then records "sign_up_select" (not queueable) with "sign_up_source"
//   "Settings" for the type "settings", "Onboarding Slide" for "onBoarding", and nothing for any other.
//   Register records the event ("Settings" for "settings", "Onboarding Slide" otherwise), then opens
//   "RegistrationScene".
// - Skip: isPlayerLoggedIn cleared, one default profile made locally
//   (PlayerDataManager::LogOutClearAndCreatePlayerData); with any network reachability also saved for the
//   current (anonymous) backend account through the store, which keeps it on the device instead while the
//   account's data could not be read (it then never goes over the account's profiles); then
//   "IntroAnimationScene" on the first run of the install, "HomeScene" otherwise.
// - Back sets DataManager::isBackbtnPressedFromGettingStarted and goes back through the navigator. The
//   navigator empties its back stack when this screen loads, so with an empty stack and the registration
//   type "onBoarding" Back reopens the onboarding slides (which then show their last slide); with an empty
//   stack otherwise it only logs and the flag is cleared again.
// - Scenes open through the navigator (a missing scene is logged there). Every button plays "Tap".
// - Main thread only.
#include "platform/engine/ScriptBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Button.h"

class GettingStartedScript : public engine::ScriptBehaviour {
public:
    static constexpr const char* kSignUpSelectEvent = "sign_up_select";
    static constexpr const char* kSignUpSourceParameter = "sign_up_source";

    GettingStartedScript() { OptOutOfFrameCalls(); }

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> loginButton;
    engine::Ref<engine::Button> registerButton;
    engine::Ref<engine::Button> skipButton;

    void LoginPress();
    void RegisterPress();
    void SkipPress();
    void BackPress();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Start() override;
};
