#pragma once
// RegistrationManager: creates the parent's account once both registration pages passed: it unlinks the
// device from its anonymous account, then has PlayFabAuthService log the device in to a fresh account
// and add the e-mail and password to it. Success writes the account record and opens the verification
// popup; a refusal undoes everything local (one default profile, no remembered login) and slides back to
// page 0 with the backend's message.
//
// - It hears every login and error event of the service while it lives, the page-0 lookups' included; it
//   acts on one only while RegistrationUImanager::CurrentPageIndex is 2, and the Back flag
//   (movingToGettingStartedSceneCheck) swallows exactly one event after a Back.
// - The device login starts only after the unlink answered (see PlayFabAuthService::UnlinkSilentAuth),
//   so the e-mail never lands on the anonymous account.
// - Email and Password are process statics holding the account being made; Password never leaves memory.
// - Main thread only.
#include <string>

#include "backend/PlayFabAuthService.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"
#include "platform/ui/Text.h"
#include "platform/engine/ResetRegistry.h"

class RegistrationManager : public engine::ScriptBehaviour {
public:
    static inline engine::Event<> RegistrationCompleteAction{};
    static inline std::string Email{};
    static inline std::string Password{};  // never stored, never logged

    RegistrationManager() { OptOutOfFrameCalls(); }

    engine::Ref<engine::GameObject> popUpParent;
    engine::Ref<engine::GameObject> popUpLoading;
    engine::Ref<engine::Text> errorText;

    void RegistrationCompleteActionMethod();
    void RegisterSuccessCallback(const engine::LoginResult& result);
    void RegisterFailCallback(const engine::BackendError& error);

    // "sign_up" with "status", "error_type" and "sign_up_source" (the registration type), queueable.
    static void TrackSignUp(const std::string& status, const std::string& errorType);

    static void ResetForTests();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyLoadingPopup();

    engine::Event<>::Token completeToken_ = 0;
    engine::Event<const engine::LoginResult&>::Token loginToken_ = 0;
    engine::Event<const engine::BackendError&>::Token errorToken_ = 0;
};

inline const engine::ResetRegistration registerRegistrationManagerReset{
    engine::ResetStage::AppManagers, "RegistrationManager", &RegistrationManager::ResetForTests};
