/*
 * Converts the three index lists between the record and its JSON text through RecordJson.
 */
#include "backend/CollectedRewards.h"

// A default optional is disengaged and stands for a stored null, so each list is given an empty
// vector explicitly.
CollectedRewards::CollectedRewards()
    : toys(std::vector<int>()), backgrounds(std::vector<int>()), donatedToys(std::vector<int>()) {}

OrderedJson CollectedRewards::ToJsonValue(const CollectedRewards& record) {
    OrderedJson out = OrderedJson::object();
    out["toys"] = RecordJson::ToValue(record.toys);
    out["backgrounds"] = RecordJson::ToValue(record.backgrounds);
    out["donatedToys"] = RecordJson::ToValue(record.donatedToys);
    return out;
}

std::string CollectedRewards::ToJson(const CollectedRewards& record) { return RecordJson::Write(ToJsonValue(record)); }

engine::Result<std::optional<CollectedRewards>> CollectedRewards::FromJson(std::string_view text) {
    return RecordJson::ReadRecord<CollectedRewards>(text, "CollectedRewards");
}

void CollectedRewards::Read(RecordJson::Reader& reader, CollectedRewards& record) {
    // These names must equal the keys in ToJsonValue, or written lists would not read back.
    reader.Member("toys", record.toys);
    reader.Member("backgrounds", record.backgrounds);
    reader.Member("donatedToys", record.donatedToys);
}
