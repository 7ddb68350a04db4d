/*
 * Converts a child's counters to JSON and back, with one member for each stored counter.
 * ContentWatched is not written, because it is summed from the counters whenever it is asked for.
 */
#include "backend/PlayerAchievements.h"

OrderedJson PlayerAchievements::ToJsonValue(const PlayerAchievements& record) {
    OrderedJson out = OrderedJson::object();
    out["Audio"] = record.Audio;
    out["Video"] = record.Video;
    out["Picture"] = record.Picture;
    out["Games"] = record.Games;
    out["Interactive"] = record.Interactive;
    out["Avatars"] = record.Avatars;
    out["Toys"] = record.Toys;
    out["Backgrounds"] = record.Backgrounds;
    out["Award"] = record.Award;
    return out;
}

std::string PlayerAchievements::ToJson(const PlayerAchievements& record) {
    return RecordJson::Write(ToJsonValue(record));
}

// The reader's result already has the returned type, so an error, an absent record and a parsed
// one pass through unchanged.
engine::Result<std::optional<PlayerAchievements>> PlayerAchievements::FromJson(std::string_view text) {
    return RecordJson::ReadRecord<PlayerAchievements>(text, "PlayerAchievements");
}

// These names must stay equal to those in ToJsonValue; a counter renamed on one side only would no
// longer be found in saved text.
void PlayerAchievements::Read(RecordJson::Reader& reader, PlayerAchievements& record) {
    reader.Member("Audio", record.Audio);
    reader.Member("Video", record.Video);
    reader.Member("Picture", record.Picture);
    reader.Member("Games", record.Games);
    reader.Member("Interactive", record.Interactive);
    reader.Member("Avatars", record.Avatars);
    reader.Member("Toys", record.Toys);
    reader.Member("Backgrounds", record.Backgrounds);
    reader.Member("Award", record.Award);
}
