#pragma once
// CollectedRewards: the den toys and backgrounds a child owns, as indices. Any of the three lists may be
// absent (a stored JSON null); the profile's reward operations treat an absent list as empty or do
// nothing, as PlayerProfile.h says. JSON form and reading rules: backend/RecordJson.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/RecordJson.h"

class CollectedRewards {
public:
    // All three lists exist and are empty.
    CollectedRewards();

    std::optional<std::vector<int>> toys;
    std::optional<std::vector<int>> backgrounds;
    // Owned toys the child has given away on the den train.
    std::optional<std::vector<int>> donatedToys;

    static OrderedJson ToJsonValue(const CollectedRewards& record);
    static std::string ToJson(const CollectedRewards& record);
    // JSON null gives none; malformed text gives the error.
    static engine::Result<std::optional<CollectedRewards>> FromJson(std::string_view text);
    static void Read(RecordJson::Reader& reader, CollectedRewards& record);
};
