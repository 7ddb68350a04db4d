#pragma once
// PlayFabManager: the backend connection of the single-scene story menu. It sits in the splash scene, keeps
// its object across scene loads from its first frame, and is the only part of that front end that talks to
// the game backend (through BackendClient).
//
// Login side:
// - Init(OnInit, OnError) makes sure a login exists: an existing session only calls OnInit (no
//   OnSuccessLogin); else the device login, or, with an e-mail account stored ("user::email::key"), the
//   custom-id login of that account. NOTE: only a rejection by the backend (an HTTP 4xx answer) logs the
//   e-mail account out and falls back to the device login; a start without network (no answer, or a
//   server fault) keeps the stored e-mail and ends in OnError, so the next start signs in again.
// - loggedIn: a login of this manager succeeded in this process; set by ProcessLogin, never cleared (also
//   not by Logout or a failed login). PlayFabId: the player id of the last processed login. Each processed
//   login also flushes the analytics events held back for the account (AnalyticsMaster::GetQueuedEvents):
//   the story menu has no account store, so its login is what they wait for.
// - IsUserLoggedIn(): an e-mail account is in use (the preference exists). isConnected(): loggedIn and a
//   reachable network.
// - Every failure of an e-mail login, link, registration or add-user-name starts a device login without
//   callbacks before the caller's error callback runs.
// - OnSuccessLogin is raised after a device, custom-id or registration login succeeds, and right after an
//   e-mail login succeeds (before its link answers).
// - Registration's mailing-list sign-up posts to the endpoints of SetMailingListSettings; its outcome is
//   only logged and never reaches the caller. Without settings the sign-up is skipped.
//
// Data side:
// - UpteteData() is the start-up chain of the menu: login, player profile and country, experiment
//   variables, title data (content root, app tips, "RemoteData" for RemoteTextLoaderManager; title data
//   without "RemoteData" clears its copy), bundle manifest, story catalog into StoryManager,
//   then isInitialised. Without a login it builds the stories from "manifest.bytes" and
//   "cachedStories.json" in the app data folder when they exist.
// - A failed title-data, catalog or manifest step falls back to the cached manifest and stories (when there
//   are some and nothing is loaded yet) and tries the online load again kRetrySeconds later (scaled time),
//   until it succeeds; the story model is then rebuilt from the backend catalog, never appended to.
// - The caches (GlobalTitleData, UserData, PlayerProfile, ExperimentVariablesDict) live for the process;
//   FetchUserData with forceFetchNewData refreshes the user data. A processed login of another player id
//   clears the player's own caches: UserData, PlayerProfile and the country code (field and the stored
//   "COUNTRY::CODE" of the previous player).
//
// Backend answers may come after this component is gone: they are then dropped. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "framework/InternetChecker.h"
#include "framework/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/services/BackendAccountRecords.h"
#include "platform/services/BackendDataRecords.h"
#include "platform/services/BackendError.h"

namespace engine {
class Routine;
}  // namespace engine

class PlayFabManager : public Singleton<PlayFabManager> {
public:
    enum class CatalogVersion { Release = 0, Development = 1 };
    enum class AWSVersion { Release = 0, Development = 1 };

    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const engine::BackendError&)>;

    // Where the mailing-list sign-up after a registration posts: a web form at
    // <webFormEndpoint>/form/submit?formId=<formId>, then the e-mail marketing service's group at
    // <marketingEndpoint>/api/v2/groups/<groupId>/subscribers with the API key in apiKeyHeader.
    // Deployment configuration; the API key is a secret (kept in memory, never logged).
    struct MailingListSettings {
        std::string webFormEndpoint;
        std::string formId = "2";
        std::string marketingEndpoint;
        std::string groupId;
        std::string apiKey;
        std::string apiKeyHeader = "X-MailerLite-ApiKey";
    };

    static constexpr const char* USER_EMAIL_KEY = "user::email::key";
    static constexpr const char* kDevModeKey = "DevMode";
    static constexpr const char* kCountryCodeKey = "COUNTRY::CODE";
    static constexpr const char* kAssetBundlesRootUrlKey = "assetBundlesRootUrl";
    static constexpr const char* kManifestFileName = "manifest.bytes";
    static constexpr float kRetrySeconds = 30.0f;
    static inline const std::regex sWhitespace{R"(\s+)"};

    // ---- fields, in the order the backend connection keeps them ----
    bool loggedIn = false;
    engine::Event<> OnSuccessLogin;
    std::string PlayFabId;
    bool isInitialised = false;
    std::string assetBundlesRootUrl;
    // Serialized; empty takes the title of BackendClient's settings when the component comes alive.
    std::string titleId;
    CatalogVersion catalogVersion = CatalogVersion::Release;
    AWSVersion awsVersion = AWSVersion::Release;
    // Serialized: whether "DevMode" defaults to "On"; overwritten from "DevMode" when the component wakes.
    bool isBuildForDeveloper = false;
    std::optional<std::map<std::string, std::string>> GlobalTitleData;
    std::optional<std::map<std::string, engine::UserDataRecord>> UserData;
    std::optional<engine::PlayerProfileModel> PlayerProfile;
    std::optional<std::map<std::string, std::string>> ExperimentVariablesDict;
    std::string PlayerProfileCountryCode;

    PlayFabManager();
    void Fields(engine::FieldVisitor& v) override;

    bool IsUserLoggedIn() const { return engine::Preferences::HasKey(USER_EMAIL_KEY); }
    bool isConnected() const { return loggedIn && InternetChecker::InternetReachability() != 0; }
    // "manifest.bytes" exists directly in the app data folder.
    bool cachedManifestExists() const;

    // ---- logins ----
    void Init(Callback OnInit = {}, Callback OnError = {});
    void LoginDeviceID(Callback onSuccess = {}, ErrorCallback onError = {});
    void LoginUniqueCustomID(const std::string& email, Callback onSuccess = {}, ErrorCallback onError = {});
    void LoginEmail(const std::string& email, const std::string& password, Callback onSuccess = {},
                    ErrorCallback onError = {});
    void RegisterNewUser(const std::string& email, const std::string& password, Callback onSuccess = {},
                         ErrorCallback onError = {});
    void AccountRecovery(const std::string& email, Callback onSuccess = {}, ErrorCallback onError = {});
    void Logout(Callback OnInit = {}, Callback OnError = {});
    void ProcessLogin(const std::string& id, bool new_user);

    static bool HasActiveInternetConnection();
    static std::string GetDeviceID();
    // Letters and digits of the e-mail, then the device id.
    static std::string GetUniqueCustomID(const std::string& email);
    // Up to 7 letters and digits of the e-mail, "T", up to 12 digits of the UTC time in whole seconds.
    static std::string GetUniqueUserID(const std::string& email);
    static std::string GetUniqueUserID(const std::string& email, std::int64_t unixSeconds);
    static std::string ReplaceWhitespace(const std::string& input, const std::string& replacement);

    static void SetMailingListSettings(MailingListSettings settings);
    static const MailingListSettings& mailingListSettings();

    // ---- data ----
    void FetchGlobalTitleData(Callback onSuccess = {}, Callback onError = {});
    bool TryGetGlobalTitleData(const std::string& key, std::string& value) const;
    void FetchUserData(Callback onSuccess = {}, Callback onError = {}, bool forceFetchNewData = false);
    bool TryGetUserData(const std::string& key, std::string& value) const;
    void SetUserData(const std::string& key, const std::string& value);
    void FetchPlayerProfile(Callback onSuccess = {}, Callback onError = {});
    void FetchExperiementData(Callback onSuccess = {}, Callback onError = {});
    std::string GetExperimentValue(const std::string& key, const std::string& DefaultValue) const;

    void UpteteData();
    void GetTitleData();
    void ProcessTitleData();
    void InitialiseAssetBundleManager();
    engine::Routine Initialize();
    engine::Routine LoadCachedFiles();
    void LoadStories();

    // The stories on show came from the cache because the online load failed; a retry is pending.
    bool storiesFromCache() const { return storiesFromCache_; }
    bool retryScheduled() const { return retryScheduled_; }

    // Also forgets RemoteTextLoaderManager's copy of the title data's "RemoteData".
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;

private:
    bool AnsweredWithoutFetching(const char* what, bool cached, const Callback& onSuccess,
                                 const Callback& onError) const;
    // Records a login answer: ProcessLogin, onSuccess, OnSuccessLogin.
    void HandleLoginSuccess(const engine::LoginResult& result, const Callback& onSuccess);
    // A custom-id login whose answer goes through HandleLoginSuccess, or logs and reaches onError.
    void LoginWithCustomID(std::string customId, bool createAccount, Callback onSuccess, ErrorCallback onError);
    void StartDeviceLoginAfterFailure();
    engine::Routine MailingListSignUp(std::string email);
    // The online load failed: show the cached stories if nothing is shown yet, and try again later.
    void FallBackAndRetry(const char* what);
    void ScheduleRetry();
    engine::Routine RetryLater();
    void RetryOnlineLoad();
    void LoadStoriesFromCache();

    static MailingListSettings& MailingList();

    bool manifestRoutineRunning_ = false;
    bool cachedFilesRoutineRunning_ = false;
    bool storiesFromCache_ = false;
    bool retryScheduled_ = false;
};

inline const engine::ResetRegistration registerPlayFabManagerReset{engine::ResetStage::AppManagers, "PlayFabManager",
                                                                   &PlayFabManager::ResetForTests};
