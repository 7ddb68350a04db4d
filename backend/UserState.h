#pragma once
// UserState: a child's progress in every title, as ten dictionaries, each created empty and each possibly
// absent after reading a stored JSON null (test before use). Keys are catalog ids or scene names:
//
//   Audio              audio item id -> last playback position; removed when the item counts as finished
//   DeskTopAudio       carried and stored unchanged; nothing reads or writes entries
//   AudioEpisodeIndex  carried and stored unchanged; nothing reads or writes entries
//   Video              video bundle id -> played fraction of the timeline, 0 to 1
//   Books              picture-book scene name -> current paper (page pair)
//   Interactive        interactive-story scene name -> current global step
//   Games              game scene name -> current global step
//   IsCompleted        bundle or item id -> true: finished at least once (presence is what counts)
//   Halfway            bundle or item id -> true: in progress past its start ("continue")
//   JigsawPuzzle_Level scene name followed by the piece count -> piece count of a solved size
//
// JSON form and reading rules: backend/RecordJson.h (dictionaries are written in key order).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RecordJson.h"

class UserState {
public:
    // Every dictionary exists and is empty.
    UserState();

    std::optional<std::map<std::string, int>> Audio;
    std::optional<std::map<std::string, float>> DeskTopAudio;
    std::optional<std::map<std::string, int>> AudioEpisodeIndex;
    std::optional<std::map<std::string, float>> Video;
    std::optional<std::map<std::string, int>> Books;
    std::optional<std::map<std::string, int>> Interactive;
    std::optional<std::map<std::string, int>> Games;
    std::optional<std::map<std::string, bool>> IsCompleted;
    std::optional<std::map<std::string, bool>> Halfway;
    std::optional<std::map<std::string, int>> JigsawPuzzle_Level;

    static OrderedJson ToJsonValue(const UserState& record);
    static std::string ToJson(const UserState& record);
    // JSON null gives none; malformed text gives the error.
    static engine::Result<std::optional<UserState>> FromJson(std::string_view text);
    static void Read(RecordJson::Reader& reader, UserState& record);
};
