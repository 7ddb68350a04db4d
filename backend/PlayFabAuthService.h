#pragma once
// PlayFabAuthService: the catalog front end's one way into the game backend: the anonymous device login,
// the e-mail login, the remembered login on later starts, e-mail registration on top of the device
// account, the account lookup by e-mail, the contact e-mail, the recovery mail and the contact e-mail's
// verification state.
//
// What a caller must know:
// - A plain object, main thread only. Instance() gives the shared one (made on first use); constructing
//   one makes it the shared one. Every answer arrives later, on the main thread; one that arrives after
//   its service object was destroyed is dropped.
// - Results go out through the three static events (or, for the calls that take them, the callbacks).
//   The service shows nothing and never retries.
// - The login state lives in the preferences only (every read goes to the store, every write is saved at
//   once so a crash cannot lose a remembered login): "PlayFabLoginEmail", "PlayFabLoginRemember",
//   "PlayFabAuthType", "PlayFabIdPassGuid".
// - Remember-me never keeps the password. After a remembered login the store holds a random custom id
//   (a v4 GUID from the secure random source) that is linked to the account, and the next start logs in
//   by that id. NOTE: that id logs in by itself, like the session ticket and the device id: none of the
//   three is ever logged or shown. If linking it fails it is deleted again, so a later start does not
//   sign in to a new, empty account: it finds no id and raises OnDisplayAuthentication.
// - Password lives in memory only, for the attempt the screen starts.
// - One time-out runs per service (SetupTimeout cancels the running one); it needs the scene's shared
//   CoroutineManager, without which a lookup logs an error and waits for the backend's own time-out.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/services/BackendAccountRecords.h"
#include "platform/services/BackendError.h"

namespace engine {
class Coroutine;
}

// The stored login method.
enum class Authtypes : std::int32_t {
    None = 0,                    // nothing stored: the login screen must be shown
    Silent = 1,                  // anonymous login with the device id
    UsernameAndPassword = 2,     // declared only; Authenticate does nothing for it
    EmailAndPassword = 3,        // e-mail login, or the remembered login by custom id
    RegisterPlayFabAccount = 4,  // registration in progress: add e-mail and password to the device account
};

// "None", "Silent", "UsernameAndPassword", "EmailAndPassword", "RegisterPlayFabAccount"; "Unknown" otherwise.
const char* AuthtypesName(Authtypes type);

// The contact e-mail's verification state, as the backend reports it.
enum class EmailVerificationStatus : std::int32_t { Unverified = 0, Pending = 1, Confirmed = 2 };

class PlayFabAuthService {
public:
    using DisplayAuthenticationEvent = std::function<void()>;
    using LoginSuccessEvent = std::function<void(const engine::LoginResult&)>;
    using PlayFabErrorEvent = std::function<void(const engine::BackendError&)>;
    // A device login's result, or none when it failed.
    using SilentLoginCallback = std::function<void(const std::optional<engine::LoginResult>&)>;

    // Preference keys.
    static constexpr const char* kEmailKey = "PlayFabLoginEmail";
    static constexpr const char* kRememberMeKey = "PlayFabLoginRemember";
    static constexpr const char* kAuthTypeKey = "PlayFabAuthType";
    static constexpr const char* kRememberMeIdKey = "PlayFabIdPassGuid";
    // The error code of a registration whose device login failed (the backend's "unknown error").
    static constexpr int kUnknownErrorCode = 1039;
    // Seconds an account lookup waits before onTimedOut.
    static constexpr float kAccountInfoTimeoutSeconds = 10.0f;

    PlayFabAuthService();
    ~PlayFabAuthService();
    PlayFabAuthService(const PlayFabAuthService&) = delete;
    PlayFabAuthService& operator=(const PlayFabAuthService&) = delete;

    static PlayFabAuthService& Instance();
    // Tests: destroys the shared instance if Instance() made it and forgets the static login state.
    static void ResetForTests();

    // ---- events (raising one without handlers does nothing) ----
    // No stored credentials are usable: show the login screen.
    static inline engine::Event<> OnDisplayAuthentication{};
    static inline engine::Event<const engine::LoginResult&> OnLoginSuccess{};
    // A login, registration step or account lookup failed.
    static inline engine::Event<const engine::BackendError&> OnPlayFabError{};

    // ---- the last successful login or registration of this process ----
    static inline std::string PlayFabId{};
    static inline std::string SessionTicket{};  // never log it

    // ---- preference-backed login state ----
    static std::string Email();
    static void SetEmail(const std::string& email);
    static bool RememberMe();
    static void SetRememberMe(bool remember);
    // A stored value outside the enumeration logs a warning and reads as None.
    static Authtypes AuthType();
    static void SetAuthType(Authtypes type);
    static std::string RememberMeId();
    // nullopt stores a new random GUID (36 characters, hyphenated, lower case) instead.
    static void SetRememberMeId(const std::optional<std::string>& id);
    // Deletes all four keys.
    static void ClearRememberMe();

    // ---- set by the screens before a call ----
    std::string Username{};    // empty: the player id serves as user name
    std::string Password{};    // never stored, never logged
    std::string AuthTicket{};  // not used by any call
    std::optional<engine::GetPlayerCombinedInfoRequestParams> InfoRequestParams{};
    bool ForceLink = false;  // the force-link flag when a custom id is linked

    // ---- results ----
    std::optional<engine::UserAccountInfo> userAccountInfo{};                 // of the last successful lookup
    std::optional<EmailVerificationStatus> contactEmailVerificationStatus{};  // as last read

    // ---- logins ----
    // Stores authType, then Authenticate().
    void Authenticate(Authtypes authType);
    // Dispatches on the stored AuthType: None raises OnDisplayAuthentication; Silent logs in by device
    // (events); EmailAndPassword AuthenticateEmailPassword; RegisterPlayFabAccount AddAccountAndPassword;
    // UsernameAndPassword does nothing.
    void Authenticate();
    // Anonymous login by device id (the account is created when new). With a callback the outcome goes
    // to the callback only (an error is also logged); without one to OnLoginSuccess / OnPlayFabError.
    void SilentlyAuthenticate(SilentLoginCallback callback = {});
    // Device login, then unlinks the device id from that account and calls callback once the unlink has
    // answered. A failed device login calls callback at once (nothing to unlink); a refused unlink is
    // logged and raised as OnPlayFabError instead of calling callback, so the caller's failure path runs.
    void UnlinkSilentAuth(std::function<void()> callback);
    // The remembered login by custom id when RememberMe is on and an id is stored; else the e-mail login
    // with Email and Password. OnDisplayAuthentication, with nothing sent, when both are empty, or when
    // RememberMe is on without a stored id and without a Password (a start-up whose remembered id is gone).
    void AuthenticateEmailPassword();
    // Registration on top of the device account: device login, add Email and Password to it, then
    // OnLoginSuccess with the device login's result.
    void AddAccountAndPassword();
    // Registers a new backend user with Email and Password. Raises no success event.
    void RegisterWithEmailID();

    // ---- lookups and account mail ----
    // Account lookup by e-mail, answered exactly once: authenticUser(true) when the backend knows the
    // address, authenticUser(false) on an error (after OnPlayFabError), or onTimedOut() after 10 s.
    void GetAccountInfo(const std::string& email, std::function<void(bool)> authenticUser,
                        std::function<void()> onTimedOut);
    // The contact e-mail's verification state of PlayFabId's account: authenticUser(state) when the profile
    // lists an address (state absent when the backend gives none), else errorAction().
    void GetPlayerProfile(std::function<void(std::optional<EmailVerificationStatus>)> authenticUser,
                          std::function<void()> errorAction);
    void AccountRecovery(const std::string& email, std::function<void()> onSuccess,
                         std::function<void(const engine::BackendError&)> onError);
    void AddOrUpdateContactEmail(const std::string& emailAddress);
    // Deletes the master player account `playFabId` through the backend's administrative call (its key
    // comes from the backend settings, never from here). Answered exactly once: answered(true) when the
    // backend confirmed, answered(false) on an error, a missing id, or no answer within `timeoutSeconds`
    // (a late answer is then ignored). The key never reaches a log line.
    static constexpr float kDeleteAccountTimeOutSeconds = 10.0f;
    void DeleteMasterPlayerAccount(const std::string& playFabId, std::function<void(bool)> answered,
                                   float timeoutSeconds = kDeleteAccountTimeOutSeconds);

    // ---- the time-out ----
    void SetupTimeout(float time, std::function<void()> callback);
    void CancelTimeOut();

private:
    // Stores the ids of a successful login.
    static void KeepSession(const std::string& playFabId, const std::string& sessionTicket);
    // A new GUID is stored as RememberMeId and linked to the signed-in account; afterLinked runs once
    // the link succeeded. A failed link deletes the id again.
    void RememberAndLink(std::function<void()> afterLinked);
    engine::LoginWithAndroidDeviceIDRequest DeviceLoginRequest() const;
    std::weak_ptr<char> Alive() const { return alive_; }

    static inline PlayFabAuthService* instance_ = nullptr;
    static inline std::unique_ptr<PlayFabAuthService> owned_{};

    // Answers that arrive after the service is gone find this expired and are dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::shared_ptr<engine::Coroutine> timeout_{};
    // Bumped by every SetupTimeout and CancelTimeOut, so a lookup only cancels its own time-out.
    std::uint64_t timeoutSerial_ = 0;
};

inline const engine::ResetRegistration registerPlayFabAuthServiceReset{
    engine::ResetStage::AppManagers, "PlayFabAuthService", &PlayFabAuthService::ResetForTests};
