#pragma once
// BundleType: the content type of a catalog title. The value names double as text (folder names in the
// app data folder, the "Content Type" of analytics events), so they must not be renamed; the numbers are
// what stored records hold.
#include <cstdint>
#include <string_view>

#include "platform/engine/RefField.h"

enum class BundleType : std::int32_t { Audio = 0, Video = 1, Picture = 2, Games = 3, Interactive = 4 };

template <>
struct engine::EnumNames<BundleType> {
    static constexpr std::string_view names[] = {"Audio", "Video", "Picture", "Games", "Interactive"};
};
