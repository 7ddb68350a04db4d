#pragma once
// AwardDateList: one unlocked award of a child, in unlock order within the profile's `AwardDateLists`.
// `date` is a readable local date and time of the unlock; only the award screen shows it. JSON form and
// reading rules: backend/RecordJson.h.
#include <optional>
#include <string>
#include <string_view>

#include "backend/RecordJson.h"

class AwardDateList {
public:
    AwardDateList() = default;

    std::optional<std::string> date;
    int awardIndex = 0;
    // Name of the award picture.
    std::optional<std::string> awardSpriteName;

    static OrderedJson ToJsonValue(const AwardDateList& record);
    static std::string ToJson(const AwardDateList& record);
    // JSON null gives none; malformed text gives the error.
    static engine::Result<std::optional<AwardDateList>> FromJson(std::string_view text);
    static void Read(RecordJson::Reader& reader, AwardDateList& record);
};
