#pragma once
// DenRewardType: what a den reward rule grants. The value names are the texts rules carry in their
// "rewardType" field and the reward type texts of the collected rewards ("Toy", "Background").
#include <cstdint>
#include <string_view>

#include "platform/engine/RefField.h"

enum class DenRewardType : std::int32_t { Unknown = 0, Toy = 1, Background = 2 };

template <>
struct engine::EnumNames<DenRewardType> {
    static constexpr std::string_view names[] = {"Unknown", "Toy", "Background"};
};
