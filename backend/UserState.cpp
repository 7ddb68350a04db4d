/*
 * Converts the progress record to JSON and back. Writing goes from ToJson through ToJsonValue to
 * the RecordJson writer; reading enters at FromJson, and Read pairs each JSON name with its field.
 * A new dictionary needs an entry in the constructor, in ToJsonValue and in Read.
 */
#include "backend/UserState.h"

// Each optional is given an empty map on purpose: a default-constructed optional would hold no map
// at all, and code that adds entries would have nothing to add to.
UserState::UserState()
    : Audio(std::map<std::string, int>()),
      DeskTopAudio(std::map<std::string, float>()),
      AudioEpisodeIndex(std::map<std::string, int>()),
      Video(std::map<std::string, float>()),
      Books(std::map<std::string, int>()),
      Interactive(std::map<std::string, int>()),
      Games(std::map<std::string, int>()),
      IsCompleted(std::map<std::string, bool>()),
      Halfway(std::map<std::string, bool>()),
      JigsawPuzzle_Level(std::map<std::string, int>()) {}

OrderedJson UserState::ToJsonValue(const UserState& record) {
    // Members keep the order in which they are assigned here, so moving a line changes the written
    // text.
    OrderedJson out = OrderedJson::object();
    out["Audio"] = RecordJson::ToValue(record.Audio);
    out["DeskTopAudio"] = RecordJson::ToValue(record.DeskTopAudio);
    out["AudioEpisodeIndex"] = RecordJson::ToValue(record.AudioEpisodeIndex);
    out["Video"] = RecordJson::ToValue(record.Video);
    out["Books"] = RecordJson::ToValue(record.Books);
    out["Interactive"] = RecordJson::ToValue(record.Interactive);
    out["Games"] = RecordJson::ToValue(record.Games);
    out["IsCompleted"] = RecordJson::ToValue(record.IsCompleted);
    out["Halfway"] = RecordJson::ToValue(record.Halfway);
    out["JigsawPuzzle_Level"] = RecordJson::ToValue(record.JigsawPuzzle_Level);
    return out;
}

std::string UserState::ToJson(const UserState& record) { return RecordJson::Write(ToJsonValue(record)); }

// There are three outcomes to tell apart: an error, a success holding no record, and a success
// holding a record. Test both layers before using the value.
engine::Result<std::optional<UserState>> UserState::FromJson(std::string_view text) {
    return RecordJson::ReadRecord<UserState>(text, "UserState");
}

// These names must match the ones in ToJsonValue letter for letter, or saved progress is not found
// on loading.
void UserState::Read(RecordJson::Reader& reader, UserState& record) {
    reader.Member("Audio", record.Audio);
    reader.Member("DeskTopAudio", record.DeskTopAudio);
    reader.Member("AudioEpisodeIndex", record.AudioEpisodeIndex);
    reader.Member("Video", record.Video);
    reader.Member("Books", record.Books);
    reader.Member("Interactive", record.Interactive);
    reader.Member("Games", record.Games);
    reader.Member("IsCompleted", record.IsCompleted);
    reader.Member("Halfway", record.Halfway);
    reader.Member("JigsawPuzzle_Level", record.JigsawPuzzle_Level);
}
