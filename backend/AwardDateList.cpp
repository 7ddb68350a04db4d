/*
 * Converts one award record to and from JSON text, with writing going through an ordered object so
 * that members keep the order they are assigned in.
 */
#include "backend/AwardDateList.h"

OrderedJson AwardDateList::ToJsonValue(const AwardDateList& record) {
    OrderedJson out = OrderedJson::object();
    out["date"] = RecordJson::ToValue(record.date);
    out["awardIndex"] = record.awardIndex;
    out["awardSpriteName"] = RecordJson::ToValue(record.awardSpriteName);
    return out;
}

std::string AwardDateList::ToJson(const AwardDateList& record) { return RecordJson::Write(ToJsonValue(record)); }

engine::Result<std::optional<AwardDateList>> AwardDateList::FromJson(std::string_view text) {
    return RecordJson::ReadRecord<AwardDateList>(text, "AwardDateList");
}

// These names must match the ones ToJsonValue writes, or a saved record would not read back.
void AwardDateList::Read(RecordJson::Reader& reader, AwardDateList& record) {
    reader.Member("date", record.date);
    reader.Member("awardIndex", record.awardIndex);
    reader.Member("awardSpriteName", record.awardSpriteName);
}
