#include "backend/PlayFabAuthService.h"

#include <exception>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/BackendClient.h"
#include "backend/RemoteLogs.h"
#include "framework/CoroutineManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeviceId.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SystemInfo.h"

using engine::BackendError;
using engine::Debug;
using engine::LoginResult;
using engine::Preferences;

namespace {

// 128 bits from the secure random source in the 8-4-4-4-12 form, marked as a random (version 4) GUID.
// Empty when the source cannot be read: a guessable id must never become a login.
std::string NewGuidText() {
    auto uuid = engine::DeviceId::GenerateUuid();
    if (!uuid) {
        Debug::LogErrorFormat("PlayFabAuthService: no id for the remembered login: {}", uuid.error());
        return {};
    }
    return *uuid;
}

std::optional<EmailVerificationStatus> ParseVerificationStatus(const std::string& text) {
    if (text == "Unverified") return EmailVerificationStatus::Unverified;
    if (text == "Pending") return EmailVerificationStatus::Pending;
    if (text == "Confirmed") return EmailVerificationStatus::Confirmed;
    return std::nullopt;
}

// The account record as text for the log. The record holds no login credential (no linked ids), so it
// may be logged whole.
std::string AccountInfoText(const engine::UserAccountInfo& info) {
    nlohmann::json text{{"PlayFabId", info.playFabId}, {"Created", info.created}};
    if (info.username) text["Username"] = *info.username;
    nlohmann::json privateInfo = nlohmann::json::object();
    if (info.privateInfo.email) privateInfo["Email"] = *info.privateInfo.email;
    text["PrivateInfo"] = std::move(privateInfo);
    nlohmann::json titleInfo{{"Created", info.titleInfo.created}};
    if (info.titleInfo.displayName) titleInfo["DisplayName"] = *info.titleInfo.displayName;
    if (info.titleInfo.lastLogin) titleInfo["LastLogin"] = *info.titleInfo.lastLogin;
    text["TitleInfo"] = std::move(titleInfo);
    return text.dump();
}

}  // namespace

const char* AuthtypesName(Authtypes type) {
    switch (type) {
        case Authtypes::None: return "None";
        case Authtypes::Silent: return "Silent";
        case Authtypes::UsernameAndPassword: return "UsernameAndPassword";
        case Authtypes::EmailAndPassword: return "EmailAndPassword";
        case Authtypes::RegisterPlayFabAccount: return "RegisterPlayFabAccount";
    }
    return "Unknown";
}

// ---- the shared instance ----

PlayFabAuthService::PlayFabAuthService() { instance_ = this; }

PlayFabAuthService::~PlayFabAuthService() {
    if (timeout_) timeout_->Stop();
    if (instance_ == this) instance_ = nullptr;
}

PlayFabAuthService& PlayFabAuthService::Instance() {
    if (!instance_) owned_ = std::make_unique<PlayFabAuthService>();
    return *instance_;
}

void PlayFabAuthService::ResetForTests() {
    owned_.reset();
    PlayFabId.clear();
    SessionTicket.clear();
}

// ---- preference-backed login state ----

std::string PlayFabAuthService::Email() { return Preferences::GetString(kEmailKey, ""); }

void PlayFabAuthService::SetEmail(const std::string& email) {
    Preferences::SetString(kEmailKey, email);
    Preferences::Save();
}

bool PlayFabAuthService::RememberMe() { return Preferences::GetInt(kRememberMeKey, 0) != 0; }

void PlayFabAuthService::SetRememberMe(bool remember) {
    Preferences::SetInt(kRememberMeKey, remember ? 1 : 0);
    Preferences::Save();
}

Authtypes PlayFabAuthService::AuthType() {
    const int stored = Preferences::GetInt(kAuthTypeKey, static_cast<int>(Authtypes::None));
    if (stored < static_cast<int>(Authtypes::None) || stored > static_cast<int>(Authtypes::RegisterPlayFabAccount)) {
        Debug::LogWarningFormat("PlayFabAuthService: stored login method {} is unknown; treating it as None", stored);
        return Authtypes::None;
    }
    return static_cast<Authtypes>(stored);
}

void PlayFabAuthService::SetAuthType(Authtypes type) {
    Preferences::SetInt(kAuthTypeKey, static_cast<int>(type));
    Preferences::Save();
}

std::string PlayFabAuthService::RememberMeId() { return Preferences::GetString(kRememberMeIdKey, ""); }

void PlayFabAuthService::SetRememberMeId(const std::optional<std::string>& id) {
    Preferences::SetString(kRememberMeIdKey, id ? *id : NewGuidText());
    Preferences::Save();
}

void PlayFabAuthService::ClearRememberMe() {
    Preferences::DeleteKey(kRememberMeKey);
    Preferences::DeleteKey(kEmailKey);
    Preferences::DeleteKey(kRememberMeIdKey);
    Preferences::DeleteKey(kAuthTypeKey);
    Preferences::Save();
}

void PlayFabAuthService::KeepSession(const std::string& playFabId, const std::string& sessionTicket) {
    PlayFabId = playFabId;
    SessionTicket = sessionTicket;
    // The ticket signs in as this account: no log line that quotes it may leave the device.
    RemoteLogs::AddSecret(sessionTicket);
}

// ---- logins ----

void PlayFabAuthService::Authenticate(Authtypes authType) {
    SetAuthType(authType);
    Authenticate();
}

void PlayFabAuthService::Authenticate() {
    switch (AuthType()) {
        case Authtypes::None: OnDisplayAuthentication.Invoke(); break;
        case Authtypes::Silent: SilentlyAuthenticate(); break;
        case Authtypes::EmailAndPassword: AuthenticateEmailPassword(); break;
        case Authtypes::RegisterPlayFabAccount: AddAccountAndPassword(); break;
        case Authtypes::UsernameAndPassword: break;
    }
}

engine::LoginWithAndroidDeviceIDRequest PlayFabAuthService::DeviceLoginRequest() const {
    engine::LoginWithAndroidDeviceIDRequest request;
    request.androidDeviceId = engine::SystemInfo::deviceUniqueIdentifier();
    request.androidDevice = engine::SystemInfo::deviceModel();
    request.os = engine::SystemInfo::operatingSystem();
    request.createAccount = true;
    request.infoRequestParameters = InfoRequestParams;
    return request;
}

void PlayFabAuthService::SilentlyAuthenticate(SilentLoginCallback callback) {
    auto onSuccess = [alive = Alive(), callback](const LoginResult& result) {
        if (alive.expired()) return;
        KeepSession(result.playFabId, result.sessionTicket);
        if (callback)
            callback(result);
        else
            OnLoginSuccess.Invoke(result);
    };
    auto onError = [alive = Alive(), callback](const BackendError& error) {
        if (alive.expired()) return;
        if (callback) {
            callback(std::nullopt);
            Debug::LogError(error.GenerateErrorReport());
        } else {
            OnPlayFabError.Invoke(error);
        }
    };
    BackendClient::Get().LoginWithAndroidDeviceID(DeviceLoginRequest(), std::move(onSuccess), std::move(onError));
}

void PlayFabAuthService::UnlinkSilentAuth(std::function<void()> callback) {
    SilentlyAuthenticate([alive = Alive(), callback = std::move(callback)](const std::optional<LoginResult>& login) {
        if (alive.expired()) return;
        if (!login) {
            // No device account to unlink from: the caller's next step logs in by itself.
            if (callback) callback();
            return;
        }
        engine::UnlinkAndroidDeviceIDRequest request;
        request.androidDeviceId = engine::SystemInfo::deviceUniqueIdentifier();
        // The caller's next step (a registration's device login above all) must not start while the device
        // id still points at this account, or it would land on it again: wait for the answer.
        BackendClient::Get().UnlinkAndroidDeviceID(
            request,
            [alive, callback](const engine::UnlinkAndroidDeviceIDResult&) {
                if (alive.expired()) return;
                if (callback) callback();
            },
            [alive, callback](const BackendError& error) {
                if (alive.expired()) return;
                Debug::LogErrorFormat("PlayFabAuthService: the device could not be unlinked from its account: {}",
                                      error.GenerateErrorReport());
                OnPlayFabError.Invoke(error);
            });
    });
}

void PlayFabAuthService::RememberAndLink(std::function<void()> afterLinked) {
    SetRememberMeId(std::nullopt);
    const std::string id = RememberMeId();
    if (id.empty()) return;  // no secure id could be made; the next start shows the login screen instead
    engine::LinkCustomIDRequest request;
    request.customId = id;
    request.forceLink = ForceLink;
    BackendClient::Get().LinkCustomID(
        request,
        [afterLinked = std::move(afterLinked)](const engine::LinkCustomIDResult&) {
            if (afterLinked) afterLinked();
        },
        [id](const BackendError& error) {
            // An id that is not linked would sign the next start in to a new, empty account.
            Debug::LogWarningFormat("PlayFabAuthService: the remembered login could not be linked ({}); it is dropped",
                                    error.GenerateErrorReport());
            if (RememberMeId() == id) {
                Preferences::DeleteKey(kRememberMeIdKey);
                Preferences::Save();
            }
        });
}

void PlayFabAuthService::AuthenticateEmailPassword() {
    if (RememberMe() && !RememberMeId().empty()) {
        engine::LoginWithCustomIDRequest request;
        request.customId = RememberMeId();
        request.createAccount = true;
        request.infoRequestParameters = InfoRequestParams;
        BackendClient::Get().LoginWithCustomID(
            request,
            [alive = Alive()](const LoginResult& result) {
                if (alive.expired()) return;
                KeepSession(result.playFabId, result.sessionTicket);
                OnLoginSuccess.Invoke(result);
            },
            [alive = Alive()](const BackendError& error) {
                if (alive.expired()) return;
                OnPlayFabError.Invoke(error);
            });
        return;
    }
    // Remember-me without its id (never linked, or dropped after a failed link) has no password to fall
    // back on: an e-mail login with an empty password can only fail, so the login screen must ask.
    if (Password.empty() && (RememberMe() || Email().empty())) {
        OnDisplayAuthentication.Invoke();
        return;
    }
    engine::LoginWithEmailAddressRequest request;
    request.email = Email();
    request.password = Password;
    request.infoRequestParameters = InfoRequestParams;
    BackendClient::Get().LoginWithEmailAddress(
        request,
        [this, alive = Alive()](const LoginResult& result) {
            if (alive.expired()) return;
            KeepSession(result.playFabId, result.sessionTicket);
            if (RememberMe()) {
                SetAuthType(Authtypes::EmailAndPassword);
                RememberAndLink({});
            }
            OnLoginSuccess.Invoke(result);
        },
        [alive = Alive()](const BackendError& error) {
            if (alive.expired()) return;
            OnPlayFabError.Invoke(error);
        });
}

void PlayFabAuthService::AddAccountAndPassword() {
    try {
        SilentlyAuthenticate([this, alive = Alive()](const std::optional<LoginResult>& deviceLogin) {
            if (alive.expired()) return;
            if (!deviceLogin) {
                BackendError failed;
                failed.error = "UnknownError";
                failed.errorCode = kUnknownErrorCode;
                failed.errorMessage = "Silent Authentication by Device failed";
                OnPlayFabError.Invoke(failed);
                return;
            }
            engine::AddUsernamePasswordRequest request;
            request.username = Username.empty() ? deviceLogin->playFabId : Username;
            request.email = Email();
            request.password = Password;
            BackendClient::Get().AddUsernamePassword(
                request,
                [this, alive, result = *deviceLogin](const engine::AddUsernamePasswordResult&) {
                    if (alive.expired()) return;
                    KeepSession(result.playFabId, result.sessionTicket);
                    if (RememberMe()) {
                        RememberAndLink([this, alive] {
                            if (!alive.expired()) AddOrUpdateContactEmail(Email());
                        });
                    } else {
                        AddOrUpdateContactEmail(Email());
                    }
                    SetAuthType(Authtypes::EmailAndPassword);
                    OnLoginSuccess.Invoke(result);
                },
                [alive](const BackendError& error) {
                    if (alive.expired()) return;
                    OnPlayFabError.Invoke(error);
                });
        });
    } catch (const std::exception& exception) {
        Debug::LogErrorFormat("PlayFabAuthService: the registration could not start: {}", exception.what());
    }
}

void PlayFabAuthService::RegisterWithEmailID() {
    engine::RegisterPlayFabUserRequest request;
    request.email = Email();
    request.password = Password;
    request.requireBothUsernameAndEmail = false;
    BackendClient::Get().RegisterPlayFabUser(
        request,
        [this, alive = Alive()](const engine::RegisterPlayFabUserResult& result) {
            if (alive.expired()) return;
            KeepSession(result.playFabId, result.sessionTicket);
            Debug::LogFormat("PlayFabAuthService: registered new player {}", result.playFabId);
            SetAuthType(Authtypes::EmailAndPassword);
            if (RememberMe()) RememberAndLink({});
        },
        [alive = Alive()](const BackendError& error) {
            if (alive.expired()) return;
            OnPlayFabError.Invoke(error);
        });
}

// ---- lookups and account mail ----

void PlayFabAuthService::GetAccountInfo(const std::string& email, std::function<void(bool)> authenticUser,
                                        std::function<void()> onTimedOut) {
    // Each lookup has its own flag, so a late answer to an earlier lookup can never answer twice.
    auto timedOut = std::make_shared<bool>(false);
    SetupTimeout(kAccountInfoTimeoutSeconds, [timedOut, onTimedOut] {
        Debug::Log("==========> Timeout ");
        *timedOut = true;
        if (onTimedOut) onTimedOut();
    });
    const std::uint64_t serial = timeoutSerial_;
    // Cancels the time-out only while it is this lookup's: a later lookup's timer stays running.
    auto cancelOwn = [this, serial] {
        if (timeoutSerial_ == serial) CancelTimeOut();
    };

    engine::GetAccountInfoRequest request;
    request.email = email;
    BackendClient::Get().GetAccountInfo(
        request,
        [this, alive = Alive(), timedOut, cancelOwn, authenticUser](const engine::GetAccountInfoResult& result) {
            if (alive.expired() || *timedOut) return;
            Debug::Log("CancelTimeOut called from loginResult ");
            cancelOwn();
            Debug::Log("User existence = " + AccountInfoText(result.accountInfo));
            userAccountInfo = result.accountInfo;
            SetAuthType(Authtypes::EmailAndPassword);
            if (authenticUser) authenticUser(true);
        },
        [alive = Alive(), timedOut, cancelOwn, authenticUser](const BackendError& error) {
            if (alive.expired() || *timedOut) return;
            Debug::Log("CancelTimeOut called from error ");
            cancelOwn();
            OnPlayFabError.Invoke(error);
            if (authenticUser) authenticUser(false);
        });
}

void PlayFabAuthService::GetPlayerProfile(std::function<void(std::optional<EmailVerificationStatus>)> authenticUser,
                                          std::function<void()> errorAction) {
    engine::GetPlayerProfileRequest request;
    request.playFabId = PlayFabId;
    request.profileConstraints.showContactEmailAddresses = true;
    BackendClient::Get().GetPlayerProfile(
        request,
        [this, alive = Alive(), authenticUser, errorAction](const engine::GetPlayerProfileResult& result) {
            if (alive.expired()) return;
            const auto& addresses = result.playerProfile.contactEmailAddresses;
            if (addresses.empty()) {
                if (errorAction) errorAction();
                return;
            }
            const std::optional<EmailVerificationStatus> status =
                ParseVerificationStatus(addresses.front().verificationStatus);
            if (status) contactEmailVerificationStatus = status;
            if (authenticUser) authenticUser(status);
        },
        [alive = Alive(), errorAction](const BackendError& error) {
            if (alive.expired()) return;
            Debug::LogError(error.GenerateErrorReport());
            if (errorAction) errorAction();
        });
}

void PlayFabAuthService::AccountRecovery(const std::string& email, std::function<void()> onSuccess,
                                         std::function<void(const BackendError&)> onError) {
    engine::SendAccountRecoveryEmailRequest request;
    request.email = email;
    BackendClient::Get().SendAccountRecoveryEmail(
        request,
        [alive = Alive(), onSuccess](const engine::SendAccountRecoveryEmailResult&) {
            if (alive.expired()) return;
            if (onSuccess) onSuccess();
        },
        [alive = Alive(), onError](const BackendError& error) {
            if (alive.expired()) return;
            Debug::LogError(error.GenerateErrorReport());
            if (onError) onError(error);
        });
}

void PlayFabAuthService::AddOrUpdateContactEmail(const std::string& emailAddress) {
    engine::AddOrUpdateContactEmailRequest request;
    request.emailAddress = emailAddress;
    BackendClient::Get().AddOrUpdateContactEmail(
        request,
        [](const engine::AddOrUpdateContactEmailResult&) {
            Debug::Log("The player's account has been updated with a contact email");
        },
        [](const BackendError& error) {
            Debug::LogWarning("Something went wrong with your API call. Here's some debug information:");
            Debug::LogError(error.GenerateErrorReport());
        });
}

// ---- the time-out ----

void PlayFabAuthService::DeleteMasterPlayerAccount(const std::string& playFabId, std::function<void(bool)> answered,
                                                   float timeoutSeconds) {
    struct Pending {
        std::function<void(bool)> answered;
        std::shared_ptr<engine::Coroutine> timeout;
        void Answer(bool succeeded) {
            if (!answered) return;
            auto callback = std::move(answered);
            answered = nullptr;
            if (timeout) timeout->Stop();
            callback(succeeded);
        }
    };
    auto pending = std::make_shared<Pending>();
    pending->answered = std::move(answered);
    if (playFabId.empty()) {
        Debug::LogError("PlayFabAuthService: no account to delete (no player id)");
        pending->Answer(false);
        return;
    }
    if (CoroutineManager* host = CoroutineManager::Instance())
        pending->timeout = host->StartCoroutine(CoroutineManager::CheckAndTimeOut(timeoutSeconds, [pending] {
            Debug::LogError("PlayFabAuthService: the account deletion was not answered in time");
            pending->timeout.reset();
            pending->Answer(false);
        }));
    BackendClient::Get().DeletePlayer(
        engine::DeletePlayerRequest{playFabId},
        [pending](const engine::DeletePlayerResult&) {
            Debug::Log("PlayFabAuthService: the account was deleted");
            pending->Answer(true);
        },
        [pending](const engine::BackendError& error) {
            Debug::LogError("PlayFabAuthService: the account deletion failed: " + error.GenerateErrorReport());
            pending->Answer(false);
        });
}

void PlayFabAuthService::SetupTimeout(float time, std::function<void()> callback) {
    Debug::Log("==========> SetupTimeout ");
    CancelTimeOut();
    ++timeoutSerial_;
    CoroutineManager* host = CoroutineManager::Instance();
    if (!host) {
        Debug::LogError("PlayFabAuthService: no CoroutineManager in the scene; the time-out cannot run");
        return;
    }
    const std::uint64_t serial = timeoutSerial_;
    // The routine's end forgets the handle, so CancelTimeOut only speaks of a time-out that still runs.
    timeout_ = host->StartCoroutine(
        CoroutineManager::CheckAndTimeOut(time, [this, alive = Alive(), serial, callback = std::move(callback)] {
            if (alive.expired()) return;
            if (timeoutSerial_ == serial) timeout_.reset();
            if (callback) callback();
        }));
}

void PlayFabAuthService::CancelTimeOut() {
    if (timeout_ && !timeout_->IsRunning()) timeout_.reset();  // its host was destroyed under it
    if (!timeout_) return;
    ++timeoutSerial_;
    Debug::Log("==========> CancelTimeOut ");
    timeout_->Stop();
    timeout_.reset();
}
