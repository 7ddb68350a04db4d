#pragma once
// RegistrationUImanager: the two pages of the registration screen ("RegistrationScene"): page 0 takes the
// e-mail, page 1 the password twice. Pages slide sideways (3671 units, animateTime seconds, linear) and the
// indicator follows.
//
// - The statics live for the process: a later visit to the scene starts with CurrentPageIndex and the
//   Back flag as the last visit left them (currentScreen and animateTime are reset when the scene starts).
// - CurrentPageIndex is 2 from a successful e-mail check (the slide to page 1) until the next Back or
//   backend outcome, else 1; only at 2 does RegistrationManager create or undo the account.
// - Every Back sets movingToGettingStartedSceneCheck, which makes RegistrationManager ignore exactly one
//   later backend outcome: Back on page 0 logs the device in anonymously again (one default local
//   profile, no remembered login) and loads "GettingStartedScene", and that login is no registration.
// - Main thread only.
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/ui/Button.h"
#include "platform/engine/ResetRegistry.h"

class RegistrationUImanager : public ZQD::Singleton<RegistrationUImanager> {
public:
    static constexpr float kPageOffset = 3671.0f;

    static inline int currentScreen = 0;
    static inline float animateTime = 0.5f;
    static inline bool movingToGettingStartedSceneCheck = false;
    static inline int CurrentPageIndex = 1;

    RegistrationUImanager();

    std::vector<engine::Ref<engine::GameObject>> registrationPages;
    engine::Ref<engine::Button> buttonBackHome;
    engine::Ref<engine::GameObject> filledCircles;

    static void MoveToNextScreen();
    static void BackPressed();
    void BackPress();

    static void ResetForTests();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}
    void Start() override;

private:
    void Slide(int page, float anchoredX);
    void ShowIndicator();
};

inline const engine::ResetRegistration registerRegistrationUImanagerReset{
    engine::ResetStage::AppManagers, "RegistrationUImanager", &RegistrationUImanager::ResetForTests};
