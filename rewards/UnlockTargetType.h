#pragma once
// UnlockTargetType: what a den reward rule counts. The value names are the texts rules carry in their
// "targetType" field; the numbers may stand in for them.
#include <cstdint>
#include <string_view>

#include "platform/engine/RefField.h"

enum class UnlockTargetType : std::int32_t {
    unknown = 0,
    finishCategoryItems = 1,  // finished titles of the listed containers
    finishContent = 2,        // finishes of the listed content ids
    finishContentType = 3,    // finished titles of the listed content types
};

template <>
struct engine::EnumNames<UnlockTargetType> {
    static constexpr std::string_view names[] = {"unknown", "finishCategoryItems", "finishContent",
                                                 "finishContentType"};
};
