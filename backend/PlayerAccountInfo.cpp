/*
 * Turns the account record into JSON text and back, for the device file, the pending upload and
 * the server entry. ToJsonValue and Read must pair the same member names with the same fields,
 * since text written by one is later loaded through the other.
 */
#include "backend/PlayerAccountInfo.h"

OrderedJson PlayerAccountInfo::ToJsonValue(const PlayerAccountInfo& record) {
    OrderedJson out = OrderedJson::object();
    out["email"] = RecordJson::ToValue(record.email);
    out["currentPlayerProfileIndex"] = record.currentPlayerProfileIndex;
    out["appVerison"] = RecordJson::ToValue(record.appVerison);
    out["totalNumberOfContentPlayed"] = record.totalNumberOfContentPlayed;
    out["hasReviewedUserReviewpopUp"] = record.hasReviewedUserReviewpopUp;
    out["setDontShowAgainUserReviewPopUp"] = record.setDontShowAgainUserReviewPopUp;
    return out;
}

std::string PlayerAccountInfo::ToJson(const PlayerAccountInfo& record) {
    return RecordJson::Write(ToJsonValue(record));
}

// PlayerDataManager may write its file while it holds no record; the text null then reads back as
// a null pointer, not as a record of defaults.
std::string PlayerAccountInfo::ToJson(const std::shared_ptr<PlayerAccountInfo>& record) {
    return record ? ToJson(*record) : std::string("null");
}

engine::Result<std::shared_ptr<PlayerAccountInfo>> PlayerAccountInfo::FromJson(std::string_view text) {
    auto read = RecordJson::ReadRecord<PlayerAccountInfo>(text, "PlayerAccountInfo");
    if (!read) return engine::Error(read.error());
    // The result is checked before it is unwrapped: the first star opens the result, the second
    // the optional record inside.
    if (!*read) return std::shared_ptr<PlayerAccountInfo>();
    return std::make_shared<PlayerAccountInfo>(std::move(**read));
}

void PlayerAccountInfo::Read(RecordJson::Reader& reader, PlayerAccountInfo& record) {
    reader.Member("email", record.email);
    reader.Member("currentPlayerProfileIndex", record.currentPlayerProfileIndex);
    reader.Member("appVerison", record.appVerison);
    reader.Member("totalNumberOfContentPlayed", record.totalNumberOfContentPlayed);
    reader.Member("hasReviewedUserReviewpopUp", record.hasReviewedUserReviewpopUp);
    reader.Member("setDontShowAgainUserReviewPopUp", record.setDontShowAgainUserReviewPopUp);
}
