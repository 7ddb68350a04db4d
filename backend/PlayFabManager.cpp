/*
 * Signs the player in to the game backend, caches the account's data and brings the stories on
 * screen, from the backend or from files saved on the device. At start-up UpteteData runs a chain
 * in which each answer starts the next step: login, player profile, experiment data, title data,
 * bundle manifest, story catalog. When a step from the title data onwards fails, saved stories
 * stand in where there are some and one shared timer tries again. loggedIn gates the cached
 * fetches, while isInitialised and storiesFromCache_ decide whether stories still have to be
 * loaded or replaced.
 */
#include "backend/PlayFabManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/AnalyticManager.h"
#include "backend/AnalyticsMaster.h"
#include "backend/AppTipsManager.h"
#include "backend/AttributionMaster.h"
#include "backend/BackendClient.h"
#include "backend/RemoteLogs.h"
#include "backend/RemoteTextLoaderManager.h"
#include "catalog/AssetBundleManager.h"
#include "catalog/StoryManager.h"
#include "framework/StringUtils.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/WebRequest.h"
#include "platform/services/AssetBundle.h"
#include "platform/services/AssetBundleManifest.h"

using engine::BackendError;
using engine::Debug;
using engine::Preferences;

namespace {

// A rejection is the backend's own answer to the login (an unknown custom id, a banned account); no
// answer at all (offline, time-out) or a server fault says nothing about the account.
bool IsAuthenticationRejection(const BackendError& error) { return error.httpCode >= 400 && error.httpCode < 500; }

// Callers append a path that begins with a slash, so every trailing slash goes first: "host//"
// becomes "host", and a string of slashes alone becomes empty.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

PlayFabManager::PlayFabManager() { OptOutOfFrameCalls(); }

// Both values are only starting points: Awake fills an empty titleId from the backend settings and
// lets a stored developer-mode preference override isBuildForDeveloper.
void PlayFabManager::Fields(engine::FieldVisitor& v) {
    Singleton<PlayFabManager>::Fields(v);
    v.Field("titleId", titleId);
    v.Field("isBuildForDeveloper", isBuildForDeveloper);
}

void PlayFabManager::Awake() {
    if (titleId.empty()) titleId = BackendClient::settings().titleId;
    // A stored preference wins over the field, which only supplies the default. Anything but the
    // exact text "On" counts as off.
    const std::string devMode = Preferences::GetString(kDevModeKey, isBuildForDeveloper ? "On" : "Off");
    isBuildForDeveloper = devMode == "On";
    // Both versions follow the one flag, so the "Dev" catalog is paired with the "Dev/" bundle
    // folder and "Release" with "Release/".
    catalogVersion = isBuildForDeveloper ? CatalogVersion::Development : CatalogVersion::Release;
    awsVersion = isBuildForDeveloper ? AWSVersion::Development : AWSVersion::Release;
}

// The manager has to survive scene changes, because its coroutines, its login state and its cached
// data belong to the whole run.
void PlayFabManager::Start() { engine::Object::DontDestroyOnLoad(gameObject()); }

bool PlayFabManager::cachedManifestExists() const {
    std::error_code error;
    // The overload with an error code makes a missing or unreadable path answer false instead of
    // throwing. LoadCachedFiles opens this same path.
    return std::filesystem::is_regular_file(engine::Application::PersistentDataPath() / kManifestFileName, error);
}

// ---- logins ----

void PlayFabManager::Init(Callback OnInit, Callback OnError) {
    // The title id has to be in place before the first request. An empty one leaves the client's
    // own setting alone.
    if (!titleId.empty()) BackendClient::SetTitleId(titleId);
    // An existing session is reused: OnInit runs at once, inside this call, and no login step is
    // repeated.
    if (BackendClient::Get().IsClientLoggedIn()) {
        if (OnInit) OnInit();
        return;
    }
    auto onError = [OnError](const BackendError&) {
        if (OnError) OnError();
    };
    // The stored e-mail address is the mark of an e-mail account; without it the player uses the
    // device's own account.
    if (!Preferences::HasKey(USER_EMAIL_KEY)) {
        LoginDeviceID(OnInit, onError);
        return;
    }
    const engine::Ref<PlayFabManager> self(this);
    // No password is needed here: the custom id is built again from the stored address and the
    // device id, the pair that LoginEmail or RegisterNewUser tied to the account.
    LoginUniqueCustomID(Preferences::GetString(USER_EMAIL_KEY), OnInit,
                        [self, OnInit, OnError](const BackendError& error) {
                            if (!self) return;
                            // A 401, for example, drops the stored address and falls back to the
                            // device account, whereas a 503 or no answer keeps the address so the
                            // next start can try the same account again.
                            if (IsAuthenticationRejection(error)) {
                                self->Logout(OnInit, OnError);
                                return;
                            }
                            Debug::LogWarning(
                                "PlayFabManager: no answer to the e-mail account's login; the account stays "
                                "signed in for the next start");
                            if (OnError) OnError();
                        });
}

// ProcessLogin must come before onSuccess: it sets loggedIn and PlayFabId, and a fetch started
// from the callback would be refused without them.
void PlayFabManager::HandleLoginSuccess(const engine::LoginResult& result, const Callback& onSuccess) {
    // The ticket signs in as this account: no log line that quotes it may leave the device.
    RemoteLogs::AddSecret(result.sessionTicket);
    ProcessLogin(result.playFabId, false);
    if (onSuccess) onSuccess();
    OnSuccessLogin.Invoke();
}

// Account creation is on, so a device the backend has not seen gets a new account instead of an
// error.
void PlayFabManager::LoginDeviceID(Callback onSuccess, ErrorCallback onError) {
    LoginWithCustomID(GetDeviceID(), true, std::move(onSuccess), std::move(onError));
}

// Account creation is off: an unknown id must come back as a rejection, which Init answers with
// Logout, rather than open a new, empty account under the player's address.
void PlayFabManager::LoginUniqueCustomID(const std::string& email, Callback onSuccess, ErrorCallback onError) {
    LoginWithCustomID(GetUniqueCustomID(ReplaceWhitespace(email, "")), false, std::move(onSuccess), std::move(onError));
}

void PlayFabManager::LoginWithCustomID(std::string customId, bool createAccount, Callback onSuccess,
                                       ErrorCallback onError) {
    engine::LoginWithCustomIDRequest request;
    request.customId = std::move(customId);
    request.createAccount = createAccount;
    // The reference turns false when the manager is destroyed, so a late answer is dropped,
    // including the caller's callbacks.
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().LoginWithCustomID(
        request,
        [self, onSuccess](const engine::LoginResult& result) {
            if (self) self->HandleLoginSuccess(result, onSuccess);
        },
        [self, onError](const BackendError& error) {
            if (!self) return;
            Debug::LogError(error.GenerateErrorReport());
            if (onError) onError(error);
        });
}

// Called without callbacks because the caller's onError already reports the failure that led here.
// The outcome of this login shows only in the log or through OnSuccessLogin.
void PlayFabManager::StartDeviceLoginAfterFailure() { LoginDeviceID(); }

// Works in two steps: the password login, then linking this device's custom id to the account so
// that Init can repeat the login without the password. onSuccess waits for the link, and a failure
// of either step returns to the device account.
void PlayFabManager::LoginEmail(const std::string& email, const std::string& password, Callback onSuccess,
                                ErrorCallback onError) {
    const std::string address = ReplaceWhitespace(email, "");
    // The old session is given up before the new login is tried, which is why both failure paths
    // have to log in by device again.
    BackendClient::Get().ForgetAllCredentials();
    engine::LoginWithEmailAddressRequest request;
    request.email = address;
    request.password = password;
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().LoginWithEmailAddress(
        request,
        [self, address, onSuccess, onError](const engine::LoginResult& result) {
            if (!self) return;
            engine::LinkCustomIDRequest link;
            link.customId = GetUniqueCustomID(address);
            // The id may already belong to another account, and the forced link moves it to this
            // one instead of failing.
            link.forceLink = true;
            const std::string playerId = result.playFabId;
            BackendClient::Get().LinkCustomID(
                link,
                [self, address, playerId, onSuccess](const engine::LinkCustomIDResult&) {
                    if (!self) return;
                    // Stored only after the link succeeded, since Init would otherwise use a
                    // custom id that does not lead to this account. It also has to precede
                    // ProcessLogin, which reads the key to pass the address to the analytics.
                    Preferences::SetString(USER_EMAIL_KEY, address);
                    Preferences::Save();
                    self->ProcessLogin(playerId, false);
                    if (onSuccess) onSuccess();
                },
                [self, address, onError](const BackendError& error) {
                    if (!self) return;
                    // The custom id signs in to the account without a password: only its e-mail part is logged.
                    Debug::LogError("LinkCustomID:" + error.GenerateErrorReport() + ":" +
                                    StringUtils::RemoveSpecialCharacters(address) + "<device id>");
                    // The password login worked, but without the link the next start could not
                    // repeat it, so the session goes back to the device account. onError does not
                    // wait for that login.
                    self->StartDeviceLoginAfterFailure();
                    if (onError) onError(error);
                });
            self->OnSuccessLogin.Invoke();
        },
        [self, onError](const BackendError& error) {
            if (!self) return;
            self->StartDeviceLoginAfterFailure();
            if (onError) onError(error);
        });
}

// Registers by opening an account under the custom id built from the address and this device, then
// adding user name, e-mail and password to it. The custom id is thereby tied to the account from
// the start, so no separate link request is needed as in LoginEmail.
void PlayFabManager::RegisterNewUser(const std::string& email, const std::string& password, Callback onSuccess,
                                     ErrorCallback onError) {
    const std::string address = ReplaceWhitespace(email, "");
    BackendClient::Get().ForgetAllCredentials();
    const engine::Ref<PlayFabManager> self(this);
    // The mailing list sign-up runs on its own after onSuccess; its outcome has no effect on the
    // registration.
    Callback extended = [self, address, onSuccess] {
        if (onSuccess) onSuccess();
        if (self) self->StartCoroutine(self->MailingListSignUp(address));
    };
    // Shared by both requests, so a refused login and a refused e-mail or password end the same
    // way: logged, back to the device account, then onError.
    auto fail = [self, onError](const BackendError& error) {
        if (!self) return;
        Debug::LogError(error.GenerateErrorReport());
        self->StartDeviceLoginAfterFailure();
        if (onError) onError(error);
    };
    engine::LoginWithCustomIDRequest request;
    request.customId = GetUniqueCustomID(address);
    request.createAccount = true;
    BackendClient::Get().LoginWithCustomID(
        request,
        [self, address, password, extended, fail](const engine::LoginResult& result) {
            if (!self) return;
            engine::AddUsernamePasswordRequest add;
            add.username = GetUniqueUserID(address);
            add.email = address;
            add.password = password;
            const std::string playerId = result.playFabId;
            BackendClient::Get().AddUsernamePassword(
                add,
                [self, address, playerId, extended](const engine::AddUsernamePasswordResult&) {
                    if (!self) return;
                    // Has to be stored before ProcessLogin, which passes the user on to the
                    // attribution service only when this key exists.
                    Preferences::SetString(USER_EMAIL_KEY, address);
                    Preferences::Save();
                    extended();
                    self->ProcessLogin(playerId, true);
                    self->OnSuccessLogin.Invoke();
                },
                fail);
        },
        fail);
}

// Runs up to two independent requests one after the other; an empty endpoint skips its request.
// The address is taken by value because the coroutine goes on after the caller's string is gone.
engine::Routine PlayFabManager::MailingListSignUp(std::string email) {
    email = ReplaceWhitespace(email, "");
    // A copy, so a call to SetMailingListSettings during a wait cannot mix old and new settings
    // within one sign-up.
    const MailingListSettings settings = MailingList();
    if (!settings.webFormEndpoint.empty()) {
        // With the endpoint "host/" and the form id "3" this gives "host/form/submit?formId=3".
        // The form id is sent a second time in the form fields.
        const std::string url =
            WithoutTrailingSlash(settings.webFormEndpoint) + "/form/submit?formId=" + settings.formId;
        auto form =
            engine::WebRequest::Post(url, {{"mauticform[email]", email}, {"mauticform[formId]", settings.formId}});
        form->SetTimeout(20);
        co_await form->SendWebRequest(this);
    }
    if (!settings.marketingEndpoint.empty()) {
        nlohmann::ordered_json body;
        body["email"] = email;
        body["type"] = "active";
        body["autoresponders"] = false;
        const std::string url =
            WithoutTrailingSlash(settings.marketingEndpoint) + "/api/v2/groups/" + settings.groupId + "/subscribers";
        auto subscribe = engine::WebRequest::Post(url, body.dump(), "application/json");
        subscribe->SetRequestHeader("Content-Type", "application/json");
        subscribe->SetRequestHeader("Accept", "application/json");
        // The header's name is itself a setting; with an empty key the header is left out
        // altogether.
        if (!settings.apiKey.empty()) subscribe->SetRequestHeader(settings.apiKeyHeader, settings.apiKey);
        subscribe->SetTimeout(20);
        co_await subscribe->SendWebRequest(this);
        // Only this second request has its failure logged; the form's result is not looked at.
        if (subscribe->result() == engine::WebRequest::Result::ConnectionError ||
            subscribe->result() == engine::WebRequest::Result::ProtocolError)
            Debug::LogError(subscribe->error());
    }
}

// Does not check loggedIn, so a player who cannot sign in can still ask for the mail. The session
// and the stored address stay as they are.
void PlayFabManager::AccountRecovery(const std::string& email, Callback onSuccess, ErrorCallback onError) {
    engine::SendAccountRecoveryEmailRequest request;
    request.email = ReplaceWhitespace(email, "");
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().SendAccountRecoveryEmail(
        request,
        [self, onSuccess](const engine::SendAccountRecoveryEmailResult&) {
            if (self && onSuccess) onSuccess();
        },
        [self, onError](const BackendError& error) {
            if (!self) return;
            Debug::LogError(error.GenerateErrorReport());
            if (onError) onError(error);
        });
}

// The address is deleted before the device login starts, so that ProcessLogin finds no key and
// does not report the old e-mail for the device account. PlayFabId and the cached data stay until
// that login succeeds; ProcessLogin then clears the player's data if the id differs.
void PlayFabManager::Logout(Callback OnInit, Callback OnError) {
    Preferences::DeleteKey(USER_EMAIL_KEY);
    Preferences::Save();
    AnalyticManager::ResetUser();
    BackendClient::Get().ForgetAllCredentials();
    LoginDeviceID(OnInit, [OnError](const BackendError&) {
        if (OnError) OnError();
    });
}

// Each login path ends here. A repeated login with the same id keeps the cached data; only a
// change of player clears it.
void PlayFabManager::ProcessLogin(const std::string& id, bool new_user) {
    if (id != PlayFabId) {
        // The caches hold the previous player's data; kept, the menu would show it, and the country code
        // would decide the new player's licences.
        if (UserData || PlayerProfile || !PlayerProfileCountryCode.empty())
            Debug::Log("PlayFabManager: another player logged in; the previous player's cached data is cleared");
        UserData.reset();
        PlayerProfile.reset();
        PlayerProfileCountryCode.clear();
        // On the first login of a run PlayFabId is still empty, so the country code stored by an
        // earlier run is kept. A switch from player A to player B within the run deletes it.
        if (!PlayFabId.empty()) Preferences::DeleteKey(kCountryCodeKey);
    }
    PlayFabId = id;
    loggedIn = true;
    AnalyticManager::Identify(PlayFabId);
    // A device account has no stored address, so it is identified to the analytics by id alone and
    // skips the attribution call.
    if (Preferences::HasKey(USER_EMAIL_KEY)) {
        AttributionMaster::SetUser(PlayFabId, new_user);
        AnalyticManager::SetEmail(Preferences::GetString(USER_EMAIL_KEY));
    }
    // The story menu has no account store: its login is what the held-back analytics events wait for.
    if (AnalyticsMaster* analytics = AnalyticsMaster::Instance()) analytics->GetQueuedEvents();
}

bool PlayFabManager::HasActiveInternetConnection() { return InternetChecker::InternetReachability() != 0; }

std::string PlayFabManager::GetDeviceID() { return engine::SystemInfo::deviceUniqueIdentifier(); }

// The same address gives a different id on each device, and the same id on every start of one
// device. Init depends on that: a change to this format would cut remembered accounts off from
// their login.
std::string PlayFabManager::GetUniqueCustomID(const std::string& email) {
    return StringUtils::RemoveSpecialCharacters(email) + GetDeviceID();
}

std::string PlayFabManager::GetUniqueUserID(const std::string& email) {
    return GetUniqueUserID(email, engine::ActiveClock().UtcUnixMicros() / 1'000'000);
}

// Cleaned text "playerone" at second 1700000000 gives "playeroT1700000000". The result has at most
// 7 + 1 + 12 = 20 characters; shorter text is used whole, and the time part keeps addresses with
// the same first letters apart.
std::string PlayFabManager::GetUniqueUserID(const std::string& email, std::int64_t unixSeconds) {
    const std::string letters = StringUtils::RemoveSpecialCharacters(email);
    return letters.substr(0, 7) + "T" + std::to_string(unixSeconds).substr(0, 12);
}

// Every match is replaced, and an empty replacement removes them. The replacement is a regex
// format string, so a "$" in it can have a special meaning.
std::string PlayFabManager::ReplaceWhitespace(const std::string& input, const std::string& replacement) {
    return std::regex_replace(input, sWhitespace, replacement);
}

// One settings object for the whole process, made on first use, so it can be set before a manager
// exists.
PlayFabManager::MailingListSettings& PlayFabManager::MailingList() {
    static MailingListSettings settings;
    return settings;
}

const PlayFabManager::MailingListSettings& PlayFabManager::mailingListSettings() { return MailingList(); }

void PlayFabManager::SetMailingListSettings(MailingListSettings settings) { MailingList() = std::move(settings); }

// Resets static state only; the members of a living manager are not touched.
void PlayFabManager::ResetForTests() {
    MailingList() = {};
    RemoteTextLoaderManager::ResetForTests();
}

// ---- cached fetches ----

// The start of every cached fetch: refused before a login, answered at once from what is cached.
bool PlayFabManager::AnsweredWithoutFetching(const char* what, bool cached, const Callback& onSuccess,
                                             const Callback& onError) const {
    // Checked before the cache, so even data already held is not handed out without a login. A
    // return of true means a callback has been dealt with and the caller must stop.
    if (!loggedIn) {
        Debug::Log(fmt::format("Trying to {} Although not logged in yet ", what));
        if (onError) onError();
        return true;
    }
    if (cached) {
        if (onSuccess) onSuccess();
        return true;
    }
    return false;
}

// Only fills GlobalTitleData and does not act on the entries. If the start-up chain gets there
// later, GetTitleData finds the data held and processes it without a second request.
void PlayFabManager::FetchGlobalTitleData(Callback onSuccess, Callback onError) {
    if (AnsweredWithoutFetching("FetchGlobalTitleData", static_cast<bool>(GlobalTitleData), onSuccess, onError)) return;
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().GetTitleData(
        {},
        [self, onSuccess](const engine::GetTitleDataResult& result) {
            if (!self) return;
            self->GlobalTitleData = result.data;
            if (onSuccess) onSuccess();
        },
        [self, onError](const BackendError& error) {
            if (!self) return;
            Debug::Log("Got error getting titleData:");
            Debug::Log(error.errorMessage);
            if (onError) onError();
        });
}

bool PlayFabManager::TryGetGlobalTitleData(const std::string& key, std::string& value) const {
    // Cleared first, so a miss never leaves the caller's old text behind. An entry with an empty
    // value still returns true, so only the return value tells the two apart.
    value.clear();
    if (!GlobalTitleData) return false;
    auto found = GlobalTitleData->find(key);
    if (found == GlobalTitleData->end()) return false;
    value = found->second;
    return true;
}

// forceFetchNewData skips the cache but not the login check. The old data stays readable until the
// answer replaces it as a whole, and it is kept when the request fails.
void PlayFabManager::FetchUserData(Callback onSuccess, Callback onError, bool forceFetchNewData) {
    if (AnsweredWithoutFetching("FetchUserData", static_cast<bool>(UserData && !forceFetchNewData), onSuccess, onError))
        return;
    engine::GetUserDataRequest request;
    request.playFabId = PlayFabId;
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().GetUserData(
        request,
        [self, onSuccess](const engine::GetUserDataResult& result) {
            if (!self) return;
            self->UserData = result.data;
            if (onSuccess) onSuccess();
        },
        [self, onError](const BackendError& error) {
            if (!self) return;
            Debug::LogError("------------- FetchUserData :: Got error retrieving user data:" +
                            error.GenerateErrorReport());
            if (onError) onError();
        });
}

bool PlayFabManager::TryGetUserData(const std::string& key, std::string& value) const {
    value.clear();
    if (!UserData) return false;
    auto found = UserData->find(key);
    if (found == UserData->end()) return false;
    value = found->second.value;
    return true;
}

// Sends the change without waiting for or reporting the outcome. UserData is not updated, so
// TryGetUserData goes on giving the old value until a forced fetch.
void PlayFabManager::SetUserData(const std::string& key, const std::string& value) {
    engine::UpdateUserDataRequest request;
    request.data[key] = value;
    BackendClient::Get().UpdateUserData(request, {}, {});
}

// A held profile counts as cached only with a player id; an empty one is fetched again.
void PlayFabManager::FetchPlayerProfile(Callback onSuccess, Callback onError) {
    if (AnsweredWithoutFetching("FetchPlayerProfile",
                                static_cast<bool>(PlayerProfile && !PlayerProfile->playerId.empty()), onSuccess,
                                onError))
        return;
    engine::GetPlayerProfileRequest request;
    request.playFabId = PlayFabId;
    // The country code below is read from the first location, so the locations have to be asked
    // for.
    request.profileConstraints.showLocations = true;
    request.profileConstraints.showExperimentVariants = true;
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().GetPlayerProfile(
        request,
        [self, onSuccess](const engine::GetPlayerProfileResult& result) {
            if (!self) return;
            self->PlayerProfile = result.playerProfile;
            if (!result.playerProfile.locations.empty()) {
                self->PlayerProfileCountryCode = result.playerProfile.locations.front().countryCode;
                Preferences::SetString(kCountryCodeKey, self->PlayerProfileCountryCode);
            } else {
                // No location: the country stays unknown here and the last stored code is kept.
                Debug::Log("PlayFabManager: the player profile has no location; the stored country code stays");
            }
            // onSuccess is passed for both outcomes: the profile has arrived, and missing
            // experiment data only means that GetExperimentValue returns its defaults.
            self->FetchExperiementData(onSuccess, onSuccess);
        },
        [self, onError](const BackendError& error) {
            if (!self) return;
            if (onError) onError();
            Debug::Log(error.errorMessage);
        });
}

void PlayFabManager::FetchExperiementData(Callback onSuccess, Callback onError) {
    if (AnsweredWithoutFetching("FetchExperiementData", static_cast<bool>(ExperimentVariablesDict), onSuccess, onError))
        return;
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().GetTreatmentAssignment(
        {},
        [self, onSuccess](const engine::GetTreatmentAssignmentResult& result) {
            if (!self) return;
            // Built aside and moved in whole, so an empty result still counts as fetched. If a
            // name occurs twice, the later value wins.
            std::map<std::string, std::string> variables;
            for (const engine::TreatmentVariable& variable : result.treatmentAssignment.variables)
                variables[variable.name] = variable.value;
            self->ExperimentVariablesDict = std::move(variables);
            if (onSuccess) onSuccess();
        },
        [self, onError](const BackendError& error) {
            if (!self) return;
            Debug::Log(error.errorMessage);
            if (onError) onError();
        });
}

// The default covers both data not yet fetched and an unknown key; a variable stored with an empty
// value is returned empty.
std::string PlayFabManager::GetExperimentValue(const std::string& key, const std::string& DefaultValue) const {
    if (!ExperimentVariablesDict) return DefaultValue;
    auto found = ExperimentVariablesDict->find(key);
    return found == ExperimentVariablesDict->end() ? DefaultValue : found->second;
}

// ---- the start-up chain ----

void PlayFabManager::UpteteData() {
    const engine::Ref<PlayFabManager> self(this);
    Init(
        [self] {
            if (!self) return;
            if (!self->isInitialised) {
                // Passed as both success and failure callback, because the stories do not depend
                // on the profile and its failure must not stop the chain.
                Callback next = [self] {
                    if (self) self->GetTitleData();
                };
                self->FetchPlayerProfile(next, next);
            }
            self->FetchUserData();
        },
        [self] {
            if (!self) return;
            // Stories already on show stay; building them again from the cache would add nothing.
            if (!self->isInitialised && self->cachedManifestExists() && !self->cachedFilesRoutineRunning_)
                self->StartCoroutine(self->LoadCachedFiles());
            self->FetchUserData();
            // A retry is set up only when saved stories are showing or a saved manifest could
            // provide them. A failed login with neither starts no timer here.
            if (self->storiesFromCache_ || (!self->isInitialised && self->cachedManifestExists()))
                self->ScheduleRetry();
        });
}

void PlayFabManager::GetTitleData() {
    // A retry after a failed manifest or catalog comes back with the title data already held and
    // goes straight on to processing it.
    if (GlobalTitleData) {
        ProcessTitleData();
        return;
    }
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().GetTitleData(
        {},
        [self](const engine::GetTitleDataResult& result) {
            if (!self) return;
            self->GlobalTitleData = result.data;
            self->ProcessTitleData();
        },
        [self](const BackendError& error) {
            if (!self) return;
            Debug::LogError("Got error getting titleData:" + error.errorMessage);
            self->FallBackAndRetry("title data");
        });
}

void PlayFabManager::ProcessTitleData() {
    if (!GlobalTitleData) {
        Debug::Log("PlayFabManager::ProcessTitleData::GlobalTitleData == null");
        return;
    }
    bool remoteDataSeen = false;
    for (const auto& [key, value] : *GlobalTitleData) {
        // An empty value is treated like a missing key, so an empty "RemoteData" also leads to the
        // reset after the loop.
        if (key.empty() || value.empty()) continue;
        if (key == "assetBundlesRootUrl") {
            // The folder name is appended as it stands, so the value has to end with a slash:
            // "root/" becomes "root/Release/" or "root/Dev/".
            assetBundlesRootUrl = value + (awsVersion == AWSVersion::Release ? "Release/" : "Dev/");
        } else if (key == "AppTips") {
            if (AppTipsManager* tips = AppTipsManager::Instance())
                tips->LoadFromPlayFab(value);
            else
                Debug::Log("AppTipsManager.Instance == null");
        } else if (key == "RemoteData") {
            // The start-up overlay's lowest supported version comes from here in the story menu.
            remoteDataSeen = true;
            RemoteTextLoaderManager::LoadFromPlayFab(value);
        }
    }
    // Title data without it: no minimum any more (an older cached one must not keep forcing an update).
    if (!remoteDataSeen) RemoteTextLoaderManager::LoadFromPlayFab({});
    // Stories that came from the backend are left alone; missing ones, or ones from the cache,
    // send the chain on to the manifest.
    if (!isInitialised || storiesFromCache_) InitialiseAssetBundleManager();
}

void PlayFabManager::InitialiseAssetBundleManager() {
    // A second call during the download would start the loader twice. Initialize clears the flag
    // once its wait is over.
    if (manifestRoutineRunning_) return;
    StartCoroutine(Initialize());
}

engine::Routine PlayFabManager::Initialize() {
    manifestRoutineRunning_ = true;
    AssetBundles::AssetBundleManager::SetSourceAssetBundleURL(assetBundlesRootUrl);
    // Saved for later offline starts: LoadCachedFiles reads it back when there is no title data to
    // take the address from.
    Preferences::SetString(kAssetBundlesRootUrlKey, assetBundlesRootUrl);
    auto operation = AssetBundles::AssetBundleManager::Initialize();
    co_await AssetBundles::AssetBundleLoadOperation::Wait(operation);
    manifestRoutineRunning_ = false;
    // Success is judged by whether the loader now holds a manifest, not by a result of the
    // operation.
    if (AssetBundles::AssetBundleManager::AssetBundleManifestObject()) {
        LoadStories();
    } else {
        Debug::LogWarning("PlayFabManager: the story manifest did not download; using the saved one");
        if (!cachedFilesRoutineRunning_) StartCoroutine(LoadCachedFiles());
        ScheduleRetry();
    }
}

engine::Routine PlayFabManager::LoadCachedFiles() {
    // Callers test this flag before starting the routine, so each way out has to clear it; an exit
    // that did not would block the saved files for the rest of the run.
    cachedFilesRoutineRunning_ = true;
    // When the login failed, Initialize has not necessarily run, so the loader's object may not
    // exist yet. It is made once and kept across scenes.
    if (engine::GameObject::Find("AssetBundleManager") == nullptr) {
        engine::GameObject* host = engine::GameObject::Create("AssetBundleManager");
        host->AddComponent<AssetBundles::AssetBundleManager>();
        engine::Object::DontDestroyOnLoad(host);
    }
    const std::filesystem::path file = engine::Application::PersistentDataPath() / kManifestFileName;
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A file that could not be opened leaves the stream in the failed state. An empty file passes
    // this test and is left to the bundle loader to judge.
    if (!in) {
        Debug::LogError("PlayFabManager: could not read " + file.string());
        cachedFilesRoutineRunning_ = false;
        co_return;
    }
    auto loaded = engine::AssetBundle::LoadFromMemory(bytes.str());
    if (!loaded) {
        Debug::LogError("PlayFabManager: the saved story manifest does not load: " + loaded.error());
        cachedFilesRoutineRunning_ = false;
        co_return;
    }
    const std::shared_ptr<engine::AssetBundle> bundle = *loaded;
    co_await engine::NextFrame{};
    engine::AssetBundleManifest* manifest = bundle->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    co_await engine::NextFrame{};
    if (!manifest) {
        Debug::LogError("PlayFabManager: the saved story manifest holds no AssetBundleManifest");
        bundle->Unload(true);
        cachedFilesRoutineRunning_ = false;
        co_return;
    }
    // The loader keeps its own copy; the manifest bundle is not needed after that.
    AssetBundles::AssetBundleManager::SetAssetBundleManifestObject(manifest);
    // Unload(true) also destroys the assets loaded from the bundle, so the manifest pointer must
    // not be used after this line, and handing it to the loader has to come first.
    bundle->Unload(true);
    AssetBundles::AssetBundleManager::SetSourceAssetBundleURL(Preferences::GetString(kAssetBundlesRootUrlKey));
    cachedFilesRoutineRunning_ = false;
    LoadStories();
}

void PlayFabManager::LoadStories() {
    // Without a connection the saved stories are shown at once, with no request and no retry
    // started here; the callers take care of the retry.
    if (!isConnected()) {
        LoadStoriesFromCache();
        return;
    }
    engine::GetCatalogItemsRequest request;
    request.catalogVersion = catalogVersion == CatalogVersion::Release ? "Release" : "Dev";
    const engine::Ref<PlayFabManager> self(this);
    BackendClient::Get().GetCatalogItems(
        request,
        [self](const engine::GetCatalogItemsResult& result) {
            if (!self) return;
            StoryManager* stories = StoryManager::Instance();
            if (!stories) {
                Debug::LogError("PlayFabManager: no StoryManager to take the story catalog");
                return;
            }
            // A reload replaces the model, so a story is never listed twice.
            stories->ClearStories();
            // The order matters: old stories out, all new ones in, and only then
            // InitialiseStoryContent builds from the full set. A failure to save the cache is only
            // logged, so the fresh stories still appear.
            for (const engine::CatalogItem& item : result.catalog) stories->AddStory(item);
            // The cache becomes exactly this catalog, in backend order, in one file replacement.
            if (engine::Status saved = stories->cachedStories.Replace(result.catalog); !saved)
                Debug::LogError("PlayFabManager: could not save the story catalog: " + saved.error());
            stories->InitialiseStoryContent();
            // Together the two flags mean that stories from the backend are showing; a retry that
            // is still pending then ends without doing anything.
            self->storiesFromCache_ = false;
            self->isInitialised = true;
        },
        [self](const BackendError& error) {
            if (!self) return;
            Debug::LogError("Got error retrieving user data:" + error.errorMessage);
            self->FallBackAndRetry("story catalog");
        });
}

void PlayFabManager::LoadStoriesFromCache() {
    StoryManager* stories = StoryManager::Instance();
    if (!stories) {
        Debug::LogError("PlayFabManager: no StoryManager to take the cached stories");
        return;
    }
    stories->ClearStories();
    // Entries without a display name are skipped here, though they stay in the saved catalog.
    for (const auto& item : stories->cachedStories.stories)
        if (!item.displayName.empty()) stories->AddStory(item);
    stories->InitialiseStoryContent();
    // Set even when the cache held no stories, in which case isInitialised alone would look
    // finished. This flag is what lets RetryOnlineLoad go on and replace them.
    storiesFromCache_ = true;
    isInitialised = true;
}

// ---- falling back and trying again ----

void PlayFabManager::FallBackAndRetry(const char* what) {
    // Stories already on show stay untouched; a failure then only sets up the next try.
    if (!isInitialised) {
        Debug::LogWarning(fmt::format("PlayFabManager: the {} did not load; showing the saved stories", what));
        // With the manifest in memory only the catalog is missing, so the cached one will do.
        // Otherwise the manifest has to be read from its file first.
        if (AssetBundles::AssetBundleManager::AssetBundleManifestObject()) {
            LoadStoriesFromCache();
        } else if (cachedManifestExists() && !cachedFilesRoutineRunning_) {
            // Its LoadStories asks the backend once more while online; a second failure lands above.
            StartCoroutine(LoadCachedFiles());
        }
    }
    ScheduleRetry();
}

void PlayFabManager::ScheduleRetry() {
    // Several steps can fail before the timer runs out, and they all share the one that is already
    // waiting.
    if (retryScheduled_) return;
    retryScheduled_ = true;
    StartCoroutine(RetryLater());
}

engine::Routine PlayFabManager::RetryLater() {
    co_await engine::WaitForSeconds(kRetrySeconds);
    // Cleared before the attempt, because a new failure inside RetryOnlineLoad must be able to set
    // the next timer. In the reverse order ScheduleRetry would return at once and the retries
    // would stop.
    retryScheduled_ = false;
    RetryOnlineLoad();
}

void PlayFabManager::RetryOnlineLoad() {
    // Ends the cycle once stories from the backend are showing, whichever path loaded them.
    if (isInitialised && !storiesFromCache_) return;
    const engine::Ref<PlayFabManager> self(this);
    Init(
        [self] {
            if (!self) return;
            // With both held, only the catalog is missing. If the manifest came from the saved
            // file and there is no title data, the longer way through GetTitleData fetches the
            // current bundle address as well.
            if (AssetBundles::AssetBundleManager::AssetBundleManifestObject() && self->GlobalTitleData)
                self->LoadStories();
            else
                self->GetTitleData();
        },
        [self] {
            // A failed login waits for another full interval, so the attempts go on until one gets
            // through.
            if (self) self->ScheduleRetry();
        });
}
