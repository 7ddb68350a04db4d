#pragma once
// The game backend's account records: logins, registration, linked ids, account info, player profiles,
// and the one Admin call. Plain values, named after the backend's fields in lowerCamel; see
// GameBackendClient.h for the calls.
//
// - The title id is not part of any request: the client adds it from BackendSettings where the backend
//   wants it.
// - Passwords live in requests only as long as the call is being made; nothing logs a request.
// - Times (created, lastLogin, tokenExpiration) are the backend's ISO 8601 texts, unparsed.
// - An optional request field left empty is not sent.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/BackendDataRecords.h"

namespace engine {

// ---- player profiles ----

// Which parts of a profile to return. The backend wants every flag in each request, so all of them go
// out, the ones left unset as false; the app reads only the first four.
struct PlayerProfileViewConstraints {
    bool showDisplayName = false;
    bool showContactEmailAddresses = false;
    bool showLocations = false;
    bool showExperimentVariants = false;
    bool showAvatarUrl = false;
    bool showBannedUntil = false;
    bool showCampaignAttributions = false;
    bool showCreated = false;
    bool showLastLogin = false;
    bool showLinkedAccounts = false;
    bool showMemberships = false;
    bool showOrigination = false;
    bool showPushNotificationRegistrations = false;
    bool showStatistics = false;
    bool showTags = false;
    bool showTotalValueToDateInUsd = false;
    bool showValuesToDate = false;
};

struct ContactEmailInfoModel {
    std::string emailAddress{};
    std::string name{};                // "email_address"
    std::string verificationStatus{};  // "Unverified", "Pending" or "Confirmed"
};

struct LocationModel {
    std::string continentCode{};
    std::string countryCode{};
    std::optional<std::string> city{};
};

struct PlayerProfileModel {
    std::string playerId{};
    std::string titleId{};
    std::optional<std::string> displayName{};
    // Filled only when the constraints asked for them.
    std::vector<ContactEmailInfoModel> contactEmailAddresses{};
    std::vector<LocationModel> locations{};
    std::vector<std::string> experimentVariants{};
};

struct GetPlayerProfileRequest {
    std::string playFabId{};
    PlayerProfileViewConstraints profileConstraints{};
};

struct GetPlayerProfileResult {
    PlayerProfileModel playerProfile{};
};

// ---- account info ----

struct UserPrivateAccountInfo {
    std::optional<std::string> email{};
};

struct UserTitleInfo {
    std::optional<std::string> displayName{};
    std::string created{};
    std::optional<std::string> lastLogin{};
};

struct UserAccountInfo {
    std::string playFabId{};
    std::string created{};
    std::optional<std::string> username{};
    UserPrivateAccountInfo privateInfo{};
    UserTitleInfo titleInfo{};
};

// At most one of the three; none asks about the logged-in player.
struct GetAccountInfoRequest {
    std::optional<std::string> playFabId{};
    std::optional<std::string> email{};
    std::optional<std::string> username{};
};

struct GetAccountInfoResult {
    UserAccountInfo accountInfo{};
};

// ---- logins ----

// What a login may fetch along with the session. Every flag goes out, the ones left unset as false (the
// backend wants them all); the app asks only for the first four kinds.
struct GetPlayerCombinedInfoRequestParams {
    bool getUserAccountInfo = false;
    bool getUserData = false;
    std::vector<std::string> userDataKeys{};
    bool getTitleData = false;
    std::vector<std::string> titleDataKeys{};
    bool getPlayerProfile = false;
    std::optional<PlayerProfileViewConstraints> profileConstraints{};
    bool getCharacterInventories = false;
    bool getCharacterList = false;
    bool getPlayerStatistics = false;
    bool getUserInventory = false;
    bool getUserReadOnlyData = false;
    bool getUserVirtualCurrency = false;
};

struct GetPlayerCombinedInfoResultPayload {
    std::optional<UserAccountInfo> accountInfo{};
    std::map<std::string, UserDataRecord> userData{};
    std::uint32_t userDataVersion = 0;
    std::map<std::string, std::string> titleData{};
    std::optional<PlayerProfileModel> playerProfile{};
};

struct EntityTokenResponse {
    std::string entityToken{};
    std::string tokenExpiration{};
    EntityKey entity{};
};

struct LoginResult {
    std::string playFabId{};
    std::string sessionTicket{};
    bool newlyCreated = false;
    std::optional<std::string> lastLoginTime{};
    EntityTokenResponse entityToken{};
    std::optional<GetPlayerCombinedInfoResultPayload> infoResultPayload{};
};

struct LoginWithCustomIDRequest {
    std::string customId{};
    bool createAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters{};
};

struct LoginWithAndroidDeviceIDRequest {
    std::string androidDeviceId{};
    std::optional<std::string> os{};
    std::optional<std::string> androidDevice{};
    bool createAccount = false;
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters{};
};

struct LoginWithEmailAddressRequest {
    std::string email{};
    std::string password{};
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters{};
};

struct RegisterPlayFabUserRequest {
    std::string email{};
    std::string password{};
    std::optional<std::string> username{};
    std::optional<std::string> displayName{};
    std::optional<bool> requireBothUsernameAndEmail{};
};

struct RegisterPlayFabUserResult {
    std::string playFabId{};
    std::string sessionTicket{};
    std::optional<std::string> username{};
    EntityTokenResponse entityToken{};
};

// ---- linked ids and account changes ----

// The reply of calls whose data is {}.
struct EmptyResult {};

struct LinkCustomIDRequest {
    std::string customId{};
    bool forceLink = false;
};
using LinkCustomIDResult = EmptyResult;

struct UnlinkCustomIDRequest {
    std::string customId{};
};
using UnlinkCustomIDResult = EmptyResult;

struct LinkAndroidDeviceIDRequest {
    std::string androidDeviceId{};
    bool forceLink = false;
};
using LinkAndroidDeviceIDResult = EmptyResult;

struct UnlinkAndroidDeviceIDRequest {
    std::string androidDeviceId{};
};
using UnlinkAndroidDeviceIDResult = EmptyResult;

struct AddUsernamePasswordRequest {
    std::string username{};
    std::string email{};
    std::string password{};
};

struct AddUsernamePasswordResult {
    std::string username{};
};

struct SendAccountRecoveryEmailRequest {
    std::string email{};
    std::optional<std::string> emailTemplateId{};
};
using SendAccountRecoveryEmailResult = EmptyResult;

struct AddOrUpdateContactEmailRequest {
    std::string emailAddress{};
};
using AddOrUpdateContactEmailResult = EmptyResult;

// ---- Admin ----

struct DeletePlayerRequest {
    std::string playFabId{};
};
using DeletePlayerResult = EmptyResult;

// A player tag is a short label the title attaches to a player (tester groups, segments).
struct AddPlayerTagRequest {
    std::string playFabId{};
    std::string tagName{};
};
using AddPlayerTagResult = EmptyResult;

struct RemovePlayerTagRequest {
    std::string playFabId{};
    std::string tagName{};
};
using RemovePlayerTagResult = EmptyResult;

}  // namespace engine
