/*
 * Sends typed backend calls as JSON POSTs and turns each reply into a typed result or a
 * BackendError. A public method builds a body, pairs the caller's callback with a parser through
 * Answer, and hands both to Send, which adds the auth header, tracks the request and sorts the
 * outcome. Logins pass through SendLogin, which stores the credentials in the shared State before
 * the caller hears of success; later Session and Entity calls read them from there. Handlers hold
 * the State weakly, so a reply that arrives after the backend is destroyed reaches no callback.
 */
#include "platform/services/HttpGameBackend.h"

#include <cstdint>
#include <map>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/WebRequest.h"
#include "platform/store/JsonReader.h"
#include "platform/store/JsonText.h"
#include "platform/store/JsonValue.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr const char* kSdkHeader = "ZorlaStories-1.0";

// ---- request bodies ----

void PutOptional(json& body, const char* key, const std::optional<std::string>& value) {
    // An unset value leaves the key out entirely, while a value set to empty text is still sent as
    // "".
    if (value) body[key] = *value;
}

void PutKeys(json& body, const char* key, const std::vector<std::string>& keys) {
    // An empty list is left out rather than sent as [], so the backend cannot tell it from a list
    // that was never given.
    if (!keys.empty()) body[key] = keys;
}

// Every flag, set or not: the backend marks each one required.
json ConstraintsJson(const PlayerProfileViewConstraints& constraints) {
    return json{{"ShowAvatarUrl", constraints.showAvatarUrl},
                {"ShowBannedUntil", constraints.showBannedUntil},
                {"ShowCampaignAttributions", constraints.showCampaignAttributions},
                {"ShowContactEmailAddresses", constraints.showContactEmailAddresses},
                {"ShowCreated", constraints.showCreated},
                {"ShowDisplayName", constraints.showDisplayName},
                {"ShowExperimentVariants", constraints.showExperimentVariants},
                {"ShowLastLogin", constraints.showLastLogin},
                {"ShowLinkedAccounts", constraints.showLinkedAccounts},
                {"ShowLocations", constraints.showLocations},
                {"ShowMemberships", constraints.showMemberships},
                {"ShowOrigination", constraints.showOrigination},
                {"ShowPushNotificationRegistrations", constraints.showPushNotificationRegistrations},
                {"ShowStatistics", constraints.showStatistics},
                {"ShowTags", constraints.showTags},
                {"ShowTotalValueToDateInUsd", constraints.showTotalValueToDateInUsd},
                {"ShowValuesToDate", constraints.showValuesToDate}};
}

// Every Get* flag, set or not, as for the profile constraints.
void PutInfoParameters(json& body, const std::optional<GetPlayerCombinedInfoRequestParams>& parameters) {
    // Without parameters the body gets no InfoRequestParameters key at all, not an empty object.
    if (!parameters) return;
    json info{{"GetCharacterInventories", parameters->getCharacterInventories},
              {"GetCharacterList", parameters->getCharacterList},
              {"GetPlayerProfile", parameters->getPlayerProfile},
              {"GetPlayerStatistics", parameters->getPlayerStatistics},
              {"GetTitleData", parameters->getTitleData},
              {"GetUserAccountInfo", parameters->getUserAccountInfo},
              {"GetUserData", parameters->getUserData},
              {"GetUserInventory", parameters->getUserInventory},
              {"GetUserReadOnlyData", parameters->getUserReadOnlyData},
              {"GetUserVirtualCurrency", parameters->getUserVirtualCurrency}};
    PutKeys(info, "UserDataKeys", parameters->userDataKeys);
    PutKeys(info, "TitleDataKeys", parameters->titleDataKeys);
    // Optional here, whereas GetPlayerProfile sends its constraints on each call.
    if (parameters->profileConstraints) info["ProfileConstraints"] = ConstraintsJson(*parameters->profileConstraints);
    body["InfoRequestParameters"] = std::move(info);
}

json EntityJson(const EntityKey& entity) { return json{{"Id", entity.id}, {"Type", entity.type}}; }

// ---- reply data ----

std::optional<std::string> OptionalString(const JsonValue& object, std::string_view key) {
    // A value of the wrong type counts as absent: null or 5 gives nullopt, while "" gives an
    // optional that holds empty text. Callers can therefore tell a missing name from an empty one.
    const JsonValue value = object.Get(key);
    if (!value.IsString()) return std::nullopt;
    return value.AsString();
}

std::vector<std::string> Strings(const JsonValue& array) {
    std::vector<std::string> strings;
    // Items that are not strings are skipped without an error, so ["a", 3, "b"] gives two entries
    // and "b" moves to index 1. Don't match the result to the source array by position.
    for (const JsonValue& item : array.Items())
        if (item.IsString()) strings.push_back(item.AsString());
    return strings;
}

// Data values are texts; a server that sends another JSON value still gets it kept, as its JSON text.
std::string ValueText(const JsonValue& value) {
    // Strings are handled first because their JSON text would carry quotes and escapes. The text
    // abc stays abc, the number 5 becomes "5", null becomes empty, and an object becomes its
    // serialized form.
    if (value.IsString()) return value.AsString();
    if (value.IsNull()) return {};
    return value.ToText();
}

std::map<std::string, std::string> TextMap(const JsonValue& object) {
    std::map<std::string, std::string> texts;
    // The keys are data chosen by players or the title, not fixed field names, so they are read
    // back with GetExact instead of Get.
    for (const std::string& key : object.Keys()) texts[key] = ValueText(object.GetExact(key));
    return texts;
}

std::map<std::string, UserDataRecord> UserDataMap(const JsonValue& object) {
    std::map<std::string, UserDataRecord> records;
    for (const std::string& key : object.Keys()) {
        const JsonValue record = object.GetExact(key);
        // A record whose Value is null is kept with empty text, so its key, timestamp and
        // permission still reach the caller.
        records[key] = UserDataRecord{ValueText(record.Get("Value")), record.GetString("LastUpdated"),
                                      record.GetString("Permission")};
    }
    return records;
}

std::uint32_t Version(const JsonValue& value) {
    // The range is checked in 64 bits before the cast, because a plain cast would wrap: 4294967297
    // would become 1. Here that value and -1 both give 0, while 4294967295 is still kept. A 0 can
    // therefore mean either a real zero or an unusable number.
    const std::int64_t version = value.AsInt64(0);
    return version < 0 || version > UINT32_MAX ? 0 : static_cast<std::uint32_t>(version);
}

EntityKey ParseEntity(const JsonValue& entity) { return EntityKey{entity.GetString("Id"), entity.GetString("Type")}; }

EntityTokenResponse ParseEntityToken(const JsonValue& token) {
    return EntityTokenResponse{token.GetString("EntityToken"), token.GetString("TokenExpiration"),
                               ParseEntity(token.Get("Entity"))};
}

PlayerProfileModel ParseProfile(const JsonValue& profile) {
    PlayerProfileModel model;
    model.playerId = profile.GetString("PlayerId");
    model.titleId = profile.GetString("TitleId");
    // Optional, so a profile without a display name differs from one whose name is empty. The ids
    // above use plain strings and cannot show that difference.
    model.displayName = OptionalString(profile, "DisplayName");
    for (const JsonValue& email : profile.Get("ContactEmailAddresses").Items())
        model.contactEmailAddresses.push_back(ContactEmailInfoModel{
            email.GetString("EmailAddress"), email.GetString("Name"), email.GetString("VerificationStatus")});
    for (const JsonValue& location : profile.Get("Locations").Items())
        model.locations.push_back(LocationModel{location.GetString("ContinentCode"), location.GetString("CountryCode"),
                                                OptionalString(location, "City")});
    model.experimentVariants = Strings(profile.Get("ExperimentVariants"));
    return model;
}

UserAccountInfo ParseAccountInfo(const JsonValue& account) {
    UserAccountInfo info;
    info.playFabId = account.GetString("PlayFabId");
    info.created = account.GetString("Created");
    info.username = OptionalString(account, "Username");
    info.privateInfo.email = OptionalString(account.Get("PrivateInfo"), "Email");
    const JsonValue title = account.Get("TitleInfo");
    info.titleInfo.displayName = OptionalString(title, "DisplayName");
    info.titleInfo.created = title.GetString("Created");
    info.titleInfo.lastLogin = OptionalString(title, "LastLogin");
    return info;
}

GetPlayerCombinedInfoResultPayload ParsePayload(const JsonValue& payload) {
    GetPlayerCombinedInfoResultPayload result;
    // Parsing only a real object leaves the field at its default when the reply has none;
    // otherwise the caller would get an account record full of blanks. PlayerProfile below follows
    // the same rule.
    if (payload.Get("AccountInfo").IsObject()) result.accountInfo = ParseAccountInfo(payload.Get("AccountInfo"));
    result.userData = UserDataMap(payload.Get("UserData"));
    result.userDataVersion = Version(payload.Get("UserDataVersion"));
    result.titleData = TextMap(payload.Get("TitleData"));
    if (payload.Get("PlayerProfile").IsObject()) result.playerProfile = ParseProfile(payload.Get("PlayerProfile"));
    return result;
}

LoginResult ParseLogin(const JsonValue& data) {
    LoginResult login;
    login.playFabId = data.GetString("PlayFabId");
    login.sessionTicket = data.GetString("SessionTicket");
    login.newlyCreated = data.GetBool("NewlyCreated");
    login.lastLoginTime = OptionalString(data, "LastLoginTime");
    login.entityToken = ParseEntityToken(data.Get("EntityToken"));
    // As within the payload itself, the field stays at its default unless the reply holds an
    // object, which lets a caller see that no combined info came back.
    if (data.Get("InfoResultPayload").IsObject()) login.infoResultPayload = ParsePayload(data.Get("InfoResultPayload"));
    return login;
}

CatalogItem ParseCatalogItem(const JsonValue& item) {
    CatalogItem parsed;
    parsed.itemId = item.GetString("ItemId");
    parsed.itemClass = item.GetString("ItemClass");
    parsed.catalogVersion = item.GetString("CatalogVersion");
    parsed.displayName = item.GetString("DisplayName");
    parsed.description = item.GetString("Description");
    // Custom data may arrive as text or as a JSON object; ValueText gives the caller a string in
    // both cases.
    parsed.customData = ValueText(item.Get("CustomData"));
    parsed.tags = Strings(item.Get("Tags"));
    parsed.itemImageUrl = item.GetString("ItemImageUrl");
    parsed.bundledItems = Strings(item.Get("Bundle").Get("BundledItems"));
    parsed.itemContents = Strings(item.Get("Container").Get("ItemContents"));
    const JsonValue prices = item.Get("VirtualCurrencyPrices");
    // Version serves here only as the range-checked conversion to 32 bits; the numbers are prices
    // by currency code, not versions.
    for (const std::string& currency : prices.Keys())
        parsed.virtualCurrencyPrices[currency] = Version(prices.GetExact(currency));
    return parsed;
}

// Wraps a typed success callback as the data handler Send takes.
template <class Reply, class Parse>
std::function<void(const JsonValue&)> Answer(BackendSuccessCallback<Reply> onSuccess, Parse parse) {
    // The callback is moved into the closure, which outlives the public method and waits with the
    // request. With no callback set, the reply is not parsed either.
    return [onSuccess = std::move(onSuccess), parse](const JsonValue& data) {
        if (onSuccess) onSuccess(parse(data));
    };
}

// For calls whose reply carries nothing the caller needs: the data is ignored and a default Reply
// signals success.
template <class Reply>
std::function<void(const JsonValue&)> AnswerEmpty(BackendSuccessCallback<Reply> onSuccess) {
    return Answer(std::move(onSuccess), [](const JsonValue&) { return Reply{}; });
}

// ---- errors ----

// "HTTP/1.1 503 Service Unavailable" -> "Service Unavailable".
std::string StatusText(const std::string& statusLine) {
    // Everything after the second space is kept, including further spaces, so "HTTP/1.1 404 Not
    // Found" gives "Not Found". A line with fewer than two spaces, such as "HTTP/1.1 404", gives
    // empty text.
    const auto first = statusLine.find(' ');
    if (first == std::string::npos) return {};
    const auto second = statusLine.find(' ', first + 1);
    return second == std::string::npos ? std::string() : statusLine.substr(second + 1);
}

BackendError ErrorFromStatus(long httpCode, std::string httpStatus, const std::string& path) {
    BackendError error;
    error.httpCode = static_cast<int>(httpCode);
    error.httpStatus = std::move(httpStatus);
    // Used when the body holds no backend error, so a name and code are derived from the HTTP
    // status alone. A 503 gives ServiceUnavailable with 1123, the same pair TransportError uses. A
    // 404 falls to the default and becomes UnknownError, but httpCode still says 404.
    switch (httpCode) {
        case 401:
            error.error = "NotAuthenticated";
            error.errorCode = 1074;
            break;
        case 403:
            error.error = "NotAuthorized";
            error.errorCode = 1089;
            break;
        case 500:
            error.error = "InternalServerError";
            error.errorCode = 1110;
            break;
        case 503:
            error.error = "ServiceUnavailable";
            error.errorCode = 1123;
            break;
        default:
            error.error = "UnknownError";
            error.errorCode = BackendError::kUnknownErrorCode;
            break;
    }
    error.errorMessage = fmt::format("{} answered HTTP {} without a backend reply", path, httpCode);
    return error;
}

BackendError ErrorFromReply(const JsonValue& reply, long httpCode, std::string httpStatus) {
    BackendError error;
    // The code and status inside the body win, and the HTTP values only fill in when they are
    // missing. A reply sent as HTTP 200 with "code": 400 is therefore reported as 400.
    error.httpCode = reply.GetInt("code", static_cast<int>(httpCode));
    error.httpStatus = reply.GetString("status", std::move(httpStatus));
    error.error = reply.GetString("error");
    error.errorCode = reply.GetInt("errorCode");
    error.errorMessage = reply.GetString("errorMessage");
    const JsonValue details = reply.Get("errorDetails");
    for (const std::string& field : details.Keys()) {
        const JsonValue messages = details.GetExact(field);
        // A field may hold one message or a list. The lone string "taken" becomes a list with one
        // entry, so callers can loop over the messages in either case.
        error.errorDetails[field] =
            messages.IsString() ? std::vector<std::string>{messages.AsString()} : Strings(messages);
    }
    return error;
}

// Describes a call that got no usable HTTP answer, and also one that was not sent for lack of a
// URL. The name and code match those of an HTTP 503, so callers can treat both as an unavailable
// service; httpCode 0 is what tells them apart.
BackendError TransportError(std::string message) {
    BackendError error;
    error.httpCode = 0;
    error.httpStatus = "ConnectionError";
    error.error = "ServiceUnavailable";
    error.errorCode = 1123;
    error.errorMessage = std::move(message);
    return error;
}

void LogFailure(const std::string& path, const BackendError& error) {
    // The name and codes only: a message may echo what the player typed.
    Debug::LogWarningFormat("HttpGameBackend: {} failed: {} ({}, HTTP {})", path, error.error, error.errorCode,
                            error.httpCode);
}

}  // namespace

// ---- state ----

struct HttpGameBackend::State {
    BackendSettings settings;
    std::string baseUrl;

    // SendLogin fills these four fields together and ForgetAllCredentials empties them together,
    // so they describe the same player. Keep that when adding another credential.
    std::string sessionTicket;
    std::string entityToken;
    EntityKey entity;
    std::string playFabId;
    // Bumped by ForgetAllCredentials, so a login answered afterwards keeps nothing.
    std::uint64_t credentialEpoch = 0;

    // Calls in flight. Destroying the state destroys these requests, which aborts them silently.
    std::map<std::uint64_t, std::shared_ptr<WebRequest>> inFlight;
    // Counts up for the life of the State and is not reset by ForgetAllCredentials, so the id held
    // by an old handler cannot match a newer call.
    std::uint64_t nextCallId = 1;
};

HttpGameBackend::HttpGameBackend(BackendSettings settings) : state_(std::make_shared<State>()) {
    // Trailing slashes are cut because the paths built in Send start with one; a base ending in
    // "//" would otherwise yield three in a row. A base made only of slashes ends up empty and is
    // treated as not configured.
    state_->baseUrl = settings.baseUrl;
    while (!state_->baseUrl.empty() && state_->baseUrl.back() == '/') state_->baseUrl.pop_back();
    // Runs after the trimming, so it also catches a base that was only slashes. With no title id
    // either, baseUrl stays empty and Send refuses the calls that reach its URL check.
    if (state_->baseUrl.empty() && !settings.titleId.empty())
        state_->baseUrl = "https://" + settings.titleId + ".playfabapi.com";
    // Moved last, because the lines above still read settings.
    state_->settings = std::move(settings);
}

HttpGameBackend::~HttpGameBackend() = default;

const std::string& HttpGameBackend::baseUrl() const { return state_->baseUrl; }
const std::string& HttpGameBackend::titleId() const { return state_->settings.titleId; }
// Refers to text inside the State, which changes at the next stored login or ForgetAllCredentials.
// Copy it if the old value is needed afterwards.
const std::string& HttpGameBackend::playFabId() const { return state_->playFabId; }
std::size_t HttpGameBackend::PendingCallCount() const { return state_->inFlight.size(); }

// Tells only that a ticket is held; whether the backend still accepts it shows up when a call is
// made.
bool HttpGameBackend::IsClientLoggedIn() const { return !state_->sessionTicket.empty(); }

// Calls in flight are not cancelled and still answer their callers. Requests already sent carry
// the old ticket in their headers.
void HttpGameBackend::ForgetAllCredentials() {
    state_->sessionTicket.clear();
    state_->entityToken.clear();
    state_->entity = {};
    state_->playFabId.clear();
    ++state_->credentialEpoch;
}

// ---- sending ----

void HttpGameBackend::Refuse(std::string_view path, BackendError error, BackendErrorCallback onError) {
    MainThreadDispatcher::Install();
    // The refusal is posted instead of delivered on the spot, so onError does not run inside the
    // caller's own call. Code that sets up its state just after starting a call behaves the same
    // for a refused one.
    std::weak_ptr<State> weak = state_;
    MainThreadDispatcher::Post(
        [weak, path = std::string(path), error = std::move(error), onError = std::move(onError)] {
            // If the backend is gone by the time this runs, the refusal is dropped without a log
            // line. The lock is not kept: the lines below use only the closure's own copies, so
            // onError may destroy the backend.
            if (!weak.lock()) return;
            LogFailure(path, error);
            if (onError) onError(error);
        });
}

void HttpGameBackend::Send(std::string_view api, std::string_view operation, Auth auth, const json& body,
                           std::function<void(const JsonValue& data)> onData, BackendErrorCallback onError) {
    // "Client" and "GetUserData" give "/Client/GetUserData". The same text completes the URL and
    // names the call in logs and error messages, so it holds no host and no player data.
    const std::string path = fmt::format("/{}/{}", api, operation);
    State& state = *state_;
    // Checked before the URL, so an Admin call lacking both a key and a URL reports the missing
    // key. Only Admin calls are tested for their credential here; a Session or Entity call goes
    // out even when its token is empty.
    if (auth == Auth::Admin && state.settings.secretKey.empty()) {
        BackendError refused{403,
                             "Forbidden",
                             "NotAuthorized",
                             1089,
                             "No secret key is configured for Admin calls; the call was not sent",
                             {}};
        Refuse(path, std::move(refused), std::move(onError));
        return;
    }
    if (state.baseUrl.empty()) {
        Refuse(path, TransportError("No backend URL or title id is configured; the call was not sent"),
               std::move(onError));
        return;
    }

    auto request = WebRequest::PostJson(state.baseUrl + path, JsonText::Write(body));
    request->SetRequestHeader("X-PlayFabSDK", kSdkHeader);
    // The token is read when the call is sent, not when it is answered. A Session call started
    // before a login has been answered carries the earlier ticket, or none.
    switch (auth) {
        case Auth::None: break;
        case Auth::Session: request->SetRequestHeader("X-Authorization", state.sessionTicket); break;
        case Auth::Entity: request->SetRequestHeader("X-EntityToken", state.entityToken); break;
        case Auth::Admin: request->SetRequestHeader("X-SecretKey", state.settings.secretKey); break;
    }
    request->SetTimeout(state.settings.requestTimeoutSeconds);

    const std::uint64_t id = state.nextCallId++;
    // Entered before sending, because the completion handler looks the call up by id and returns
    // without calling anyone if the entry is missing. A request that completes at once must
    // already find it here.
    state.inFlight.emplace(id, request);
    // The closure takes the id and a weak State, not the request. The map stays the owner, so
    // destroying the State can release the requests while their handlers still exist.
    std::weak_ptr<State> weak = state_;
    request->SendWebRequest()->completed.Add(
        [weak, id, path, onData = std::move(onData), onError = std::move(onError)](AsyncOperation&) {
            // Locked for the whole delivery, so a callback that destroys the backend does not pull
            // the State away from under this handler.
            const std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            auto found = state->inFlight.find(id);
            // No entry means the call was already delivered, so a second completion does nothing
            // and each callback runs at most once.
            if (found == state->inFlight.end()) return;
            // The pointer is moved out before the erase, which would otherwise drop the map's
            // reference while the request is still needed below. Erasing ahead of the callbacks
            // means PendingCallCount no longer includes this call when they run, and that they may
            // start new calls without disturbing this lookup.
            const std::shared_ptr<WebRequest> request = std::move(found->second);
            state->inFlight.erase(found);
            // NOTE: the request is in the middle of raising this very event; it is let go in a later
            // drain, never inside its own delivery.
            MainThreadDispatcher::Post([request] {});

            const long httpCode = request->responseCode();
            const WebRequestResult result = request->result();
            // Failures without a usable HTTP answer are sorted out first, and the body is not read
            // for them. A response code of 0 counts as such even when the result says otherwise.
            if (result == WebRequestResult::ConnectionError || result == WebRequestResult::DataProcessingError ||
                httpCode == 0) {
                BackendError error = TransportError(request->error().empty() ? "No reply" : request->error());
                LogFailure(path, error);
                if (onError) onError(error);
                return;
            }

            // A request without a download handler is treated like one with an empty body.
            const std::string text = request->downloadHandler() ? request->downloadHandler()->text() : std::string();
            const Result<JsonValue> reply = JsonReader::Parse(text);
            const bool isObject = reply.ok() && reply->IsObject();
            // Tested before the HTTP result, so the backend's own error wins over a bare status.
            // An HTTP 400 whose body has "error": "InvalidEmailAddress" reports that name instead
            // of UnknownError, and an HTTP 200 with such a body still counts as a failure.
            if (isObject && reply->Get("error").IsString()) {
                BackendError error = ErrorFromReply(*reply, httpCode, StatusText(request->error()));
                LogFailure(path, error);
                if (onError) onError(error);
                return;
            }
            // Catches what has no backend error to quote: an HTTP 502 with an HTML page becomes
            // UnknownError with code 502, and so does an HTTP 200 whose body is not a JSON object,
            // with code 200.
            if (result != WebRequestResult::Success || !isObject) {
                BackendError error = ErrorFromStatus(httpCode, StatusText(request->error()), path);
                // For a successful status the message built by ErrorFromStatus would put the blame
                // on the HTTP code, so it is replaced by one that points at the body.
                if (result == WebRequestResult::Success) error.errorMessage = path + " answered with no backend reply";
                LogFailure(path, error);
                if (onError) onError(error);
                return;
            }
            // Only a successful request with an object body and no "error" text gets here. The
            // envelope is removed, so the parsers see just the "data" part.
            if (onData) onData(reply->Get("data"));
        });
}

void HttpGameBackend::SendLogin(std::string_view operation, const json& body,
                                std::function<void(const JsonValue& data)> onData, BackendErrorCallback onError) {
    std::weak_ptr<State> weak = state_;
    // Taken when the login is sent, so it can be compared with the epoch at the time of the
    // answer.
    const std::uint64_t epoch = state_->credentialEpoch;
    auto keepSession = [weak, epoch, onData = std::move(onData)](const JsonValue& data) {
        const std::shared_ptr<State> state = weak.lock();
        const std::string ticket = data.GetString("SessionTicket");
        // A login sent at epoch 4 and answered after ForgetAllCredentials finds epoch 5 and stores
        // nothing. A reply without a ticket also leaves the earlier credentials alone. Two logins
        // sent in the same epoch both store theirs, so the last one answered wins.
        if (state && state->credentialEpoch == epoch && !ticket.empty()) {
            const EntityTokenResponse token = ParseEntityToken(data.Get("EntityToken"));
            state->sessionTicket = ticket;
            state->entityToken = token.entityToken;
            state->entity = token.entity;
            state->playFabId = data.GetString("PlayFabId");
        }
        // Runs after the credentials are stored, so a success callback can make Session calls
        // right away. It also runs when nothing was stored, so a caller can be told of success
        // while IsClientLoggedIn is false.
        if (onData) onData(data);
    };
    // A login cannot present a ticket yet, hence Auth::None; the body identifies the title and the
    // player instead.
    Send("Client", operation, Auth::None, body, std::move(keepSession), std::move(onError));
}

// ---- logins ----

void HttpGameBackend::LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                        BackendSuccessCallback<LoginResult> onSuccess, BackendErrorCallback onError) {
    // The title id goes into the body because no token accompanies a login.
    json body{{"TitleId", titleId()}, {"CustomId", request.customId}, {"CreateAccount", request.createAccount}};
    PutInfoParameters(body, request.infoRequestParameters);
    SendLogin("LoginWithCustomID", body, Answer(std::move(onSuccess), ParseLogin), std::move(onError));
}

void HttpGameBackend::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                               BackendSuccessCallback<LoginResult> onSuccess,
                                               BackendErrorCallback onError) {
    json body{
        {"TitleId", titleId()}, {"AndroidDeviceId", request.androidDeviceId}, {"CreateAccount", request.createAccount}};
    // Absent device details are left out of the body, not sent as empty text.
    PutOptional(body, "OS", request.os);
    PutOptional(body, "AndroidDevice", request.androidDevice);
    PutInfoParameters(body, request.infoRequestParameters);
    SendLogin("LoginWithAndroidDeviceID", body, Answer(std::move(onSuccess), ParseLogin), std::move(onError));
}

void HttpGameBackend::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                            BackendSuccessCallback<LoginResult> onSuccess,
                                            BackendErrorCallback onError) {
    json body{{"TitleId", titleId()}, {"Email", request.email}, {"Password", request.password}};
    PutInfoParameters(body, request.infoRequestParameters);
    SendLogin("LoginWithEmailAddress", body, Answer(std::move(onSuccess), ParseLogin), std::move(onError));
}

void HttpGameBackend::RegisterPlayFabUser(const RegisterPlayFabUserRequest& request,
                                          BackendSuccessCallback<RegisterPlayFabUserResult> onSuccess,
                                          BackendErrorCallback onError) {
    json body{{"TitleId", titleId()}, {"Email", request.email}, {"Password", request.password}};
    PutOptional(body, "Username", request.username);
    PutOptional(body, "DisplayName", request.displayName);
    // PutOptional takes only strings, so this flag is tested by hand. An explicit false is sent;
    // only an unset flag is left out.
    if (request.requireBothUsernameAndEmail) body["RequireBothUsernameAndEmail"] = *request.requireBothUsernameAndEmail;
    auto parse = [](const JsonValue& data) {
        return RegisterPlayFabUserResult{data.GetString("PlayFabId"), data.GetString("SessionTicket"),
                                         OptionalString(data, "Username"), ParseEntityToken(data.Get("EntityToken"))};
    };
    // Registration takes the login path because its reply also brings a session ticket and entity
    // token. The new player is thus logged in without a second call.
    SendLogin("RegisterPlayFabUser", body, Answer(std::move(onSuccess), parse), std::move(onError));
}

// ---- linked ids and account changes ----

void HttpGameBackend::LinkCustomID(const LinkCustomIDRequest& request,
                                   BackendSuccessCallback<LinkCustomIDResult> onSuccess, BackendErrorCallback onError) {
    // The body names only the id to link; the player it is linked to comes from the session
    // ticket, so a login has to be stored first.
    Send("Client", "LinkCustomID", Auth::Session,
         json{{"CustomId", request.customId}, {"ForceLink", request.forceLink}}, AnswerEmpty(std::move(onSuccess)),
         std::move(onError));
}

void HttpGameBackend::UnlinkCustomID(const UnlinkCustomIDRequest& request,
                                     BackendSuccessCallback<UnlinkCustomIDResult> onSuccess,
                                     BackendErrorCallback onError) {
    // The double braces matter: nlohmann::json reads a list of pairs that start with a string as
    // an object, even with one pair. With single braces this would be sent as the array
    // ["CustomId", ...].
    Send("Client", "UnlinkCustomID", Auth::Session, json{{"CustomId", request.customId}},
         AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

void HttpGameBackend::LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                                          BackendSuccessCallback<LinkAndroidDeviceIDResult> onSuccess,
                                          BackendErrorCallback onError) {
    Send("Client", "LinkAndroidDeviceID", Auth::Session,
         json{{"AndroidDeviceId", request.androidDeviceId}, {"ForceLink", request.forceLink}},
         AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

void HttpGameBackend::UnlinkAndroidDeviceID(const UnlinkAndroidDeviceIDRequest& request,
                                            BackendSuccessCallback<UnlinkAndroidDeviceIDResult> onSuccess,
                                            BackendErrorCallback onError) {
    Send("Client", "UnlinkAndroidDeviceID", Auth::Session, json{{"AndroidDeviceId", request.androidDeviceId}},
         AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

void HttpGameBackend::AddUsernamePassword(const AddUsernamePasswordRequest& request,
                                          BackendSuccessCallback<AddUsernamePasswordResult> onSuccess,
                                          BackendErrorCallback onError) {
    json body{{"Username", request.username}, {"Email", request.email}, {"Password", request.password}};
    // The name handed to the caller is the one in the reply, not an echo of the request.
    auto parse = [](const JsonValue& data) { return AddUsernamePasswordResult{data.GetString("Username")}; };
    Send("Client", "AddUsernamePassword", Auth::Session, body, Answer(std::move(onSuccess), parse), std::move(onError));
}

void HttpGameBackend::SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                               BackendSuccessCallback<SendAccountRecoveryEmailResult> onSuccess,
                                               BackendErrorCallback onError) {
    json body{{"TitleId", titleId()}, {"Email", request.email}};
    PutOptional(body, "EmailTemplateId", request.emailTemplateId);
    // Sent without a ticket, since a player who has lost the password may have no session. The
    // title id therefore has to be in the body, as for logins.
    Send("Client", "SendAccountRecoveryEmail", Auth::None, body, AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

void HttpGameBackend::AddOrUpdateContactEmail(const AddOrUpdateContactEmailRequest& request,
                                              BackendSuccessCallback<AddOrUpdateContactEmailResult> onSuccess,
                                              BackendErrorCallback onError) {
    // The key is "EmailAddress" here, while the login, registration and recovery bodies use
    // "Email".
    Send("Client", "AddOrUpdateContactEmail", Auth::Session, json{{"EmailAddress", request.emailAddress}},
         AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

// ---- account and profile ----

void HttpGameBackend::GetAccountInfo(const GetAccountInfoRequest& request,
                                     BackendSuccessCallback<GetAccountInfoResult> onSuccess,
                                     BackendErrorCallback onError) {
    // Made an object explicitly, because a default json value is null. With none of the optional
    // fields set, the body is then {} and not null.
    json body = json::object();
    PutOptional(body, "PlayFabId", request.playFabId);
    PutOptional(body, "Email", request.email);
    PutOptional(body, "Username", request.username);
    auto parse = [](const JsonValue& data) { return GetAccountInfoResult{ParseAccountInfo(data.Get("AccountInfo"))}; };
    Send("Client", "GetAccountInfo", Auth::Session, body, Answer(std::move(onSuccess), parse), std::move(onError));
}

void HttpGameBackend::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                       BackendSuccessCallback<GetPlayerProfileResult> onSuccess,
                                       BackendErrorCallback onError) {
    // Both parts are sent on each call: unlike GetAccountInfo, this request has no form that
    // leaves the player id out.
    json body{{"PlayFabId", request.playFabId}, {"ProfileConstraints", ConstraintsJson(request.profileConstraints)}};
    auto parse = [](const JsonValue& data) { return GetPlayerProfileResult{ParseProfile(data.Get("PlayerProfile"))}; };
    Send("Client", "GetPlayerProfile", Auth::Session, body, Answer(std::move(onSuccess), parse), std::move(onError));
}

// ---- data ----

void HttpGameBackend::GetUserData(const GetUserDataRequest& request,
                                  BackendSuccessCallback<GetUserDataResult> onSuccess, BackendErrorCallback onError) {
    json body = json::object();
    PutOptional(body, "PlayFabId", request.playFabId);
    // With no keys given, the filter is left out of the body altogether.
    PutKeys(body, "Keys", request.keys);
    auto parse = [](const JsonValue& data) {
        return GetUserDataResult{UserDataMap(data.Get("Data")), Version(data.Get("DataVersion"))};
    };
    Send("Client", "GetUserData", Auth::Session, body, Answer(std::move(onSuccess), parse), std::move(onError));
}

void HttpGameBackend::UpdateUserData(const UpdateUserDataRequest& request,
                                     BackendSuccessCallback<UpdateUserDataResult> onSuccess,
                                     BackendErrorCallback onError) {
    // Starts as an object, so an update that only removes keys sends "Data": {} instead of null.
    json data = json::object();
    for (const auto& [key, value] : request.data) data[key] = value;
    json body{{"Data", std::move(data)}};
    PutKeys(body, "KeysToRemove", request.keysToRemove);
    PutOptional(body, "Permission", request.permission);
    // Gives the caller the data version from the reply, read with the same range check as in
    // GetUserData.
    auto parse = [](const JsonValue& reply) { return UpdateUserDataResult{Version(reply.Get("DataVersion"))}; };
    Send("Client", "UpdateUserData", Auth::Session, body, Answer(std::move(onSuccess), parse), std::move(onError));
}

void HttpGameBackend::GetTitleData(const GetTitleDataRequest& request,
                                   BackendSuccessCallback<GetTitleDataResult> onSuccess, BackendErrorCallback onError) {
    json body = json::object();
    PutKeys(body, "Keys", request.keys);
    // Title data comes back as plain key and text pairs, without the timestamp and permission that
    // user data records carry.
    auto parse = [](const JsonValue& data) { return GetTitleDataResult{TextMap(data.Get("Data"))}; };
    Send("Client", "GetTitleData", Auth::Session, body, Answer(std::move(onSuccess), parse), std::move(onError));
}

void HttpGameBackend::GetCatalogItems(const GetCatalogItemsRequest& request,
                                      BackendSuccessCallback<GetCatalogItemsResult> onSuccess,
                                      BackendErrorCallback onError) {
    json body = json::object();
    PutOptional(body, "CatalogVersion", request.catalogVersion);
    auto parse = [](const JsonValue& data) {
        GetCatalogItemsResult result;
        // Catalog entries that are not objects are skipped, so one bad entry neither fails the
        // call nor adds a blank item.
        for (const JsonValue& item : data.Get("Catalog").Items())
            if (item.IsObject()) result.catalog.push_back(ParseCatalogItem(item));
        return result;
    };
    Send("Client", "GetCatalogItems", Auth::Session, body, Answer(std::move(onSuccess), parse), std::move(onError));
}

// ---- experiments ----

void HttpGameBackend::GetTreatmentAssignment(const GetTreatmentAssignmentRequest& request,
                                             BackendSuccessCallback<GetTreatmentAssignmentResult> onSuccess,
                                             BackendErrorCallback onError) {
    json body = json::object();
    // An unset entity is left out of the body. The call itself is authorized by the entity token,
    // so it depends on a login having stored one.
    if (request.entity) body["Entity"] = EntityJson(*request.entity);
    auto parse = [](const JsonValue& data) {
        const JsonValue assignment = data.Get("TreatmentAssignment");
        GetTreatmentAssignmentResult result;
        result.treatmentAssignment.variants = Strings(assignment.Get("Variants"));
        // Variable values go through ValueText, so a number such as 3 reaches the caller as "3"
        // instead of being lost.
        for (const JsonValue& variable : assignment.Get("Variables").Items())
            result.treatmentAssignment.variables.push_back(
                TreatmentVariable{variable.GetString("Name"), ValueText(variable.Get("Value"))});
        return result;
    };
    Send("Experimentation", "GetTreatmentAssignment", Auth::Entity, body, Answer(std::move(onSuccess), parse),
         std::move(onError));
}

// ---- Admin ----

void HttpGameBackend::DeletePlayer(const DeletePlayerRequest& request,
                                   BackendSuccessCallback<DeletePlayerResult> onSuccess, BackendErrorCallback onError) {
    // Admin calls use the secret key and not the player's session, so they work while nobody is
    // logged in. Without a key, Send refuses them before anything reaches the network.
    Send("Admin", "DeletePlayer", Auth::Admin, json{{"PlayFabId", request.playFabId}},
         AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

void HttpGameBackend::AddPlayerTag(const AddPlayerTagRequest& request,
                                   BackendSuccessCallback<AddPlayerTagResult> onSuccess, BackendErrorCallback onError) {
    // No session ticket goes with an Admin call, so the player to be tagged must be named in the
    // body.
    Send("Admin", "AddPlayerTag", Auth::Admin, json{{"PlayFabId", request.playFabId}, {"TagName", request.tagName}},
         AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

void HttpGameBackend::RemovePlayerTag(const RemovePlayerTagRequest& request,
                                      BackendSuccessCallback<RemovePlayerTagResult> onSuccess,
                                      BackendErrorCallback onError) {
    // The reply data is not examined: any answer that Send accepts as a success gives a default
    // result.
    Send("Admin", "RemovePlayerTag", Auth::Admin, json{{"PlayFabId", request.playFabId}, {"TagName", request.tagName}},
         AnswerEmpty(std::move(onSuccess)), std::move(onError));
}

}  // namespace engine
