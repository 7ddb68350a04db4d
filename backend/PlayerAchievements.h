#pragma once
// PlayerAchievements: a child's counters of finished content (one object, despite the profile member's
// name `playerAchievementsList`). Plain data: callers change the counters in place and save the profile
// through the account store. JSON form and reading rules: backend/RecordJson.h.
#include <optional>
#include <string>
#include <string_view>

#include "backend/RecordJson.h"

class PlayerAchievements {
public:
    PlayerAchievements() = default;

    // Finished titles per content type, each raised by one when a title of that type ends.
    int Audio = 0;
    int Video = 0;
    int Picture = 0;
    int Games = 0;
    int Interactive = 0;
    // Read by the avatar unlock rules; stored as they come.
    int Avatars = 0;
    int Toys = 0;
    int Backgrounds = 0;
    int Award = 0;

    // Finished titles of all five content types; the avatar, toy, background and award counters are
    // not content.
    int ContentWatched() const { return Audio + Video + Picture + Games + Interactive; }

    static OrderedJson ToJsonValue(const PlayerAchievements& record);
    static std::string ToJson(const PlayerAchievements& record);
    // JSON null gives none; malformed text gives the error.
    static engine::Result<std::optional<PlayerAchievements>> FromJson(std::string_view text);
    static void Read(RecordJson::Reader& reader, PlayerAchievements& record);
};
