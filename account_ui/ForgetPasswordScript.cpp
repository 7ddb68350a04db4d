#include "account_ui/ForgetPasswordScript.h"

#include <exception>
#include <string>

#include "account_ui/CheckYourEmailPopUpScript.h"
#include "account_ui/OnBoardingUImanager.h"
#include "backend/AnalyticsEvent.h"
#include "backend/AnalyticsMaster.h"
#include "backend/PlayFabAuthService.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"

namespace {

constexpr const char* kLoginScene = "LoginScene";
constexpr const char* kRegistrationScene = "RegistrationScene";

void TrackRecovery(const std::string& status, bool accountFound) {
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance())
        analytics->TrackEvent(AnalyticsEvent(ForgetPasswordScript::kRecoveryEvent)
                                  .Add({"status", status})
                                  .Add({"AccountFound", accountFound}),
                              true);
}

template <class Method>
void Bind(const engine::Ref<engine::Button>& button, ForgetPasswordScript* screen, Method press) {
    if (engine::Button* target = button.Get())
        target->onClick.AddListener([self = engine::Ref<ForgetPasswordScript>(screen), press] {
            if (ForgetPasswordScript* alive = self.Get()) (alive->*press)();
        });
}

}  // namespace

ForgetPasswordScript::ForgetPasswordScript() {
    OptOutOfFrameCalls();
    RegistrationScriptable::Register();
    static const bool registered =
        engine::MethodRegistry::Register<ForgetPasswordScript>("NextPress", &ForgetPasswordScript::NextPress) &&
        engine::MethodRegistry::Register<ForgetPasswordScript>("BackPress", &ForgetPasswordScript::BackPress) &&
        engine::MethodRegistry::Register<ForgetPasswordScript>("RegisterPressed",
                                                               &ForgetPasswordScript::RegisterPressed);
    (void)registered;
}

void ForgetPasswordScript::Fields(engine::FieldVisitor& visitor) {
    ScriptBehaviour::Fields(visitor);
    visitor.Field("registrationScriptable", registrationScriptable);
    visitor.Field("buttonEnter", buttonEnter);
    visitor.Field("buttonBack", buttonBack);
    visitor.Field("buttonRegister", buttonRegister);
    visitor.Field("buttonNextImage", buttonNextImage);
    visitor.Field("statusCheckImage1", statusCheckImage1);
    visitor.Field("statusCheckText", statusCheckText);
    visitor.Field("email", email);
    visitor.Field("popUpParent", popUpParent);
}

void ForgetPasswordScript::Start() {
    Bind(buttonEnter, this, &ForgetPasswordScript::NextPress);
    Bind(buttonBack, this, &ForgetPasswordScript::BackPress);
    Bind(buttonRegister, this, &ForgetPasswordScript::RegisterPressed);
    RegistrationScriptable::HideMark(statusCheckImage1);
}

void ForgetPasswordScript::NextPress() {
    OnBoardingUImanager::PlayTapSound();
    const engine::InputField* field = email.Get();
    const std::string address = field ? field->text() : std::string();
    if (address.empty()) return;
    try {
        const engine::Ref<ForgetPasswordScript> self(this);
        PlayFabAuthService::Instance().GetAccountInfo(
            address,
            [self, address](bool found) {
                if (!self.Get()) return;
                if (!found) {
                    TrackRecovery("Not Valid", false);
                    self.Get()->ShowFailure();
                    return;
                }
                PlayFabAuthService::Instance().AccountRecovery(
                    address,
                    [self] {
                        ForgetPasswordScript* screen = self.Get();
                        if (!screen) return;
                        const RegistrationStatus* look =
                            RegistrationScriptable::StatusOf(screen->registrationScriptable);
                        RegistrationScriptable::ShowMark(screen->statusCheckImage1,
                                                         look ? look->CorrectCheck() : nullptr);
                        RegistrationScriptable::ShowSprite(screen->buttonNextImage,
                                                           look ? look->BlueButtonImage() : nullptr);
                        RegistrationScriptable::ShowObject(screen->statusCheckText, false);
                        engine::GameObject* notice = PopUpManagerScript::MakePopUp(PopUps::CheckYourEmailPopUp);
                        if (auto* script = notice ? notice->GetComponent<CheckYourEmailPopUpScript>() : nullptr)
                            script->Init([] { OnBoardingUImanager::LoadThroughNavigator(kLoginScene); });
                        TrackRecovery("Success", true);
                    },
                    [self](const engine::BackendError& error) {
                        TrackRecovery(error.errorMessage, true);
                        if (ForgetPasswordScript* screen = self.Get()) screen->ShowFailure();
                    });
            },
            [self] {
                if (ForgetPasswordScript* screen = self.Get()) screen->ShowFailure();
            });
    } catch (const std::exception& exception) {
        engine::Debug::LogErrorFormat("ForgetPasswordScript: the recovery could not start: {}", exception.what());
    }
}

void ForgetPasswordScript::ShowFailure() {
    const RegistrationStatus* look = RegistrationScriptable::StatusOf(registrationScriptable);
    RegistrationScriptable::ShowMark(statusCheckImage1, look ? look->FailedCheck() : nullptr);
    RegistrationScriptable::ShowSprite(buttonNextImage, look ? look->OrangeButtonImage() : nullptr);
    RegistrationScriptable::ShowObject(statusCheckText, true);
}

void ForgetPasswordScript::BackPress() {
    OnBoardingUImanager::PlayTapSound();
    if (SceneSwitcher* navigator = SceneSwitcher::instance.Get()) navigator->LoadPreviousScene();
}

void ForgetPasswordScript::RegisterPressed() {
    OnBoardingUImanager::PlayTapSound();
    OnBoardingUImanager::LoadThroughNavigator(kRegistrationScene);
}
