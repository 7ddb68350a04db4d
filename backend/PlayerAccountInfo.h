#pragma once
// PlayerAccountInfo: the one record of the signed-in account, held by PlayerDataManager (as a shared
// pointer: "none" until a fetch, a reset or a file load provides one). Callers change fields in place and
// save through PlayerDataManager::SetCurrentPlayerAccountInfoData, which stamps `appVerison` (the
// misspelling is the stored member name and stays). JSON form and reading rules: backend/RecordJson.h;
// an absent record is the text null.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RecordJson.h"

class PlayerAccountInfo {
public:
    PlayerAccountInfo() = default;

    // The account e-mail; absent or empty for an anonymous device account. Per-user keys append it.
    std::optional<std::string> email;
    // Mirrors PlayerDataManager::CurrentPlayerProfileIndex.
    int currentPlayerProfileIndex = 0;
    // The installed app version, stamped on every save.
    std::optional<std::string> appVerison;
    // Titles played since the review prompt was last answered.
    int totalNumberOfContentPlayed = 0;
    bool hasReviewedUserReviewpopUp = false;
    bool setDontShowAgainUserReviewPopUp = false;

    static OrderedJson ToJsonValue(const PlayerAccountInfo& record);
    static std::string ToJson(const PlayerAccountInfo& record);
    // "null" for no record.
    static std::string ToJson(const std::shared_ptr<PlayerAccountInfo>& record);
    // JSON null gives nullptr; malformed text gives the error (the caller logs it and keeps what it had).
    static engine::Result<std::shared_ptr<PlayerAccountInfo>> FromJson(std::string_view text);
    static void Read(RecordJson::Reader& reader, PlayerAccountInfo& record);
};
