#include "backend/LoginManager.h"

#include <cstdint>

#include <fmt/format.h>

#include "backend/BackendClient.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "platform/engine/FirstInstance.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/services/BackendAccountRecords.h"
#include "platform/services/BackendError.h"

namespace {

// Tags of the handlers bound to the authentication service's events.
enum HandlerTag : std::uintptr_t { kSuccessTag = 1, kErrorTag = 2, kDisplayTag = 3 };

}  // namespace

void LoginManager::Awake() {
    NetworkBehaviour::Awake();
    if (!engine::KeepFirstInstance(sharedInstance, this, engine::DuplicateRemoval::Object)) return;
    PlayFabAuthService::OnLoginSuccess.AddBound(
        this, kSuccessTag, [this](const engine::LoginResult& result) { LoginSuccessCallback(result); });
    PlayFabAuthService::OnPlayFabError.AddBound(
        this, kErrorTag, [this](const engine::BackendError& error) { LoginFailCallback(error); });
    PlayFabAuthService::OnDisplayAuthentication.AddBound(this, kDisplayTag,
                                                         [this] { DisplayAuthenticationCallback(); });
    subscribed_ = true;
}

void LoginManager::OnDestroy() {
    // Only the shared instance subscribed; a later copy's destruction leaves the shared one alone.
    if (subscribed_) {
        PlayFabAuthService::OnLoginSuccess.RemoveAllBound(this);
        PlayFabAuthService::OnPlayFabError.RemoveAllBound(this);
        PlayFabAuthService::OnDisplayAuthentication.RemoveAllBound(this);
        subscribed_ = false;
    }
    if (sharedInstance.Get() == this) {
        Callbacks.clear();
        // The attempt dies with its manager; a new manager must be able to start one.
        isLoggingIn = false;
        sharedInstance.Reset();
    }
    NetworkBehaviour::OnDestroy();
}

void LoginManager::Login(CompletionCallback callback) { StartCoroutine(ProcessLogin(0.0f, std::move(callback))); }

void LoginManager::OnApplicationFocus(bool focused) {
    if (focused) StartCoroutine(ProcessLogin(0.0f, {}));
}

void LoginManager::OnApplicationPause(bool paused) {
    if (!paused) StartCoroutine(ProcessLogin(0.0f, {}));
}

engine::Routine LoginManager::ProcessLogin(float delaySeconds, CompletionCallback callback) {
    if (callback) Callbacks.push_back(std::move(callback));
    if (isLoggingIn) co_return;  // the running attempt runs this callback when it ends
    if (isLoggedIn_) {
        RunCallbacks();
        co_return;
    }
    if (!backendTitleId_.empty()) BackendClient::SetTitleId(backendTitleId_);
    isLoggingIn = true;
    // Even with no delay the attempt goes on in a later frame, so a caller never sees its callback run
    // inside Login.
    if (delaySeconds > 0.0f)
        co_await engine::WaitForSeconds(delaySeconds);
    else
        co_await engine::NextFrame{};
    if (!isLoggingIn) co_return;  // another caller's login or error already ended this attempt

    if (!IsInternetAvailable()) {
        // The app works from its local files; the next focus gain or resume tries again.
        EndAttempt();
        co_return;
    }

    PlayFabAuthService& auth = PlayFabAuthService::Instance();
    if (!PlayFabAuthService::RememberMe()) {
        auth.Authenticate(Authtypes::Silent);
        co_return;
    }
    switch (PlayFabAuthService::AuthType()) {
        case Authtypes::RegisterPlayFabAccount:
            // Repeating a registration would send it a second time beside the screen's, and after a restart
            // it cannot succeed (the password is never stored). The device login reaches the same account
            // and always answers; the stored method is left for the registration to finish.
            auth.SilentlyAuthenticate();
            co_return;
        case Authtypes::UsernameAndPassword:
            // Authenticate does nothing for this method, so no answer would ever end the attempt.
            engine::Debug::LogWarning("LoginManager: the stored login method UsernameAndPassword cannot be repeated");
            EndAttempt();
            co_return;
        default:
            auth.Authenticate();  // the remembered login; a method that needs the login screen ends the attempt
            co_return;
    }
}

void LoginManager::LoginSuccessCallback(const engine::LoginResult& loginResult) {
    isLoggedIn_ = true;
    DataControllerSynopsisScene::playFabID = loginResult.playFabId;
    // What was kept for another player's account must not be merged into or sent to this one.
    PlayerDataManager::ForgetDataOfOtherPlayers(loginResult.playFabId);
    if (!DataManager::isRegistrationActive) PlayerDataManager::GetUserServerData();
    // An anonymous account starts from one default profile here; the fetch just sent answers later and
    // replaces it when the device account holds data.
    if (PlayFabAuthService::AuthType() == Authtypes::Silent) PlayerDataManager::LogOutClearAndCreatePlayerData();
    EndAttempt();
}

void LoginManager::LoginFailCallback(const engine::BackendError& error) {
    engine::Debug::LogWarning(fmt::format("Login result failed {} {}", AuthtypesName(PlayFabAuthService::AuthType()),
                                          error.GenerateErrorReport()));
    EndAttempt();
}

void LoginManager::DisplayAuthenticationCallback() {
    // The screens react to this event too; the start-up must not wait for a login the user has to make.
    if (!isLoggingIn) return;
    engine::Debug::LogWarning("LoginManager: no stored login can be repeated; the login screen is needed");
    EndAttempt();
}

void LoginManager::EndAttempt() {
    isLoggingIn = false;
    RunCallbacks();
}

void LoginManager::RunCallbacks() {
    // Taken out first: a callback may queue another login, which belongs to the next attempt.
    std::vector<CompletionCallback> queued;
    queued.swap(Callbacks);
    for (auto& callback : queued) callback();
}
