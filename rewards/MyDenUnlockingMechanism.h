#pragma once
// MyDenUnlockingMechanism: one den reward rule: finish targetCount matching titles (by container, content
// id or content type, as targetType says) and the toy or background rewardId is granted.
//
// - Read from a JSON object by field name; a field absent from the object keeps its starting value (the
//   six sizes start at -1, "not set"). A field of the wrong JSON type makes the whole text unreadable.
// - TargetType() and RewardType() parse the texts: a value name matched exactly (case-sensitive) or a
//   decimal number of a value; anything else is value 0 (unknown / Unknown), which makes the rule inert.
// - ListFromJson reads the "den_unlock_data" text: a JSON array of rule objects, or the error.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/store/Result.h"
#include "rewards/DenRewardType.h"
#include "rewards/UnlockTargetType.h"

class MyDenUnlockingMechanism {
public:
    std::string targetType;
    std::int32_t targetCount = 0;
    std::vector<std::string> targetValue;
    std::string rewardType;
    std::int32_t rewardId = 0;
    std::string description;
    std::string name;
    std::int32_t bannerIconSizeX = -1;
    std::int32_t bannerIconSizeY = -1;
    bool preserveAspect = false;
    std::int32_t scrollSizeX = -1;
    std::int32_t scrollSizeY = -1;
    std::int32_t trainPlacementSizeX = -1;
    std::int32_t trainPlacementSizeY = -1;

    UnlockTargetType TargetType() const;
    DenRewardType RewardType() const;
    std::pair<float, float> GetScrollIconSize() const;
    std::pair<float, float> GetTrainPlacementSize() const;

    static engine::Result<MyDenUnlockingMechanism> FromJsonValue(const nlohmann::json& object);
    static engine::Result<std::vector<MyDenUnlockingMechanism>> ListFromJson(std::string_view text);
};
