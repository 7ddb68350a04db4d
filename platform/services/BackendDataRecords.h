#pragma once
// The game backend's data records: per-player data, title data, catalog items, experiment assignments.
// Plain values, named after the backend's fields in lowerCamel; see GameBackendClient.h for the calls.
//
// - Data values are texts and stay texts: the text "null" is a value like any other, never "no value".
// - Times (lastUpdated) are the backend's ISO 8601 texts, unparsed.
// - An optional request field left empty is not sent; an empty list of keys means "all keys".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the backend has about an entity (a player account, for now).
struct EntityKey {
    std::string id{};
    std::string type{};  // "title_player_account"
};

// One per-player data value.
struct UserDataRecord {
    std::string value{};
    std::string lastUpdated{};
    std::string permission{};  // "Private" or "Public"
};

struct GetUserDataRequest {
    std::optional<std::string> playFabId{};  // empty: the logged-in player
    std::vector<std::string> keys{};         // empty: all
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord> data{};
    std::uint32_t dataVersion = 0;
};

struct UpdateUserDataRequest {
    std::map<std::string, std::string> data{};
    std::vector<std::string> keysToRemove{};
    std::optional<std::string> permission{};
};

struct UpdateUserDataResult {
    std::uint32_t dataVersion = 0;
};

struct GetTitleDataRequest {
    std::vector<std::string> keys{};  // empty: all
};

struct GetTitleDataResult {
    std::map<std::string, std::string> data{};
};

struct CatalogItem {
    std::string itemId{};
    std::string itemClass{};
    std::string catalogVersion{};
    std::string displayName{};
    std::string description{};
    std::string customData{};  // a text, usually JSON the app parses itself
    std::vector<std::string> tags{};
    std::string itemImageUrl{};
    std::vector<std::string> bundledItems{};  // from Bundle.BundledItems
    std::vector<std::string> itemContents{};  // from Container.ItemContents
    std::map<std::string, std::uint32_t> virtualCurrencyPrices{};
};

struct GetCatalogItemsRequest {
    std::optional<std::string> catalogVersion{};  // empty: the title's primary catalog
};

struct GetCatalogItemsResult {
    std::vector<CatalogItem> catalog{};
};

struct TreatmentVariable {
    std::string name{};
    std::string value{};
};

struct TreatmentAssignment {
    std::vector<std::string> variants{};
    std::vector<TreatmentVariable> variables{};
};

struct GetTreatmentAssignmentRequest {
    std::optional<EntityKey> entity{};  // empty: the logged-in player's entity
};

struct GetTreatmentAssignmentResult {
    TreatmentAssignment treatmentAssignment{};
};

}  // namespace engine
