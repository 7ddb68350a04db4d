/*
 * Answers a hosted player service's calls from a local SQLite database: logins, accounts, linked
 * ids, player data, title data, catalogs and tags. Handle looks the operation up in a table, takes
 * the mutex, opens the database if needed, parses the body, authenticates and then runs the
 * operation. Logins end in StartSession, which issues the ticket and token that Authenticate looks
 * up on later calls. Operations answer expected refusals with Fail and database trouble with
 * DatabaseFailure. The mutex is held for the whole call, so operations and their helpers do not
 * lock it themselves.
 */
#include "platform/devserver/DevBackend.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "platform/devserver/DevBackendErrors.h"
#include "platform/devserver/PasswordHash.h"
#include "platform/devserver/SecureRandom.h"
#include "platform/engine/Debug.h"
#include "platform/store/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

using namespace DevBackendErrors;

constexpr std::chrono::hours kExpiredTokenRetention{24};

// A status without a case of its own, 500 included, reads InternalServerError.
const char* StatusName(int httpStatus) {
    switch (httpStatus) {
        case 200: return "OK";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 503: return "ServiceUnavailable";
        default: return "InternalServerError";
    }
}

// An operation with nothing to return still sends data, as an empty object, so a client can read
// that field without a check.
DevBackendReply Success(json data = json::object()) {
    return DevBackendReply{200, json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}}};
}

// An httpStatus of 0 takes the status that belongs to the error kind. Handle passes 404 for an
// unknown operation, which keeps the kind's name and code but changes the status. Null details
// leave errorDetails out of the body.
DevBackendReply Fail(const DevBackendError& kind, std::string message, json details = nullptr, int httpStatus = 0) {
    const int status = httpStatus ? httpStatus : kind.httpStatus;
    json body{{"code", status},
              {"status", StatusName(status)},
              {"error", kind.name},
              {"errorCode", kind.code},
              {"errorMessage", std::move(message)}};
    if (!details.is_null()) body["errorDetails"] = std::move(details);
    return DevBackendReply{status, std::move(body)};
}

// errorDetails with one message for one field.
json Details(const std::string& field, std::string message) { return json{{field, json::array({std::move(message)})}}; }

DevBackendReply MissingField(const char* field) {
    return Fail(kInvalidParams, "Invalid input parameters",
                Details(field, fmt::format("The {} field is required.", field)));
}

// The field, matched exactly and then ignoring case (the hosted service reads names either way);
// null when absent or JSON null.
const json* Field(const json& body, std::string_view name) {
    if (!body.is_object()) return nullptr;
    auto exact = body.find(std::string(name));
    // An exact match decides even when its value is null; another spelling of the name is then not
    // tried. The returned pointer leads into body, so it holds only while body lives and is not
    // changed.
    if (exact != body.end()) return exact->is_null() ? nullptr : &*exact;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return it->is_null() ? nullptr : &*it;
    }
    return nullptr;
}

// A non-empty string field, or nullopt.
std::optional<std::string> Text(const json& body, std::string_view name) {
    const json* value = Field(body, name);
    // A value of the wrong type counts as absent, so a number sent where a text is needed is
    // answered like a missing field.
    if (!value || !value->is_string()) return std::nullopt;
    std::string text = value->get<std::string>();
    if (text.empty()) return std::nullopt;
    return text;
}

// Besides a JSON boolean, the text "true" counts as true; any other text, "True" included, is
// false. An absent field or a value of another type, such as the number 1, gives the fallback.
bool Flag(const json& body, std::string_view name, bool fallback = false) {
    const json* value = Field(body, name);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_string()) return value->get<std::string>() == "true";
    return fallback;
}

// The remainder supplies the millisecond digits: a time of 61500 ends in 00:01:01.500Z. gmtime_r
// fills the local struct, where gmtime would use one shared by the whole process.
std::string IsoTime(std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds % 1000));
}

// A coarse check of the shape, not of the full address syntax: one '@' with text before it, and a
// domain with a dot inside. The domain b.c passes, while b, .c and b. are refused. An empty domain
// has no dot, so the test stops before back() is called on it.
bool LooksLikeEmail(const std::string& email) {
    if (email.size() > 254) return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const std::string domain = email.substr(at + 1);
    const auto dot = domain.find('.');
    if (dot == std::string::npos || dot == 0 || domain.back() == '.') return false;
    return std::none_of(email.begin(), email.end(),
                        [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';'; });
}

// The length is counted in bytes, from 3 to 20 inclusive. The cast to unsigned char is needed
// because isalnum is undefined for negative values other than EOF.
bool ValidUsername(const std::string& username) {
    if (username.size() < 3 || username.size() > 20) return false;
    return std::all_of(username.begin(), username.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Both limits are inclusive and count bytes, so a letter that takes two bytes in UTF-8 counts
// twice.
bool ValidPassword(const std::string& password) { return password.size() >= 6 && password.size() <= 100; }

// A list of strings from a JSON array field; non-strings are skipped.
std::vector<std::string> Strings(const json* array) {
    // A missing field, a value that is no array and an array without any texts all give an empty
    // list, which UserData and TitleData take to mean that every key is wanted.
    std::vector<std::string> out;
    if (!array || !array->is_array()) return out;
    for (const json& item : *array)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

// Run at each opening; IF NOT EXISTS leaves existing tables and their rows alone, so a changed
// column here does not reach a database that already has the table. The cascades clear a deleted
// account's rows only on a connection with foreign keys enabled. SQLite lets a UNIQUE column hold
// many nulls, so accounts without an email or user name can coexist. recovery_requests has no
// reference to accounts, so its rows outlive them.
constexpr std::string_view kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS accounts (
    playfab_id TEXT PRIMARY KEY,
    entity_id TEXT NOT NULL UNIQUE,
    title_id TEXT NOT NULL DEFAULT '',
    email TEXT UNIQUE COLLATE NOCASE,
    username TEXT UNIQUE COLLATE NOCASE,
    display_name TEXT,
    password_hash TEXT,
    created INTEGER NOT NULL,
    last_login INTEGER,
    data_version INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS custom_ids (
    custom_id TEXT PRIMARY KEY,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS android_device_ids (
    device_id TEXT PRIMARY KEY,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS sessions (
    ticket TEXT PRIMARY KEY,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id) ON DELETE CASCADE,
    expires INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS entity_tokens (
    token TEXT PRIMARY KEY,
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id) ON DELETE CASCADE,
    expires INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS user_data (
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id) ON DELETE CASCADE,
    data_key TEXT NOT NULL,
    value TEXT NOT NULL,
    permission TEXT NOT NULL DEFAULT 'Private',
    last_updated INTEGER NOT NULL,
    data_version INTEGER NOT NULL,
    PRIMARY KEY (playfab_id, data_key)
);
CREATE TABLE IF NOT EXISTS contact_emails (
    playfab_id TEXT PRIMARY KEY REFERENCES accounts(playfab_id) ON DELETE CASCADE,
    email TEXT NOT NULL,
    verification_status TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS title_data (
    data_key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS catalogs (
    version TEXT PRIMARY KEY,
    items TEXT NOT NULL,
    is_primary INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS player_tags (
    playfab_id TEXT NOT NULL REFERENCES accounts(playfab_id) ON DELETE CASCADE,
    tag TEXT NOT NULL,
    PRIMARY KEY (playfab_id, tag)
);
CREATE TABLE IF NOT EXISTS recovery_requests (
    id INTEGER PRIMARY KEY,
    playfab_id TEXT,
    email TEXT NOT NULL,
    template_id TEXT,
    requested INTEGER NOT NULL
);
)SQL";

}  // namespace

// Describes one kind of device-style id, so that login, link and unlink each need one
// implementation. The table and column are pasted into the SQL text because SQLite can bind values
// but not names; the id itself is always bound.
struct DevBackend::LinkedId {
    const char* field;  // the request field that carries the id
    const char* table;  // fixed names, never from a request
    const char* column;
    const DevBackendError& claimed;    // linking an id another account holds, without ForceLink
    const DevBackendError& notLinked;  // unlinking an id this account does not hold
};

const DevBackend::LinkedId DevBackend::kCustomIdLink{"CustomId", "custom_ids", "custom_id",
                                                     kLinkedIdentifierAlreadyClaimed, kCustomIdNotLinked};
const DevBackend::LinkedId DevBackend::kAndroidDeviceIdLink{"AndroidDeviceId", "android_device_ids", "device_id",
                                                            kLinkedDeviceAlreadyClaimed, kDeviceNotLinked};

// Gives an empty string for a success, and also for a failure whose body has no text under
// "error", so a caller need not examine the JSON first.
std::string DevBackendReply::errorName() const {
    if (ok() || !body.is_object()) return {};
    auto it = body.find("error");
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

DevBackend::DevBackend(DevServerSettings settings) : settings_(std::move(settings)) {}

DevBackend::~DevBackend() { Close(); }

// Calling this first is optional, since Handle and the loaders open the database on demand; it
// lets the host learn of a failure before the first request.
Status DevBackend::Open() {
    std::lock_guard lock(mutex_);
    return OpenLocked();
}

// Expects mutex_ to be held by the caller. With the database already open it returns at once,
// which is why each entry point can simply call it.
Status DevBackend::OpenLocked() {
    if (db_.IsOpen()) return Ok();
    if (settings_.dataDir.empty()) return Error("DevBackend: no data folder set");
    if (auto opened = db_.Open(databasePath()); !opened) return opened;
    if (auto schema = db_.ExecuteScript(kSchema); !schema) {
        // A database whose tables could not be made is closed again; left open, it would pass the
        // IsOpen check on the next call and the schema would not be tried again.
        db_.Close();
        return schema;
    }
    return Ok();
}

// Closing is not final: the next call to Handle or to a loader opens the database again.
void DevBackend::Close() {
    std::lock_guard lock(mutex_);
    db_.Close();
}

std::filesystem::path DevBackend::databasePath() const { return settings_.dataDir / "devserver.db"; }

// Applies to sessions started from now on. The expiry is stored with each session, so tickets
// already issued keep theirs.
void DevBackend::SetSessionLifetime(std::chrono::seconds lifetime) {
    std::lock_guard lock(mutex_);
    settings_.sessionLifetime = lifetime;
}

// An empty key turns off the operations that need it: Authenticate then refuses them whatever the
// call carries.
void DevBackend::SetAdminKey(std::string key) {
    std::lock_guard lock(mutex_);
    settings_.adminKey = std::move(key);
}

// The assignment is kept in memory, not in the database, and is the same for each player.
// Variables that are not an array become an empty one, so the reply keeps its shape.
void DevBackend::SetTreatmentAssignment(std::vector<std::string> variants, nlohmann::json variables) {
    std::lock_guard lock(mutex_);
    variants_ = std::move(variants);
    variables_ = variables.is_array() ? std::move(variables) : json::array();
}

// Expiry checks and stored times both come from here, so a clock in the settings moves them
// together. The unit is milliseconds, as in the created, last_login, expires, last_updated and
// requested columns.
std::int64_t DevBackend::NowMilliseconds() const {
    const auto now = settings_.clock ? settings_.clock() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

// The cause goes only to the log; the client gets one fixed message with no SQL or file details in
// it.
DevBackendReply DevBackend::DatabaseFailure(const std::string& error) const {
    Debug::LogErrorFormat("DevBackend: database error: {}", error);
    return Fail(kInternalServerError, "The server could not complete the request");
}

// Adds keys or overwrites them; stored keys that the object does not mention stay as they are.
Status DevBackend::LoadTitleData(const nlohmann::json& object) {
    if (!object.is_object()) return Error("DevBackend: title data must be a JSON object");
    std::lock_guard lock(mutex_);
    if (auto opened = OpenLocked(); !opened) return opened;
    // The puts share one transaction, and Commit is reached only when each of them succeeded.
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.ok()) return transaction.status();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A text is stored bare and any other value as its JSON text. The number 5 and the text
        // "5" are therefore stored alike, and title data is handed out as texts.
        const std::string value = it->is_string() ? it->get<std::string>() : JsonText::Write(*it);
        if (auto put =
                db_.Execute("INSERT OR REPLACE INTO title_data (data_key, value) VALUES (?, ?)", it.key(), value);
            !put)
            return put;
    }
    return transaction.Commit();
}

// Stores a whole catalog under its version, replacing an earlier one of that version. Items are
// kept as a single JSON text and are not examined here beyond the check that they form an array.
Status DevBackend::LoadCatalog(const std::string& version, const nlohmann::json& items) {
    if (version.empty()) return Error("DevBackend: a catalog needs a version");
    if (!items.is_array()) return Error(fmt::format("DevBackend: catalog '{}' must be a JSON array", version));
    std::lock_guard lock(mutex_);
    if (auto opened = OpenLocked(); !opened) return opened;
    // This version is excluded from the search, so a row found here means that a different catalog
    // is the primary one.
    auto primary = db_.QueryFirst("SELECT version FROM catalogs WHERE is_primary = 1 AND version <> ?", version);
    if (!primary) return Error(primary.error());
    auto existing = db_.QueryFirst("SELECT is_primary FROM catalogs WHERE version = ?", version);
    if (!existing) return Error(existing.error());
    // The first catalog loaded becomes primary, and a reload keeps the flag, which the replacing
    // insert would otherwise lose. Loading A, then B, then A again leaves A primary and B not.
    const bool makePrimary = !primary->has_value() || (existing->has_value() && (*existing)->GetBool(0));
    return db_.Execute("INSERT OR REPLACE INTO catalogs (version, items, is_primary) VALUES (?, ?, ?)", version,
                       JsonText::Write(items), makePrimary);
}

Status DevBackend::SetPrimaryCatalog(const std::string& version) {
    std::lock_guard lock(mutex_);
    if (auto opened = OpenLocked(); !opened) return opened;
    // The version is looked up before anything is cleared; otherwise a mistyped version would
    // leave no primary catalog at all.
    auto found = db_.QueryFirst("SELECT version FROM catalogs WHERE version = ?", version);
    if (!found) return Error(found.error());
    if (!found->has_value()) return Error(fmt::format("DevBackend: no catalog '{}' to make primary", version));
    // Clearing the old flag and setting the new one belong together: between the two updates no
    // catalog is primary, and GetCatalogItems without a version would find none.
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.ok()) return transaction.status();
    if (auto cleared = db_.Execute("UPDATE catalogs SET is_primary = 0"); !cleared) return cleared;
    if (auto set = db_.Execute("UPDATE catalogs SET is_primary = 1 WHERE version = ?", version); !set) return set;
    return transaction.Commit();
}

DevBackendReply DevBackend::Handle(const DevBackendCall& call) {
    struct Entry {
        Operation operation;
        Auth auth;
    };
    // Pairs each name with the method that serves it and the credential it needs; a new operation
    // is reachable only through an entry here. Names are matched exactly, case included. As a
    // function static the table is built once, even if the first calls come from several threads.
    static const std::map<std::string, Entry, std::less<>> kOperations = {
        {"Client/LoginWithCustomID", {&DevBackend::LoginWithCustomId, Auth::None}},
        {"Client/LoginWithAndroidDeviceID", {&DevBackend::LoginWithAndroidDeviceId, Auth::None}},
        {"Client/LoginWithEmailAddress", {&DevBackend::LoginWithEmailAddress, Auth::None}},
        {"Client/RegisterPlayFabUser", {&DevBackend::RegisterPlayFabUser, Auth::None}},
        {"Client/SendAccountRecoveryEmail", {&DevBackend::SendAccountRecoveryEmail, Auth::None}},
        {"Client/LinkCustomID", {&DevBackend::LinkCustomId, Auth::Session}},
        {"Client/UnlinkCustomID", {&DevBackend::UnlinkCustomId, Auth::Session}},
        {"Client/LinkAndroidDeviceID", {&DevBackend::LinkAndroidDeviceId, Auth::Session}},
        {"Client/UnlinkAndroidDeviceID", {&DevBackend::UnlinkAndroidDeviceId, Auth::Session}},
        {"Client/AddUsernamePassword", {&DevBackend::AddUsernamePassword, Auth::Session}},
        {"Client/GetAccountInfo", {&DevBackend::GetAccountInfo, Auth::Session}},
        {"Client/GetPlayerProfile", {&DevBackend::GetPlayerProfile, Auth::Session}},
        {"Client/AddOrUpdateContactEmail", {&DevBackend::AddOrUpdateContactEmail, Auth::Session}},
        {"Client/GetUserData", {&DevBackend::GetUserData, Auth::Session}},
        {"Client/UpdateUserData", {&DevBackend::UpdateUserData, Auth::Session}},
        {"Client/GetTitleData", {&DevBackend::GetTitleData, Auth::Session}},
        {"Client/GetCatalogItems", {&DevBackend::GetCatalogItems, Auth::Session}},
        {"Experimentation/GetTreatmentAssignment", {&DevBackend::GetTreatmentAssignment, Auth::EntityToken}},
        {"Admin/DeletePlayer", {&DevBackend::DeletePlayer, Auth::SecretKey}},
        {"Admin/AddPlayerTag", {&DevBackend::AddPlayerTag, Auth::SecretKey}},
        {"Admin/RemovePlayerTag", {&DevBackend::RemovePlayerTag, Auth::SecretKey}},
        {"Admin/GetPlayerTags", {&DevBackend::GetPlayerTags, Auth::SecretKey}},
        {"Dev/ConfirmContactEmail", {&DevBackend::ConfirmContactEmail, Auth::SecretKey}},
    };

    const std::string name = call.api + "/" + call.operation;
    auto entry = kOperations.find(name);
    // An unknown name is answered before the mutex is taken or the database opened.
    if (entry == kOperations.end())
        return Fail(kInvalidParams, fmt::format("No such operation: {}", name), nullptr, 404);

    // Held until the reply is built, so calls on this object run one after another. Operations
    // depend on this when they check something first and write later, as registration does with
    // the email address.
    std::lock_guard lock(mutex_);
    if (auto opened = OpenLocked(); !opened) return DatabaseFailure(opened.error());

    json body = json::object();
    // An empty body counts as an empty object, so the operation itself reports which field it
    // misses.
    if (!call.body.empty()) {
        auto parsed = JsonText::Parse(call.body);
        if (!parsed) return Fail(kInvalidParams, "The request body is not valid JSON");
        body = std::move(*parsed);
    }
    // Valid JSON such as a list or a bare number is refused here, so operations can count on an
    // object.
    if (!body.is_object()) return Fail(kInvalidParams, "The request body must be a JSON object");

    Caller caller;
    // The body has been parsed by now, so a malformed body is reported as such even when the
    // credentials are wrong too. caller is filled here and then passed to the operation.
    if (auto refused = Authenticate(entry->second.auth, call, caller)) return std::move(*refused);
    try {
        return (this->*entry->second.operation)(body, caller);
    } catch (const std::exception& exception) {
        // A JSON accessor met a type it did not expect; the operations check types, so this is a slip.
        Debug::LogErrorFormat("DevBackend: {} failed: {}", name, exception.what());
        return Fail(kInternalServerError, "The server could not complete the request");
    }
}

// An empty result means the call may go on, a reply means it is refused. caller.playFabId is set
// for Session and EntityToken; for None and SecretKey it stays empty, and the operations listed
// with those ignore the caller.
std::optional<DevBackendReply> DevBackend::Authenticate(Auth auth, const DevBackendCall& call, Caller& caller) {
    switch (auth) {
        case Auth::None: return std::nullopt;
        case Auth::SecretKey: {
            // With no key configured nothing can match. The lengths are compared first because
            // CRYPTO_memcmp reads the same number of bytes from both sides; its running time does
            // not depend on where they differ.
            const std::string& expected = settings_.adminKey;
            if (expected.empty() || call.secretKey.size() != expected.size() ||
                CRYPTO_memcmp(call.secretKey.data(), expected.data(), expected.size()) != 0)
                return Fail(kNotAuthorized, "The secret key is missing or not valid for this title");
            return std::nullopt;
        }
        case Auth::Session: {
            if (call.sessionTicket.empty())
                return Fail(kNotAuthenticated, "This call needs a session ticket (X-Authorization)");
            auto row = db_.QueryFirst("SELECT playfab_id, expires FROM sessions WHERE ticket = ?", call.sessionTicket);
            if (!row) return DatabaseFailure(row.error());
            // A ticket is already dead at the very moment of its expiry: with expires at 5000 it
            // works at 4999 and is refused at 5000. Unknown and expired tickets get the same
            // answer, since StartSession deletes expired ones and the two cases then look alike.
            if (!row->has_value() || (*row)->GetInt64("expires") <= NowMilliseconds())
                return Fail(kInvalidSessionTicket, "The session ticket is not valid or has expired");
            caller.playFabId = (*row)->GetText("playfab_id");
            return std::nullopt;
        }
        case Auth::EntityToken: {
            if (call.entityToken.empty())
                return Fail(kEntityTokenMissing, "This call needs an entity token (X-EntityToken)");
            auto row =
                db_.QueryFirst("SELECT playfab_id, expires FROM entity_tokens WHERE token = ?", call.entityToken);
            if (!row) return DatabaseFailure(row.error());
            // Unknown and expired tokens are told apart here, which works as long as StartSession
            // still keeps the expired row.
            if (!row->has_value()) return Fail(kEntityTokenInvalid, "The entity token is not valid");
            if ((*row)->GetInt64("expires") <= NowMilliseconds())
                return Fail(kEntityTokenExpired, "The entity token has expired");
            caller.playFabId = (*row)->GetText("playfab_id");
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Used by the operations that run without a session. Once it has passed, the body is known to hold
// a non-empty TitleId, so callers may dereference Text(body, "TitleId") without testing it.
std::optional<DevBackendReply> DevBackend::CheckTitle(const nlohmann::json& body) const {
    auto titleId = Text(body, "TitleId");
    if (!titleId) return MissingField("TitleId");
    // With no title id configured, any non-empty one is accepted.
    if (!settings_.titleId.empty() && *titleId != settings_.titleId) return Fail(kInvalidTitleId, "Unknown title id");
    return std::nullopt;
}

// Inserts only the ids, the title and the creation time; email, user name and password stay null
// until another step sets them. Callers run it inside their own transaction, together with the
// link or credentials that make the account reachable.
Result<std::string> DevBackend::CreateAccount(const std::string& titleId) {
    const std::string playFabId = SecureRandom::Hex(8);
    const std::string entityId = SecureRandom::Hex(8);
    // An empty id is treated as a failure and must not be stored: FindAccount uses the empty
    // string to say that there is no account.
    if (playFabId.empty() || entityId.empty()) return Error("no random bytes for a new account id");
    if (auto inserted =
            db_.Execute("INSERT INTO accounts (playfab_id, entity_id, title_id, created) VALUES (?, ?, ?, ?)",
                        playFabId, entityId, titleId, NowMilliseconds());
        !inserted)
        return Error(inserted.error());
    return playFabId;
}

// An empty string means that no account matches; an Error means that the query failed. The column
// becomes part of the SQL text, so it must be a fixed name, not request data. Email and user name
// match without regard to ASCII case, because their columns are declared NOCASE.
Result<std::string> DevBackend::FindAccount(const char* column, const std::string& value) {
    auto row = db_.QueryFirst(fmt::format("SELECT playfab_id FROM accounts WHERE {} = ?", column), value);
    if (!row) return Error(row.error());
    return row->has_value() ? (*row)->GetText(0) : std::string();
}

// Issues a ticket and an entity token for an account and builds the login reply, with the extra
// sections the client asked for. It makes several writes and does not commit, so each caller opens
// a transaction before and commits after.
Result<nlohmann::json> DevBackend::StartSession(const std::string& playFabId, bool newlyCreated,
                                                const nlohmann::json& body) {
    const std::int64_t now = NowMilliseconds();
    // Read before last_login is stamped further down, so that the reply can tell the client when
    // the previous login was.
    auto account = db_.QueryFirst("SELECT entity_id, last_login FROM accounts WHERE playfab_id = ?", playFabId);
    if (!account) return Error(account.error());
    if (!account->has_value()) return Error("the account vanished during login");
    const SqlRow& row = **account;

    const std::string random = SecureRandom::Hex(24);
    const std::string token = SecureRandom::Hex(32);
    if (random.empty() || token.empty()) return Error("no random bytes for a session");
    // The id at the front only makes a ticket recognisable; Authenticate compares the whole ticket
    // with the table and takes the player from the row found.
    const std::string ticket = playFabId + "-" + random;
    const std::int64_t sessionExpires =
        now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.sessionLifetime).count();
    const std::int64_t tokenExpires =
        now + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.entityTokenLifetime).count();

    // Dead sessions are dropped here so the tables do not grow with every login.
    if (auto swept = db_.Execute("DELETE FROM sessions WHERE expires <= ?", now); !swept) return Error(swept.error());
    // Entity tokens are kept a day past their expiry, so a caller still holding one hears that it
    // expired rather than that it was never issued.
    const std::int64_t tokenRetention =
        std::chrono::duration_cast<std::chrono::milliseconds>(kExpiredTokenRetention).count();
    // A token that expired at time T is deleted by the first login at T + 86,400,000 ms or later;
    // until then Authenticate can still report it as expired.
    if (auto swept = db_.Execute("DELETE FROM entity_tokens WHERE expires <= ?", now - tokenRetention); !swept)
        return Error(swept.error());
    // The new row stands beside earlier ones: a login does not end the account's other sessions,
    // which run until their own expiry.
    if (auto put = db_.Execute("INSERT INTO sessions (ticket, playfab_id, expires) VALUES (?, ?, ?)", ticket, playFabId,
                               sessionExpires);
        !put)
        return Error(put.error());
    if (auto put = db_.Execute("INSERT INTO entity_tokens (token, playfab_id, expires) VALUES (?, ?, ?)", token,
                               playFabId, tokenExpires);
        !put)
        return Error(put.error());
    if (auto stamped = db_.Execute("UPDATE accounts SET last_login = ? WHERE playfab_id = ?", now, playFabId); !stamped)
        return Error(stamped.error());

    json data{{"PlayFabId", playFabId},
              {"SessionTicket", ticket},
              {"NewlyCreated", newlyCreated},
              {"EntityToken",
               {{"EntityToken", token},
                {"TokenExpiration", IsoTime(tokenExpires)},
                {"Entity", {{"Id", row.GetText("entity_id")}, {"Type", "title_player_account"}}}}}};
    // Absent on an account's first login, when last_login was still null. The value is the
    // previous login, whereas LastLogin in the AccountInfo section below is read after the stamp
    // and shows this one.
    if (!row.IsNull("last_login")) data["LastLoginTime"] = IsoTime(row.GetInt64("last_login"));

    const json* request = Field(body, "InfoRequestParameters");
    // Saves the client extra calls after login. Each section appears only if its flag is set, and
    // the payload itself is present, perhaps empty, whenever the request field is an object.
    if (request && request->is_object()) {
        json payload = json::object();
        if (Flag(*request, "GetUserAccountInfo")) {
            auto info = AccountInfo(playFabId);
            if (!info) return Error(info.error());
            payload["AccountInfo"] = std::move(*info);
        }
        if (Flag(*request, "GetUserData")) {
            auto userData = UserData(playFabId, Field(*request, "UserDataKeys"));
            if (!userData) return Error(userData.error());
            // UserData wraps the entries and their version in one object; here they are spread
            // over two payload fields.
            payload["UserData"] = (*userData)["Data"];
            payload["UserDataVersion"] = (*userData)["DataVersion"];
        }
        if (Flag(*request, "GetTitleData")) {
            auto titleData = TitleData(Field(*request, "TitleDataKeys"));
            if (!titleData) return Error(titleData.error());
            payload["TitleData"] = std::move(*titleData);
        }
        if (Flag(*request, "GetPlayerProfile")) {
            const json* constraints = Field(*request, "ProfileConstraints");
            // Without constraints the profile holds only the ids and, if set, the display name.
            auto profile = PlayerProfile(playFabId, constraints ? *constraints : json::object());
            if (!profile) return Error(profile.error());
            payload["PlayerProfile"] = std::move(*profile);
        }
        data["InfoResultPayload"] = std::move(payload);
    }
    return data;
}

// Signs in by an id linked to an account, creating the account on request. The kind decides which
// field is read and which table is searched.
DevBackendReply DevBackend::LoginDeviceStyle(const nlohmann::json& body, const LinkedId& kind) {
    if (auto refused = CheckTitle(body)) return std::move(*refused);
    auto id = Text(body, kind.field);
    if (!id) return MissingField(kind.field);

    // Lookup, new account, link and session share one transaction, so that a failure in a later
    // step does not commit an account that no id leads to.
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.ok()) return DatabaseFailure(transaction.status().error());
    auto linked = db_.QueryFirst(fmt::format("SELECT playfab_id FROM {} WHERE {} = ?", kind.table, kind.column), *id);
    if (!linked) return DatabaseFailure(linked.error());

    std::string playFabId;
    bool newlyCreated = false;
    if (linked->has_value()) {
        playFabId = (*linked)->GetText(0);
    } else {
        // An unknown id makes a new account only when the client asks for it; otherwise it hears
        // that there is none and can offer another way to sign in.
        if (!Flag(body, "CreateAccount")) return Fail(kAccountNotFound, "User not found");
        auto created = CreateAccount(*Text(body, "TitleId"));
        if (!created) return DatabaseFailure(created.error());
        playFabId = *created;
        newlyCreated = true;
        // Stored so that the next login with the same id finds this account instead of making
        // another.
        if (auto link = db_.Execute(
                fmt::format("INSERT INTO {} ({}, playfab_id) VALUES (?, ?)", kind.table, kind.column), *id, playFabId);
            !link)
            return DatabaseFailure(link.error());
    }
    auto session = StartSession(playFabId, newlyCreated, body);
    if (!session) return DatabaseFailure(session.error());
    if (auto committed = transaction.Commit(); !committed) return DatabaseFailure(committed.error());
    return Success(std::move(*session));
}

DevBackendReply DevBackend::LoginWithCustomId(const nlohmann::json& body, const Caller&) {
    return LoginDeviceStyle(body, kCustomIdLink);
}

DevBackendReply DevBackend::LoginWithAndroidDeviceId(const nlohmann::json& body, const Caller&) {
    return LoginDeviceStyle(body, kAndroidDeviceIdLink);
}

// Signs in to an account that has an email and a password. It does not create accounts, so
// NewlyCreated is false in each reply.
DevBackendReply DevBackend::LoginWithEmailAddress(const nlohmann::json& body, const Caller&) {
    if (auto refused = CheckTitle(body)) return std::move(*refused);
    auto email = Text(body, "Email");
    if (!email) return MissingField("Email");
    auto password = Text(body, "Password");
    if (!password) return MissingField("Password");

    // The column's NOCASE collation lets an address typed with different capitals find its
    // account. password_hash is null for accounts made through a device-style id, and those cannot
    // sign in here until AddUsernamePassword has set one.
    auto row = db_.QueryFirst("SELECT playfab_id, password_hash FROM accounts WHERE email = ?", *email);
    if (!row) return DatabaseFailure(row.error());
    // One answer for an unknown address and a wrong password, so the reply does not reveal which.
    if (!row->has_value() || (*row)->IsNull("password_hash") ||
        !PasswordHash::Verify(*password, (*row)->GetText("password_hash")))
        return Fail(kInvalidEmailOrPassword, "User not found or password incorrect",
                    Details("Password", "User not found or password incorrect"));

    // Opened only after the password has been verified, so a refused login writes nothing and
    // starts no transaction.
    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.ok()) return DatabaseFailure(transaction.status().error());
    auto session = StartSession((*row)->GetText("playfab_id"), false, body);
    if (!session) return DatabaseFailure(session.error());
    if (auto committed = transaction.Commit(); !committed) return DatabaseFailure(committed.error());
    return Success(std::move(*session));
}

// Creates an account with its credentials and signs it in at once. The checks run from cheap to
// costly: required fields, then their form, then whether they are taken, then the hash, and only
// then the writes.
DevBackendReply DevBackend::RegisterPlayFabUser(const nlohmann::json& body, const Caller&) {
    if (auto refused = CheckTitle(body)) return std::move(*refused);
    auto email = Text(body, "Email");
    if (!email) return MissingField("Email");
    auto password = Text(body, "Password");
    if (!password) return MissingField("Password");
    auto username = Text(body, "Username");
    auto displayName = Text(body, "DisplayName");
    // The user name is optional unless the request insists on both; the email is needed either
    // way.
    if (!username && Flag(body, "RequireBothUsernameAndEmail")) return MissingField("Username");

    if (!LooksLikeEmail(*email))
        return Fail(kInvalidEmailAddress, "Invalid email address", Details("Email", "Email address is not valid."));
    if (!ValidPassword(*password))
        return Fail(kInvalidPassword, "Invalid password",
                    Details("Password", "Password must be between 6 and 100 characters."));
    if (username && !ValidUsername(*username))
        return Fail(kInvalidUsername, "Invalid username",
                    Details("Username", "Username must be between 3 and 20 letters, digits, '.', '-' or '_'."));

    // The UNIQUE columns would also stop a duplicate, but only as a database error with a general
    // message; asking first lets the client be told which field is taken. The mutex held by Handle
    // keeps the answer true until the insert.
    auto emailOwner = FindAccount("email", *email);
    if (!emailOwner) return DatabaseFailure(emailOwner.error());
    if (!emailOwner->empty())
        return Fail(kEmailAddressNotAvailable, "Email address not available",
                    Details("Email", "Email address already exists."));
    if (username) {
        auto usernameOwner = FindAccount("username", *username);
        if (!usernameOwner) return DatabaseFailure(usernameOwner.error());
        if (!usernameOwner->empty())
            return Fail(kUsernameNotAvailable, "Username not available",
                        Details("Username", "User name already exists."));
    }
    // Hashed before the transaction begins, so a failure here leaves nothing to undo.
    const std::string hash = PasswordHash::Hash(*password);
    if (hash.empty()) return DatabaseFailure("no random bytes for a password salt");

    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.ok()) return DatabaseFailure(transaction.status().error());
    auto created = CreateAccount(*Text(body, "TitleId"));
    if (!created) return DatabaseFailure(created.error());
    // CreateAccount has left these columns null. username and displayName are passed as optionals,
    // since the request may omit them.
    if (auto set = db_.Execute(
            "UPDATE accounts SET email = ?, username = ?, display_name = ?, password_hash = ? WHERE playfab_id = ?",
            *email, username, displayName, hash, *created);
        !set)
        return DatabaseFailure(set.error());
    auto session = StartSession(*created, true, body);
    if (!session) return DatabaseFailure(session.error());
    if (auto committed = transaction.Commit(); !committed) return DatabaseFailure(committed.error());
    // Only the ticket and the token are taken from the session data, so this reply carries no
    // InfoResultPayload even if the request asked for one.
    json reply{{"PlayFabId", *created},
               {"SessionTicket", (*session)["SessionTicket"]},
               {"EntityToken", (*session)["EntityToken"]}};
    if (username) reply["Username"] = *username;
    return Success(std::move(reply));
}

// Ties an id to the caller's account. Nothing here limits an account to one id of a kind, so a
// player can link several devices.
DevBackendReply DevBackend::Link(const nlohmann::json& body, const Caller& caller, const LinkedId& kind) {
    auto id = Text(body, kind.field);
    if (!id) return MissingField(kind.field);
    auto owner = db_.QueryFirst(fmt::format("SELECT playfab_id FROM {} WHERE {} = ?", kind.table, kind.column), *id);
    if (!owner) return DatabaseFailure(owner.error());
    if (owner->has_value()) {
        // Linking an id the caller already holds succeeds without a write, so a client may repeat
        // the call.
        if ((*owner)->GetText(0) == caller.playFabId) return Success();
        // ForceLink lets the caller take over an id held by another account; without it the kind's
        // own error is returned, so custom ids and devices report different names.
        if (!Flag(body, "ForceLink")) return Fail(kind.claimed, "The identifier is already linked to another account");
    }
    // The id is the primary key, so the replacing insert moves it from the old owner to the
    // caller. The old owner can then no longer sign in with it.
    if (auto put = db_.Execute(
            fmt::format("INSERT OR REPLACE INTO {} ({}, playfab_id) VALUES (?, ?)", kind.table, kind.column), *id,
            caller.playFabId);
        !put)
        return DatabaseFailure(put.error());
    return Success();
}

// The delete names both the id and the caller, so an id linked to another account is left alone
// and is answered just like one that is not linked at all.
DevBackendReply DevBackend::Unlink(const nlohmann::json& body, const Caller& caller, const LinkedId& kind) {
    auto id = Text(body, kind.field);
    if (!id) return MissingField(kind.field);
    if (auto removed =
            db_.Execute(fmt::format("DELETE FROM {} WHERE {} = ? AND playfab_id = ?", kind.table, kind.column), *id,
                        caller.playFabId);
        !removed)
        return DatabaseFailure(removed.error());
    // Changes refers to the latest statement, so it has to be read before another one runs.
    if (db_.Changes() == 0) return Fail(kind.notLinked, "That identifier is not linked to this account");
    return Success();
}

DevBackendReply DevBackend::LinkCustomId(const nlohmann::json& body, const Caller& caller) {
    return Link(body, caller, kCustomIdLink);
}

DevBackendReply DevBackend::UnlinkCustomId(const nlohmann::json& body, const Caller& caller) {
    return Unlink(body, caller, kCustomIdLink);
}

DevBackendReply DevBackend::LinkAndroidDeviceId(const nlohmann::json& body, const Caller& caller) {
    return Link(body, caller, kAndroidDeviceIdLink);
}

DevBackendReply DevBackend::UnlinkAndroidDeviceId(const nlohmann::json& body, const Caller& caller) {
    return Unlink(body, caller, kAndroidDeviceIdLink);
}

// Gives an account made through a device-style id an email, a user name and a password, so the
// player can sign in elsewhere. All three are required, and the player id, data and links stay the
// same.
DevBackendReply DevBackend::AddUsernamePassword(const nlohmann::json& body, const Caller& caller) {
    auto username = Text(body, "Username");
    if (!username) return MissingField("Username");
    auto email = Text(body, "Email");
    if (!email) return MissingField("Email");
    auto password = Text(body, "Password");
    if (!password) return MissingField("Password");
    if (!ValidUsername(*username)) return Fail(kInvalidUsername, "Invalid username");
    if (!LooksLikeEmail(*email)) return Fail(kInvalidEmailAddress, "Invalid email address");
    if (!ValidPassword(*password)) return Fail(kInvalidPassword, "Invalid password");

    // An account that already signs in with a user name or password keeps them: replacing them here
    // would change the password without the old one.
    auto current =
        db_.QueryFirst("SELECT username, password_hash FROM accounts WHERE playfab_id = ?", caller.playFabId);
    if (!current) return DatabaseFailure(current.error());
    if (!current->has_value()) return Fail(kAccountNotFound, "User not found");
    // Either credential is enough to refuse the call. An email alone would not be, and the update
    // below would then replace it.
    if (!(*current)->IsNull("username") || !(*current)->IsNull("password_hash"))
        return Fail(kAccountAlreadyLinked, "This account already has a user name and password");

    auto emailOwner = FindAccount("email", *email);
    if (!emailOwner) return DatabaseFailure(emailOwner.error());
    // An address found on the caller's own account is no conflict, so it may be given again; only
    // another account's claim is refused.
    if (!emailOwner->empty() && *emailOwner != caller.playFabId)
        return Fail(kEmailAddressNotAvailable, "Email address not available");
    auto usernameOwner = FindAccount("username", *username);
    if (!usernameOwner) return DatabaseFailure(usernameOwner.error());
    if (!usernameOwner->empty() && *usernameOwner != caller.playFabId)
        return Fail(kUsernameNotAvailable, "Username not available");

    const std::string hash = PasswordHash::Hash(*password);
    if (hash.empty()) return DatabaseFailure("no random bytes for a password salt");
    // A single statement sets all three columns, and SQLite applies a statement wholly or not at
    // all, so no explicit transaction is needed.
    if (auto set = db_.Execute("UPDATE accounts SET email = ?, username = ?, password_hash = ? WHERE playfab_id = ?",
                               *email, *username, hash, caller.playFabId);
        !set)
        return DatabaseFailure(set.error());
    return Success(json{{"Username", *username}});
}

// Records the request and sends no mail. Only an address that belongs to an account leaves a row;
// it is compared with the sign-in email in accounts, not with the contact address.
DevBackendReply DevBackend::SendAccountRecoveryEmail(const nlohmann::json& body, const Caller&) {
    if (auto refused = CheckTitle(body)) return std::move(*refused);
    auto email = Text(body, "Email");
    if (!email) return MissingField("Email");
    auto owner = FindAccount("email", *email);
    if (!owner) return DatabaseFailure(owner.error());
    if (owner->empty()) return Fail(kAccountNotFound, "No account has that email address");
    if (auto put =
            db_.Execute("INSERT INTO recovery_requests (playfab_id, email, template_id, requested) VALUES (?, ?, ?, ?)",
                        *owner, *email, Text(body, "EmailTemplateId"), NowMilliseconds());
        !put)
        return DatabaseFailure(put.error());
    return Success();
}

// Builds the account section used by GetAccountInfo and by the login payload. A JSON null means
// that there is no such account, while an Error means that a query failed; callers have to tell
// the two apart.
Result<nlohmann::json> DevBackend::AccountInfo(const std::string& playFabId) {
    auto row = db_.QueryFirst("SELECT * FROM accounts WHERE playfab_id = ?", playFabId);
    if (!row) return Error(row.error());
    if (!row->has_value()) return json();
    const SqlRow& account = **row;
    const std::string created = IsoTime(account.GetInt64("created"));
    json titleInfo{{"Created", created},
                   {"TitlePlayerAccount", {{"Id", account.GetText("entity_id")}, {"Type", "title_player_account"}}}};
    // Optional columns are left out of the reply when null, instead of being sent as empty texts.
    if (!account.IsNull("display_name")) titleInfo["DisplayName"] = account.GetText("display_name");
    if (!account.IsNull("last_login")) titleInfo["LastLogin"] = IsoTime(account.GetInt64("last_login"));
    json privateInfo = json::object();
    if (!account.IsNull("email")) privateInfo["Email"] = account.GetText("email");
    json info{{"PlayFabId", playFabId}, {"Created", created}, {"PrivateInfo", privateInfo}, {"TitleInfo", titleInfo}};
    if (!account.IsNull("username")) info["Username"] = account.GetText("username");

    // The section has room for one custom id and one device. With several linked, one of them is
    // shown, and as the queries set no order, which one is not fixed.
    auto customId = db_.QueryFirst("SELECT custom_id FROM custom_ids WHERE playfab_id = ?", playFabId);
    if (!customId) return Error(customId.error());
    if (customId->has_value()) info["CustomIdInfo"] = {{"CustomId", (*customId)->GetText(0)}};
    auto device = db_.QueryFirst("SELECT device_id FROM android_device_ids WHERE playfab_id = ?", playFabId);
    if (!device) return Error(device.error());
    if (device->has_value()) info["AndroidDeviceInfo"] = {{"AndroidDeviceId", (*device)->GetText(0)}};
    return info;
}

// Looks up the caller's own account unless the body names another by player id, email or user
// name.
DevBackendReply DevBackend::GetAccountInfo(const nlohmann::json& body, const Caller& caller) {
    std::string playFabId = caller.playFabId;
    const std::pair<const char*, const char*> lookups[] = {
        {"PlayFabId", "playfab_id"}, {"Email", "email"}, {"Username", "username"}};
    // The first of the three fields present decides, in the order listed. An unknown PlayFabId
    // together with a known Email therefore ends in not found, since the loop breaks before it
    // gets to the Email.
    for (const auto& [field, column] : lookups) {
        if (auto value = Text(body, field)) {
            auto found = FindAccount(column, *value);
            if (!found) return DatabaseFailure(found.error());
            playFabId = *found;
            break;
        }
    }
    // FindAccount's empty string for no match ends up here.
    if (playFabId.empty()) return Fail(kAccountNotFound, "User not found");
    auto info = AccountInfo(playFabId);
    if (!info) return DatabaseFailure(info.error());
    if (info->is_null()) return Fail(kAccountNotFound, "User not found");
    return Success(json{{"AccountInfo", std::move(*info)}});
}

// Player id and title are in each profile; the larger sections are added only when their
// constraint flag is set. As in AccountInfo, a JSON null means that there is no such account.
Result<nlohmann::json> DevBackend::PlayerProfile(const std::string& playFabId, const nlohmann::json& constraints) {
    auto row = db_.QueryFirst("SELECT title_id, display_name FROM accounts WHERE playfab_id = ?", playFabId);
    if (!row) return Error(row.error());
    if (!row->has_value()) return json();
    json profile{{"PlayerId", playFabId}, {"TitleId", (*row)->GetText("title_id")}};
    if (!(*row)->IsNull("display_name")) profile["DisplayName"] = (*row)->GetText("display_name");
    if (Flag(constraints, "ShowContactEmailAddresses")) {
        auto contact =
            db_.QueryFirst("SELECT email, verification_status FROM contact_emails WHERE playfab_id = ?", playFabId);
        if (!contact) return Error(contact.error());
        // A requested section is sent as an empty list when there is nothing to show, so the
        // client can tell it from one it did not ask for.
        json list = json::array();
        if (contact->has_value())
            list.push_back({{"EmailAddress", (*contact)->GetText("email")},
                            {"Name", "email_address"},
                            {"VerificationStatus", (*contact)->GetText("verification_status")}});
        profile["ContactEmailAddresses"] = std::move(list);
    }
    if (Flag(constraints, "ShowLocations")) {
        json list = json::array();
        // The location comes from the settings and is the same for each player; without a country
        // code the list stays empty, even if a continent is set.
        if (!settings_.countryCode.empty())
            list.push_back({{"ContinentCode", settings_.continentCode}, {"CountryCode", settings_.countryCode}});
        profile["Locations"] = std::move(list);
    }
    // These are the variants given to SetTreatmentAssignment, also the same for each player.
    if (Flag(constraints, "ShowExperimentVariants")) profile["ExperimentVariants"] = variants_;
    return profile;
}

DevBackendReply DevBackend::GetPlayerProfile(const nlohmann::json& body, const Caller& caller) {
    const std::string playFabId = Text(body, "PlayFabId").value_or(caller.playFabId);
    // Constraints of a wrong type do no harm here: Field finds nothing in a value that is not an
    // object, so each flag reads as false.
    const json* constraints = Field(body, "ProfileConstraints");
    auto profile = PlayerProfile(playFabId, constraints ? *constraints : json::object());
    if (!profile) return DatabaseFailure(profile.error());
    if (profile->is_null()) return Fail(kAccountNotFound, "User not found");
    return Success(json{{"PlayerProfile", std::move(*profile)}});
}

// Sets the contact address, which is kept apart from the sign-in email and need not be unique.
// Replacing the row also resets the status, so sending an address that was already confirmed puts
// it back to Pending.
DevBackendReply DevBackend::AddOrUpdateContactEmail(const nlohmann::json& body, const Caller& caller) {
    auto email = Text(body, "EmailAddress");
    if (!email) return MissingField("EmailAddress");
    if (!LooksLikeEmail(*email)) return Fail(kInvalidEmailAddress, "Invalid email address");
    // No mail goes out from here, so the address stays where a verification mail would leave it.
    if (auto put = db_.Execute(
            "INSERT OR REPLACE INTO contact_emails (playfab_id, email, verification_status) VALUES (?, ?, 'Pending')",
            caller.playFabId, *email);
        !put)
        return DatabaseFailure(put.error());
    return Success();
}

// Returns the entries together with the account's data version, which counts changes to the data
// as a whole. A JSON null means that there is no such account; an account without entries gives an
// empty Data object.
Result<nlohmann::json> DevBackend::UserData(const std::string& playFabId, const nlohmann::json* keys) {
    auto version = db_.QueryFirst("SELECT data_version FROM accounts WHERE playfab_id = ?", playFabId);
    if (!version) return Error(version.error());
    if (!version->has_value()) return json();
    auto rows =
        db_.Query("SELECT data_key, value, permission, last_updated FROM user_data WHERE playfab_id = ?", playFabId);
    if (!rows) return Error(rows.error());
    const std::vector<std::string> wanted = Strings(keys);
    json data = json::object();
    for (const SqlRow& row : *rows) {
        const std::string key = row.GetText("data_key");
        // An empty filter lets each entry through. A wanted key that is not stored is simply
        // missing from the result, with no error.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), key) == wanted.end()) continue;
        data[key] = {{"Value", row.GetText("value")},
                     {"LastUpdated", IsoTime(row.GetInt64("last_updated"))},
                     {"Permission", row.GetText("permission")}};
    }
    return json{{"Data", std::move(data)}, {"DataVersion", (*version)->GetInt64(0)}};
}

DevBackendReply DevBackend::GetUserData(const nlohmann::json& body, const Caller& caller) {
    const std::string playFabId = Text(body, "PlayFabId").value_or(caller.playFabId);
    // Keys may be absent; UserData then returns each entry of the player.
    auto data = UserData(playFabId, Field(body, "Keys"));
    if (!data) return DatabaseFailure(data.error());
    if (data->is_null()) return Fail(kAccountNotFound, "User not found");
    return Success(std::move(*data));
}

// Writes and removes entries of the caller's own data. The whole request is checked before the
// transaction starts, so one bad value means that nothing is changed.
DevBackendReply DevBackend::UpdateUserData(const nlohmann::json& body, const Caller& caller) {
    const json* data = Field(body, "Data");
    const json* remove = Field(body, "KeysToRemove");
    if (data && !data->is_object())
        return Fail(kInvalidParams, "Invalid input parameters", Details("Data", "Data must be an object of texts."));
    if (remove && !remove->is_array())
        return Fail(kInvalidParams, "Invalid input parameters",
                    Details("KeysToRemove", "KeysToRemove must be a list of keys."));
    std::vector<std::pair<std::string, std::string>> updates;
    // Starts with KeysToRemove; keys whose value in Data is null are added below, so both ways of
    // removing a key end in the same loop.
    std::vector<std::string> removals = Strings(remove);
    if (data) {
        for (auto it = data->begin(); it != data->end(); ++it) {
            if (it.key().empty())
                return Fail(kInvalidParams, "Invalid input parameters", Details("Data", "Empty key."));
            // A JSON null removes the key; the text "null" is stored like any other text.
            if (it->is_null())
                removals.push_back(it.key());
            else if (it->is_string())
                updates.emplace_back(it.key(), it->get<std::string>());
            else
                return Fail(kInvalidParams, "Invalid input parameters",
                            Details("Data", fmt::format("The value of '{}' must be a text.", it.key())));
        }
    }
    // One permission applies to each key written by this call. An omitted permission makes a key
    // Private even if it was Public before, because the row is replaced as a whole.
    std::string permission = Text(body, "Permission").value_or("Private");
    // Only the exact text "Public" is kept; any other value, "public" included, is stored as
    // Private.
    if (permission != "Public") permission = "Private";

    SqliteDatabase::Transaction transaction(db_);
    if (!transaction.ok()) return DatabaseFailure(transaction.status().error());
    auto current = db_.QueryFirst("SELECT data_version FROM accounts WHERE playfab_id = ?", caller.playFabId);
    if (!current) return DatabaseFailure(current.error());
    if (!current->has_value()) return Fail(kAccountNotFound, "User not found");
    std::int64_t version = (*current)->GetInt64(0);
    // A call with nothing to do reports the current version without raising it, so a client
    // comparing versions sees no change.
    if (updates.empty() && removals.empty()) return Success(json{{"DataVersion", version}});

    // One step for the whole call, however many keys it touches: from version 4, writing three
    // keys stores 5 in each row and in the account. A call that only removes keys raises it too,
    // even if none of them was stored.
    ++version;
    const std::int64_t now = NowMilliseconds();
    for (const auto& [key, value] : updates) {
        if (auto put = db_.Execute("INSERT OR REPLACE INTO user_data (playfab_id, data_key, value, permission, "
                                   "last_updated, data_version) VALUES (?, ?, ?, ?, ?, ?)",
                                   caller.playFabId, key, value, permission, now, version);
            !put)
            return DatabaseFailure(put.error());
    }
    // Removals run after the writes, so a key that is both in Data and in KeysToRemove ends up
    // removed.
    for (const std::string& key : removals) {
        if (auto removed =
                db_.Execute("DELETE FROM user_data WHERE playfab_id = ? AND data_key = ?", caller.playFabId, key);
            !removed)
            return DatabaseFailure(removed.error());
    }
    // Committed together with the entries, so the version the client is told matches the stored
    // data.
    if (auto set = db_.Execute("UPDATE accounts SET data_version = ? WHERE playfab_id = ?", version, caller.playFabId);
        !set)
        return DatabaseFailure(set.error());
    if (auto committed = transaction.Commit(); !committed) return DatabaseFailure(committed.error());
    return Success(json{{"DataVersion", version}});
}

// Title data belongs to no player, so there is no account to look up; with nothing stored the
// result is an empty object. Each value is a text, in the form LoadTitleData stored it.
Result<nlohmann::json> DevBackend::TitleData(const nlohmann::json* keys) {
    auto rows = db_.Query("SELECT data_key, value FROM title_data");
    if (!rows) return Error(rows.error());
    const std::vector<std::string> wanted = Strings(keys);
    json data = json::object();
    for (const SqlRow& row : *rows) {
        const std::string key = row.GetText(0);
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), key) == wanted.end()) continue;
        data[key] = row.GetText(1);
    }
    return data;
}

DevBackendReply DevBackend::GetTitleData(const nlohmann::json& body, const Caller&) {
    // Without Keys the whole title data is returned; unknown keys are left out.
    auto data = TitleData(Field(body, "Keys"));
    if (!data) return DatabaseFailure(data.error());
    return Success(json{{"Data", std::move(*data)}});
}

// Returns the items of the named catalog, or of the primary one when no version is given. A
// version that does not exist gives an empty list, not an error.
DevBackendReply DevBackend::GetCatalogItems(const nlohmann::json& body, const Caller&) {
    auto version = Text(body, "CatalogVersion");
    auto row = version ? db_.QueryFirst("SELECT version, items FROM catalogs WHERE version = ?", *version)
                       : db_.QueryFirst("SELECT version, items FROM catalogs WHERE is_primary = 1");
    if (!row) return DatabaseFailure(row.error());
    json catalog = json::array();
    if (row->has_value()) {
        auto items = JsonText::Parse((*row)->GetText("items"));
        // LoadCatalog writes this text from a JSON array, so a parse failure means that the stored
        // row is damaged; it is reported as a database failure.
        if (!items) return DatabaseFailure("a stored catalog is not valid JSON");
        const std::string catalogVersion = (*row)->GetText("version");
        for (json& item : *items) {
            // An item that names its own CatalogVersion keeps it. The others get the version of
            // the row, which tells a client that asked for the primary catalog which one it
            // received.
            if (item.is_object() && !item.contains("CatalogVersion")) item["CatalogVersion"] = catalogVersion;
            catalog.push_back(std::move(item));
        }
    }
    return Success(json{{"Catalog", std::move(catalog)}});
}

// Neither the body nor the player is looked at: the assignment is whatever SetTreatmentAssignment
// was given last.
DevBackendReply DevBackend::GetTreatmentAssignment(const nlohmann::json&, const Caller&) {
    return Success(json{{"TreatmentAssignment", {{"Variants", variants_}, {"Variables", variables_}}}});
}

// Deletes only the accounts row itself; sessions, tokens, links, data, contact address and tags go
// through the schema's cascades, so a new table with player rows needs one too.
DevBackendReply DevBackend::DeletePlayer(const nlohmann::json& body, const Caller&) {
    auto playFabId = Text(body, "PlayFabId");
    if (!playFabId) return MissingField("PlayFabId");
    if (auto removed = db_.Execute("DELETE FROM accounts WHERE playfab_id = ?", *playFabId); !removed)
        return DatabaseFailure(removed.error());
    // No row changed means that the id was unknown, so deleting the same player twice gives not
    // found the second time.
    if (db_.Changes() == 0) return Fail(kAccountNotFound, "User not found");
    Debug::LogFormat("DevBackend: deleted player {}", *playFabId);
    return Success();
}

// Tags are kept per player, each at most once; adding one already held (or removing one not held) succeeds
// without change, as the hosted service does.
DevBackendReply DevBackend::AddPlayerTag(const nlohmann::json& body, const Caller&) {
    auto playFabId = Text(body, "PlayFabId");
    if (!playFabId) return MissingField("PlayFabId");
    auto tag = Text(body, "TagName");
    if (!tag || tag->empty()) return MissingField("TagName");
    // Asked first so that an unknown player is answered with not found; OR IGNORE below skips
    // duplicates but does not cover a broken foreign key, which would appear as a database error.
    auto account = db_.QueryFirst("SELECT playfab_id FROM accounts WHERE playfab_id = ?", *playFabId);
    if (!account) return DatabaseFailure(account.error());
    if (!account->has_value()) return Fail(kAccountNotFound, "User not found");
    // Player and tag together are the primary key, so a second insert of the same pair is skipped
    // without an error. Tags are compared exactly, so two spellings that differ in case are two
    // tags.
    if (auto added = db_.Execute("INSERT OR IGNORE INTO player_tags (playfab_id, tag) VALUES (?, ?)", *playFabId, *tag);
        !added)
        return DatabaseFailure(added.error());
    Debug::LogFormat("DevBackend: tagged player {}", *playFabId);
    return Success();
}

DevBackendReply DevBackend::RemovePlayerTag(const nlohmann::json& body, const Caller&) {
    auto playFabId = Text(body, "PlayFabId");
    if (!playFabId) return MissingField("PlayFabId");
    auto tag = Text(body, "TagName");
    if (!tag || tag->empty()) return MissingField("TagName");
    auto account = db_.QueryFirst("SELECT playfab_id FROM accounts WHERE playfab_id = ?", *playFabId);
    if (!account) return DatabaseFailure(account.error());
    // Only an unknown player is an error here.
    if (!account->has_value()) return Fail(kAccountNotFound, "User not found");
    // The number of deleted rows is deliberately left unchecked, unlike in Unlink, because
    // removing a tag that is not held counts as success.
    if (auto removed = db_.Execute("DELETE FROM player_tags WHERE playfab_id = ? AND tag = ?", *playFabId, *tag);
        !removed)
        return DatabaseFailure(removed.error());
    Debug::LogFormat("DevBackend: removed a tag of player {}", *playFabId);
    return Success();
}

// Does not look the player up, so an unknown id gives an empty list where the two calls above
// answer not found. The order by tag keeps the list the same from call to call.
DevBackendReply DevBackend::GetPlayerTags(const nlohmann::json& body, const Caller&) {
    auto playFabId = Text(body, "PlayFabId");
    if (!playFabId) return MissingField("PlayFabId");
    auto rows = db_.Query("SELECT tag FROM player_tags WHERE playfab_id = ? ORDER BY tag", *playFabId);
    if (!rows) return DatabaseFailure(rows.error());
    json tags = json::array();
    for (const auto& row : *rows) tags.push_back(row.GetText("tag"));
    return Success(json{{"PlayFabId", *playFabId}, {"Tags", std::move(tags)}});
}

// Stands in for the link of the verification mail the hosted service would send: every account whose
// contact address is this one (compared without case) has it confirmed.
DevBackendReply DevBackend::ConfirmContactEmail(const nlohmann::json& body, const Caller&) {
    auto email = Text(body, "EmailAddress");
    if (!email) return MissingField("EmailAddress");
    // The collation is named in the query because the email column of contact_emails, unlike the
    // one in accounts, is declared without NOCASE. Several accounts can share the address, so more
    // than one row may change.
    if (auto confirmed = db_.Execute(
            "UPDATE contact_emails SET verification_status = 'Confirmed' WHERE email = ? COLLATE NOCASE", *email);
        !confirmed)
        return DatabaseFailure(confirmed.error());
    // Rows that match but were confirmed earlier are counted as well, so confirming twice
    // succeeds; zero means that no account has the address.
    if (db_.Changes() == 0) return Fail(kAccountNotFound, "No account has this contact address");
    Debug::LogFormat("DevBackend: confirmed the contact address of {} account(s)", db_.Changes());
    return Success();
}

}  // namespace engine
