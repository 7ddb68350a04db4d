#pragma once
// DevBackend: the game-backend operations (PlayFab-style Client, Experimentation and Admin calls) over
// the local server's own SQLite database. DevServer feeds it one call per HTTP request; it knows nothing
// of HTTP beyond the status code it answers with.
//
// What a caller must know:
// - Thread-safe: cpp-httplib serves on a pool of threads, so every public call takes one lock and the
//   single database connection is only ever used under it (SQLite's one-connection-per-thread rule is
//   met by serialising, not by pinning).
// - Every answer is the protocol's envelope: {"code":200,"status":"OK","data":{...}} or an error
//   {"code","status","error","errorCode","errorMessage","errorDetails"?}. Bad JSON, a body that is not
//   an object or a missing field is InvalidParams; nothing throws out of Handle. Every error's name,
//   code and HTTP status come from DevBackendErrors.
// - Calls that need a session look up X-Authorization: none is NotAuthenticated, an unknown or
//   expired ticket InvalidSessionTicket. Experimentation calls look up X-EntityToken: none is
//   EntityTokenMissing, an unknown one EntityTokenInvalid, an expired one EntityTokenExpired. Admin
//   calls compare X-SecretKey with the configured key in constant time (empty key: always refused).
// - Account rules follow the hosted service: an id linked to another account is refused unless the
//   call forces the link; unlinking an id the account does not hold is an error; AddUsernamePassword
//   is refused on an account that already has a user name or password.
// - Passwords are kept only as salted PBKDF2 hashes (see PasswordHash). Nothing here logs a password,
//   ticket, token or key; database errors are logged without parameter values.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/devserver/DevServerSettings.h"
#include "platform/store/Result.h"
#include "platform/store/SqliteDatabase.h"

namespace engine {

// One operation as it arrived: "/<api>/<operation>", the auth headers and the raw body.
struct DevBackendCall {
    std::string api;
    std::string operation;
    std::string sessionTicket;  // X-Authorization
    std::string entityToken;    // X-EntityToken
    std::string secretKey;      // X-SecretKey
    std::string body;
};

struct DevBackendReply {
    int httpStatus = 200;
    nlohmann::json body;

    bool ok() const { return httpStatus == 200; }
    // The "error" name of a failed reply ("InvalidSessionTicket"); empty on success.
    std::string errorName() const;
};

class DevBackend {
public:
    explicit DevBackend(DevServerSettings settings);
    ~DevBackend();
    DevBackend(const DevBackend&) = delete;
    DevBackend& operator=(const DevBackend&) = delete;

    // Opens (creating) <dataDir>/devserver.db and its tables. Safe to call again once open.
    Status Open();
    void Close();
    std::filesystem::path databasePath() const;

    DevBackendReply Handle(const DevBackendCall& call);

    // Seeding. Title data: a JSON object; string values are stored as they are, anything else as its
    // compact JSON text. Keys already present are replaced, others kept.
    Status LoadTitleData(const nlohmann::json& object);
    // A catalog: a JSON array of item objects, replacing that version. The first catalog loaded
    // becomes the primary one (served when a request names no version) until SetPrimaryCatalog.
    Status LoadCatalog(const std::string& version, const nlohmann::json& items);
    Status SetPrimaryCatalog(const std::string& version);

    void SetSessionLifetime(std::chrono::seconds lifetime);
    void SetAdminKey(std::string key);
    // What GetTreatmentAssignment and profile ExperimentVariants report; none by default.
    void SetTreatmentAssignment(std::vector<std::string> variants, nlohmann::json variables);

private:
    struct Caller {
        std::string playFabId;
    };
    using Operation = DevBackendReply (DevBackend::*)(const nlohmann::json& body, const Caller& caller);
    enum class Auth { None, Session, EntityToken, SecretKey };

    // Operations; the caller has been authenticated as its Auth demands.
    DevBackendReply LoginWithCustomId(const nlohmann::json& body, const Caller& caller);
    DevBackendReply LoginWithAndroidDeviceId(const nlohmann::json& body, const Caller& caller);
    DevBackendReply LoginWithEmailAddress(const nlohmann::json& body, const Caller& caller);
    DevBackendReply RegisterPlayFabUser(const nlohmann::json& body, const Caller& caller);
    DevBackendReply LinkCustomId(const nlohmann::json& body, const Caller& caller);
    DevBackendReply UnlinkCustomId(const nlohmann::json& body, const Caller& caller);
    DevBackendReply LinkAndroidDeviceId(const nlohmann::json& body, const Caller& caller);
    DevBackendReply UnlinkAndroidDeviceId(const nlohmann::json& body, const Caller& caller);
    DevBackendReply AddUsernamePassword(const nlohmann::json& body, const Caller& caller);
    DevBackendReply SendAccountRecoveryEmail(const nlohmann::json& body, const Caller& caller);
    DevBackendReply GetAccountInfo(const nlohmann::json& body, const Caller& caller);
    DevBackendReply GetPlayerProfile(const nlohmann::json& body, const Caller& caller);
    DevBackendReply AddOrUpdateContactEmail(const nlohmann::json& body, const Caller& caller);
    DevBackendReply GetUserData(const nlohmann::json& body, const Caller& caller);
    DevBackendReply UpdateUserData(const nlohmann::json& body, const Caller& caller);
    DevBackendReply GetTitleData(const nlohmann::json& body, const Caller& caller);
    DevBackendReply GetCatalogItems(const nlohmann::json& body, const Caller& caller);
    DevBackendReply GetTreatmentAssignment(const nlohmann::json& body, const Caller& caller);
    DevBackendReply DeletePlayer(const nlohmann::json& body, const Caller& caller);
    DevBackendReply AddPlayerTag(const nlohmann::json& body, const Caller& caller);
    DevBackendReply RemovePlayerTag(const nlohmann::json& body, const Caller& caller);
    DevBackendReply GetPlayerTags(const nlohmann::json& body, const Caller& caller);
    // Developer call (Dev/ConfirmContactEmail, admin key): marks a contact address Confirmed, as the link
    // of a verification mail would.
    DevBackendReply ConfirmContactEmail(const nlohmann::json& body, const Caller& caller);

    // Shared steps. A failure comes back as the reply to send; nullopt means go on.
    std::optional<DevBackendReply> CheckTitle(const nlohmann::json& body) const;
    std::optional<DevBackendReply> Authenticate(Auth auth, const DevBackendCall& call, Caller& caller);
    // A kind of id an account can be linked to (a custom id, an Android device id): where it is kept and
    // the errors a claimed or missing link answers with. Defined in the .cpp.
    struct LinkedId;
    static const LinkedId kCustomIdLink;
    static const LinkedId kAndroidDeviceIdLink;
    DevBackendReply LoginDeviceStyle(const nlohmann::json& body, const LinkedId& kind);
    DevBackendReply Link(const nlohmann::json& body, const Caller& caller, const LinkedId& kind);
    DevBackendReply Unlink(const nlohmann::json& body, const Caller& caller, const LinkedId& kind);
    // A new session and entity token for the account, its last login stamped, plus the payload asked for.
    Result<nlohmann::json> StartSession(const std::string& playFabId, bool newlyCreated, const nlohmann::json& body);
    Result<std::string> CreateAccount(const std::string& titleId);
    Result<nlohmann::json> AccountInfo(const std::string& playFabId);
    Result<nlohmann::json> PlayerProfile(const std::string& playFabId, const nlohmann::json& constraints);
    Result<nlohmann::json> UserData(const std::string& playFabId, const nlohmann::json* keys);
    Result<nlohmann::json> TitleData(const nlohmann::json* keys);
    // The account id for a PlayFabId/Email/Username lookup; empty when there is none.
    Result<std::string> FindAccount(const char* column, const std::string& value);
    Status OpenLocked();

    std::int64_t NowMilliseconds() const;
    DevBackendReply DatabaseFailure(const std::string& error) const;

    mutable std::mutex mutex_;
    DevServerSettings settings_;
    SqliteDatabase db_;
    std::vector<std::string> variants_;
    nlohmann::json variables_ = nlohmann::json::array();
};

}  // namespace engine
