#pragma once
// LoginManager: keeps the catalog front end signed in to the game backend. It lives on an object of the
// loading scene: the first one to wake becomes the shared instance (SharedManager()), listens to the
// authentication service's events and keeps its object across scene loads; a later copy destroys its own
// object.
//
// What a caller must know:
// - Login(callback) queues the callback and starts an attempt unless one is running. The attempt goes on
//   in a later frame: without a network it ends there and then, with no request; otherwise it repeats the
//   remembered login (remember-me on) or makes the anonymous device login, through PlayFabAuthService.
//   When the attempt ends, however it ends (success, backend error, no network, or the login screen being
//   needed), every queued callback runs once, in the order queued. While already logged in the callbacks
//   run at once and nothing is sent.
// - Regaining focus and resuming from a pause start the same attempt, without a callback.
// - The handlers take every login success and error the authentication service raises, whoever started
//   that login (the login and registration screens, an account lookup): a success marks the app logged in,
//   drops what the store kept for another player (PlayerDataManager::ForgetDataOfOtherPlayers) and
//   fetches the account's data into PlayerDataManager (not during a registration); either one ends a
//   running attempt.
// - IsLoggedIn(): a login succeeded in this process; never set back (ResetForTests aside).
// - The backend title: SetBackendTitleId is the app's setting, applied to BackendClient at the start of
//   every attempt. Left empty, the title BackendClient was configured with stands.
// - Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "framework/NetworkBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ResetRegistry.h"

namespace engine {
class Routine;
struct LoginResult;
struct BackendError;
}  // namespace engine

class LoginManager : public NetworkBehaviour {
public:
    using CompletionCallback = std::function<void()>;

    static LoginManager* SharedManager() { return sharedInstance.Get(); }

    void Login(CompletionCallback callback);
    bool IsLoggedIn() const { return isLoggedIn_; }
    // An attempt is running.
    static bool IsLoggingIn() { return isLoggingIn; }

    // Subscribed to PlayFabAuthService::OnLoginSuccess / OnPlayFabError by the shared instance.
    void LoginSuccessCallback(const engine::LoginResult& loginResult);
    void LoginFailCallback(const engine::BackendError& error);

    // The backend title id every attempt sets on BackendClient; empty keeps the configured one.
    static const std::string& BackendTitleId() { return backendTitleId_; }
    static void SetBackendTitleId(std::string titleId) { backendTitleId_ = std::move(titleId); }

    // No attempt running, not logged in, no title setting (tests; the shared instance goes with its object).
    static void ResetForTests() {
        isLoggingIn = false;
        isLoggedIn_ = false;
        backendTitleId_.clear();
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine ProcessLogin(float delaySeconds, CompletionCallback callback);
    // Ends the running attempt: not logging in any more, the queued callbacks run.
    void EndAttempt();
    void RunCallbacks();
    // The login screen is needed: no stored login can be repeated, so the running attempt ends.
    void DisplayAuthenticationCallback();

    static inline engine::Ref<LoginManager> sharedInstance;
    static inline bool isLoggingIn = false;
    // Per process rather than per manager: a replacement manager must not read as logged out.
    static inline bool isLoggedIn_ = false;
    static inline std::string backendTitleId_;
    std::vector<CompletionCallback> Callbacks;
    bool subscribed_ = false;
};

inline const engine::ResetRegistration registerLoginManagerReset{engine::ResetStage::AppManagers, "LoginManager",
                                                                 &LoginManager::ResetForTests};
